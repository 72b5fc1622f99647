#pragma once

#include "lesson/Tables.h"
#include "ui/Control.h"

#include <QLabel>

#include <functional>

namespace ui {

// Shows a stored picture at its natural size from the top left corner, cut off at the edges.
class PictureBox : public Control {
public:
    PictureBox(QWidget* parent, const QString& objectName);

    const lesson::Picture& picture() const { return m_picture; }
    void setPicture(const lesson::Picture& picture);

    std::function<void(Qt::MouseButton)> onClick;

private:
    QLabel* m_label;
    lesson::Picture m_picture;
};

} // namespace ui
