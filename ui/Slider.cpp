/*
 * Wraps a horizontal 0..255 QSlider in a Control and emits scrolled() for every value change
 * except those made through setValue.
 */
#include "ui/Slider.h"

namespace ui {

Slider::Slider(QWidget* parent, const QString& objectName)
    : Control(new QSlider(Qt::Horizontal, parent)), m_slider(static_cast<QSlider*>(widget()))
{
    m_slider->setObjectName(objectName);
    m_slider->setRange(0, 255);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(16);
    connect(m_slider, &QSlider::valueChanged, this, [this] {
        if (!m_setting)
            emit scrolled();
    });
}

void Slider::setValue(int value)
{
    // Raised around the change so the valueChanged handler skips scrolled(), since QSlider emits
    // valueChanged within setValue.
    m_setting = true;
    m_slider->setValue(value);
    m_setting = false;
}

} // namespace ui
