#pragma once

#include "ui/Control.h"

namespace ui {

class ReadoutWidget;

// A caption that changes while the lesson runs, such as a clock. It repaints itself without a
// layout pass and tells assistive technology of a change only while one is listening, so
// showing a new value allocates nothing beyond the text itself. Painted as a plain word-wrapped
// label is.
class Readout : public Control {
public:
    // A notice is read out by a screen reader as it appears (a notification), a caption only
    // when the reader comes to it.
    enum class Kind { Caption, Notice };
    Readout(QWidget* parent, const QString& objectName, Kind kind = Kind::Caption);

    QString caption() const;
    void setCaption(const QString& caption);

private:
    ReadoutWidget* m_readout;
};

} // namespace ui
