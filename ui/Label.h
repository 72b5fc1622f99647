#pragma once

#include "ui/Control.h"

#include <QLabel>

namespace ui {

// A caption: plain, transparent (a tooltip area over other controls) or drawn like a button.
class Label : public Control {
public:
    enum class Look { Plain, Transparent, Button };
    Label(QWidget* parent, const QString& objectName, Look look = Look::Plain);

    QString caption() const { return m_label->text(); }
    void setCaption(const QString& caption) { m_label->setText(caption); }
    void setBackColor(ColourValue value) override;

    QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
};

// A filled rectangle.
class Shape : public Control {
public:
    Shape(QWidget* parent, const QString& objectName, ColourValue fill);
};

} // namespace ui
