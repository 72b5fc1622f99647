/*
 * Drives a window's tick: a 100 ms QTimer whose timeouts call tick(), which emits ticked().
 */
#include "ui/Timer.h"

namespace ui {

Timer::Timer(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &Timer::tick);
}

void Timer::setEnabled(bool enabled)
{
    // Starting only when inactive keeps an enabled timer's period from restarting.
    if (enabled && !m_timer.isActive())
        m_timer.start();
    else if (!enabled)
        m_timer.stop();
}

} // namespace ui
