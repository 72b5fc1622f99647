#include "ui/Control.h"

#include "ui/Twips.h"

#include <QLabel>

namespace ui {

Control::Control(QWidget* widget) : QObject(widget), m_widget(widget) {}

void Control::move(double left, double top, double width, double height)
{
    m_left = left, m_top = top, m_width = width, m_height = height;
    // Far outside any screen; keeps the pixel conversion defined.
    constexpr double limit = 1e7;
    left = qBound(-limit, left, limit), top = qBound(-limit, top, limit);
    width = qBound(0.0, width, limit), height = qBound(0.0, height, limit);
    const int x = toPixels(left), y = toPixels(top);
    m_widget->setGeometry(x, y, qMax(0, toPixels(left + width) - x), qMax(0, toPixels(top + height) - y));
}

void Control::setToolTip(const QString& text)
{
    m_widget->setToolTip(text);
    // A caption already names its label.
    const auto* label = qobject_cast<const QLabel*>(m_widget);
    if (m_widget->accessibleName().isEmpty() && !(label && !label->text().isEmpty()))
        m_widget->setAccessibleName(text.trimmed());
}

void Control::setVisible(bool visible)
{
    m_visible = visible;
    m_widget->setVisible(visible);
}

void Control::setBackColor(ColourValue value)
{
    m_backColor = value;
    applyColours();
}

void Control::setForeColor(ColourValue value)
{
    m_foreColor = value;
    applyColours();
}

void Control::applyColours()
{
    QPalette palette = m_widget->palette();
    palette.setColor(m_backRole, toQColor(m_backColor));
    palette.setColor(m_foreRole, toQColor(m_foreColor));
    m_widget->setPalette(palette);
}

void Control::setFontName(const QString& name)
{
    QFont font = m_widget->font();
    font.setFamily(name);
    m_widget->setFont(font);
}

void Control::setFontSize(double points)
{
    if (points <= 0)
        return;
    QFont font = m_widget->font();
    font.setPointSizeF(points);
    m_widget->setFont(font);
}

} // namespace ui
