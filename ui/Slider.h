#pragma once

#include "ui/Control.h"

#include <QSlider>
#include <QTimer>

#include <functional>

namespace ui {

// A 0..255 slider. onScroll runs for the user's moves only, on every move, not just on release.
class Slider : public Control {
public:
    Slider(QWidget* parent, const QString& objectName);

    int value() const { return m_slider->value(); }
    void setValue(int value); // from code: not a move
    std::function<void()> onScroll;

    QSlider* slider() const { return m_slider; }

private:
    QSlider* m_slider;
    bool m_setting = false;
};

// The 100 ms tick of a window. Tests call tick() instead of waiting.
class Timer {
public:
    explicit Timer(QObject* parent);
    bool isEnabled() const { return m_timer->isActive(); }
    void setEnabled(bool enabled);
    void tick()
    {
        if (onTick)
            onTick();
    }
    std::function<void()> onTick;

private:
    QTimer* m_timer;
};

} // namespace ui
