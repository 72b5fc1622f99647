#include "lesson/Look.h"

#include "lesson/Numbers.h"

namespace lesson {

Look readLook(const LessonData& data)
{
    const ReadOnlyRows<LookRow> rows = data.appearance();
    return {.windowBack = colourValue(rows.row(LookRow::WindowBack)),
            .buttonBack = colourValue(rows.row(LookRow::ButtonBack)),
            .textBack = colourValue(rows.row(LookRow::TextBack)),
            .textColour = colourValue(rows.row(LookRow::TextColour)),
            .fontName = rows.row(LookRow::FontName),
            .fontSize = readLocaleNumber(rows.row(LookRow::FontSize))};
}

void storeLook(LessonData& data, const Look& look)
{
    NamedRows<LookRow> rows = data.appearance();
    rows.setRow(LookRow::FontName, look.fontName);
    rows.setRow(LookRow::FontSize, localeNumber(look.fontSize));
    rows.setRow(LookRow::WindowBack, plainInteger(look.windowBack));
    rows.setRow(LookRow::TextColour, plainInteger(look.textColour));
    rows.setRow(LookRow::TextBack, plainInteger(look.textBack));
    rows.setRow(LookRow::ButtonBack, plainInteger(look.buttonBack));
}

} // namespace lesson
