#pragma once

#include "ui/Control.h"

#include <QRadioButton>

#include <functional>

// A choice among the option buttons of one parent: exactly one is selected. It has no caption
// of its own here; a label beside it carries the words.
class OptionButton : public ui::Control {
public:
    OptionButton(QWidget* parent, const QString& objectName);

    bool isChecked() const { return m_button->isChecked(); }
    // From code: selects without running onClick.
    void setChecked(bool checked) { m_button->setChecked(checked); }

    // The user's click, also on the button already selected.
    std::function<void()> onClick;

    QRadioButton* button() const { return m_button; }

private:
    QRadioButton* m_button;
};
