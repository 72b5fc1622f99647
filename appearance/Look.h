#pragma once

#include "ui/Colour.h"
#include "ui/Control.h"

#include <QFontInfo>
#include <QString>

// The look that "Запис" passes on to the lesson, tasks and focus windows, and that
// "Цвят/шрифт" starts from: each window colours its own controls with it.
struct Look {
    ui::ColourValue windowBack = 0;
    ui::ColourValue buttonBack = 0;
    ui::ColourValue textBack = 0;
    ui::ColourValue textColour = 0;
    QString fontName;
    double fontSize = 0;
};

// The size the font was realised in, which may differ from the size asked for (8 -> 8.25).
inline double realisedPoints(const ui::Control& control) { return QFontInfo(control.widget()->font()).pointSizeF(); }

// A text field's part of the look: its background, its text colour and its font.
inline void applyTextLook(ui::Control& field, const Look& look)
{
    field.setBackColor(look.textBack);
    field.setForeColor(look.textColour);
    field.setFontName(look.fontName);
    field.setFontSize(look.fontSize);
}
