#pragma once

#include "ui/Control.h"

#include <QRadioButton>

namespace ui {

// A choice among the option buttons of one parent: exactly one is selected. It has no caption
// of its own here; a label beside it carries the words.
class OptionButton : public Control {
    Q_OBJECT
public:
    OptionButton(QWidget* parent, const QString& objectName);

    bool isChecked() const { return m_button->isChecked(); }
    // From code: selects without a click.
    void setChecked(bool checked) { m_button->setChecked(checked); }

    QRadioButton* button() const { return m_button; }

signals:
    // The user's click, also on the button already selected.
    void clicked();

private:
    QRadioButton* m_button;
};

} // namespace ui
