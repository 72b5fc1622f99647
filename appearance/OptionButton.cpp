#include "appearance/OptionButton.h"

OptionButton::OptionButton(QWidget* parent, const QString& objectName)
    : ui::Control(new QRadioButton(parent)), m_button(static_cast<QRadioButton*>(widget()))
{
    m_button->setObjectName(objectName);
    // The button's own background shows a colour, so it paints it.
    m_button->setAutoFillBackground(true);
    QObject::connect(m_button, &QRadioButton::clicked, m_button, [this] {
        if (onClick)
            onClick();
    });
}
