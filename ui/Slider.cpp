#include "ui/Slider.h"

#include <QTimer>

namespace ui {

Slider::Slider(QWidget* parent, const QString& objectName)
    : Control(new QSlider(Qt::Horizontal, parent)), m_slider(static_cast<QSlider*>(widget()))
{
    m_slider->setObjectName(objectName);
    m_slider->setRange(0, 255);
    m_slider->setSingleStep(1);
    m_slider->setPageStep(16);
    QObject::connect(m_slider, &QSlider::valueChanged, m_slider, [this](int) {
        if (!m_setting && onScroll)
            onScroll();
    });
}

void Slider::setValue(int value)
{
    m_setting = true;
    m_slider->setValue(value);
    m_setting = false;
}

Timer::Timer(QObject* parent) : m_timer(new QTimer(parent))
{
    m_timer->setInterval(100);
    QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { tick(); });
}

void Timer::setEnabled(bool enabled)
{
    if (enabled && !m_timer->isActive())
        m_timer->start();
    else if (!enabled)
        m_timer->stop();
}

} // namespace ui
