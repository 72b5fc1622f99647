#include "ui/OptionButton.h"

namespace ui {

OptionButton::OptionButton(QWidget* parent, const QString& objectName)
    : Control(new QRadioButton(parent)), m_button(static_cast<QRadioButton*>(widget()))
{
    m_button->setObjectName(objectName);
    // The button's own background shows a colour, so it paints it with the role the control
    // sets (a button would paint its background with the button role otherwise).
    m_button->setBackgroundRole(QPalette::Window);
    m_button->setAutoFillBackground(true);
    connect(m_button, &QRadioButton::clicked, this, &OptionButton::clicked);
}

} // namespace ui
