/*
 * Builds labels and filled shapes as controls whose widget exists at once rather than late. A
 * label wraps its words and may look like a raised button or be transparent; a shape is a plain
 * widget painted with one fill colour.
 */
#include "ui/Label.h"

namespace ui {

Label::Label(QWidget* parent, const QString& objectName, Look look)
    : Control(new QLabel(parent)), m_label(static_cast<QLabel*>(widget()))
{
    m_label->setObjectName(objectName);
    m_label->setWordWrap(true);
    if (look == Look::Button) {
        m_label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        m_label->setLineWidth(2);
        m_label->setAlignment(Qt::AlignCenter);
    }
    if (look == Look::Transparent)
        m_label->setAttribute(Qt::WA_TranslucentBackground);
}

void Label::setBackColor(ColourValue value)
{
    // Auto-fill stays off for a transparent label, so even with a back colour it shows what lies
    // beneath it.
    m_label->setAutoFillBackground(!m_label->testAttribute(Qt::WA_TranslucentBackground));
    Control::setBackColor(value);
}

Shape::Shape(QWidget* parent, const QString& objectName, ColourValue fill) : Control(new QWidget(parent))
{
    widget()->setObjectName(objectName);
    widget()->setAutoFillBackground(true);
    // Mouse events pass through the shape to the widgets beneath it.
    widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    setBackColor(fill);
}

} // namespace ui
