#include "appearance/OptionButton.h"

OptionButton::OptionButton(QWidget* parent, const QString& objectName)
    : ui::Control(new QRadioButton(parent)), m_button(static_cast<QRadioButton*>(widget()))
{
    m_button->setObjectName(objectName);
    // The button's own background shows a colour, so it paints it with the role the control
    // sets (a button would paint its background with the button role otherwise).
    m_button->setBackgroundRole(QPalette::Window);
    m_button->setAutoFillBackground(true);
    QObject::connect(m_button, &QRadioButton::clicked, m_button, [this] {
        if (onClick)
            onClick();
    });
}
