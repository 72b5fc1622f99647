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
    Readout(QWidget* parent, const QString& objectName);

    QString caption() const;
    void setCaption(const QString& caption);

private:
    ReadoutWidget* m_readout;
};

} // namespace ui
