#pragma once

#include "ui/Control.h"

#include <QSlider>

namespace ui {

// A 0..255 slider. scrolled() tells the user's moves only, every move, not just the release.
class Slider : public Control {
    Q_OBJECT
public:
    Slider(QWidget* parent, const QString& objectName);

    int value() const { return m_slider->value(); }
    void setValue(int value); // from code: not a move

    QSlider* slider() const { return m_slider; }

signals:
    void scrolled();

private:
    QSlider* m_slider;
    bool m_setting = false;
};

} // namespace ui
