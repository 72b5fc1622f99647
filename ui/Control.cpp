/*
 * Wraps a widget, or a late widget built by a maker function, and keeps the control's geometry,
 * visibility, availability, tooltip, accessible name, colours and font in its own fields. Setters
 * store each value and pass it on only once a widget exists. A late control holds a placeholder
 * and an event filter on its parent; build() is triggered by the parent's first Show, by
 * setVisible or by widget(). It then replays the stored values onto the new widget, calls
 * widgetBuilt() for the subclass's settings and drops the placeholder.
 */
#include "ui/Control.h"

#include "ui/Twips.h"

#include <QEvent>
#include <QFontInfo>
#include <QLabel>

namespace ui {

// The widget exists already, so the control is built from the start and never uses a placeholder
// or the event filter.
Control::Control(QWidget* widget) : QObject(widget), m_widget(widget), m_parent(widget->parentWidget()) {}

Control::Control(QWidget* parent, const QString& objectName, WidgetMaker makeWidget)
    : m_widget(nullptr), m_parent(parent), m_makeWidget(makeWidget)
{
    // An empty widget keeps the place of the one to come: among its siblings on the screen, for a
    // screen reader and in the Tab order.
    m_placeholder = new QWidget(parent);
    m_placeholder->setFocusPolicy(Qt::StrongFocus);
    // Until build the placeholder owns the control; build reparents it to the new widget before
    // deleting the placeholder, or the control would be deleted with it.
    setParent(m_placeholder);
    setObjectName(objectName); // found by it until its widget is
    // The filter sees the parent's Show; build removes it again.
    parent->installEventFilter(this);
}

QWidget* Control::widget() const
{
    if (!m_widget)
        const_cast<Control*>(this)->build(); // reads the same before and after
    return m_widget;
}

bool Control::eventFilter(QObject* watched, QEvent* event)
{
    // A hidden control waits until it is made visible.
    if (!m_widget && m_visible && watched == m_parent && event->type() == QEvent::Show)
        build();
    return QObject::eventFilter(watched, event);
}

void Control::build()
{
    // Removed first, so a later Show of the parent cannot build a second widget.
    m_parent->removeEventFilter(this);
    QWidget* built = m_makeWidget(m_parent);
    built->setObjectName(objectName());
    // Stacking and Tab order are copied from the placeholder while it still exists.
    built->stackUnder(m_placeholder);
    QWidget::setTabOrder(m_placeholder, built);
    setParent(built);
    m_widget = built;
    if (m_fontSet)
        built->setFont(m_font);
    built->setGeometry(m_placeholder->geometry());
    // Read before the delete, since deleting the focused placeholder moves the window's focus
    // elsewhere.
    const bool hadFocus = m_placeholder->window()->focusWidget() == m_placeholder;
    delete m_placeholder;
    m_placeholder = nullptr;
    if (m_coloursSet)
        applyColours();
    built->setEnabled(m_enabled);
    built->setToolTip(m_toolTip);
    if (!m_accessibleName.isEmpty())
        built->setAccessibleName(m_accessibleName);
    // Subclass settings go after the shared ones, and showing comes last, so the widget first
    // appears with every setting in place.
    widgetBuilt();
    if (!m_visible)
        built->hide();
    else if (m_parent->isVisible())
        built->show();
    if (hadFocus)
        built->setFocus();
}

void Control::move(double left, double top, double width, double height)
{
    m_left = left, m_top = top, m_width = width, m_height = height;
    applyGeometry();
}

void Control::applyGeometry()
{
    // Far outside any screen; keeps the pixel conversion defined.
    constexpr double limit = 1e7;
    // Width and height come from the rounded right and bottom edges rather than rounding the size,
    // so controls that touch in twips also touch in pixels.
    const double left = qBound(-limit, m_left, limit), top = qBound(-limit, m_top, limit);
    const double width = qBound(0.0, m_width, limit), height = qBound(0.0, m_height, limit);
    const int x = toPixels(left), y = toPixels(top);
    (m_widget ? m_widget : m_placeholder)->setGeometry(x, y, qMax(0, toPixels(left + width) - x), qMax(0, toPixels(top + height) - y));
}

bool Control::isEnabled() const
{
    // An unbuilt control is available only if its own flag is set and the placeholder is enabled,
    // which also reflects a disabled parent.
    return m_widget ? m_widget->isEnabled() : m_enabled && m_placeholder->isEnabled();
}

void Control::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void Control::setFocus()
{
    (m_widget ? m_widget : m_placeholder)->setFocus();
}

void Control::setToolTip(const QString& text)
{
    m_toolTip = text;
    if (m_widget)
        m_widget->setToolTip(text);
    // A caption already names its label.
    const auto* label = qobject_cast<const QLabel*>(m_widget);
    const QString name = m_widget ? m_widget->accessibleName() : m_accessibleName;
    // The tooltip names the control only if it has no name yet and it is not a label showing text
    // of its own.
    if (name.isEmpty() && !(label && !label->text().isEmpty()))
        setAccessibleName(text.trimmed());
}

void Control::setAccessibleName(const QString& name)
{
    m_accessibleName = name;
    if (m_widget)
        m_widget->setAccessibleName(name);
}

void Control::setVisible(bool visible)
{
    m_visible = visible;
    // Building happens only when the parent is already visible; otherwise the placeholder just
    // takes the flag and the parent's Show builds later.
    if (!m_widget && visible && m_parent->isVisible())
        build();
    else
        (m_widget ? m_widget : m_placeholder)->setVisible(visible);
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
    // The flag is set even before build, so build applies the colours; a control that never sets a
    // colour keeps its widget's own palette.
    m_coloursSet = true;
    if (!m_widget)
        return;
    QPalette palette = m_widget->palette();
    palette.setColor(m_backRole, toQColor(m_backColor));
    palette.setColor(m_foreRole, toQColor(m_foreColor));
    m_widget->setPalette(palette);
}

QFont Control::font() const
{
    if (m_widget)
        return m_widget->font();
    // With no font set, an unbuilt control reports the placeholder's font, which it inherits from
    // the parent.
    return m_fontSet ? m_font : m_placeholder->font();
}

void Control::setFont(const QFont& font)
{
    m_font = font;
    m_fontSet = true;
    if (m_widget)
        m_widget->setFont(font);
}

void Control::setFontName(const QString& name)
{
    QFont font = this->font();
    font.setFamily(name);
    setFont(font);
}

void Control::setFontSize(double points)
{
    // A size of zero or less is ignored and the font stays as it was.
    if (points <= 0)
        return;
    QFont font = this->font();
    font.setPointSizeF(points);
    setFont(font);
}

// Calls widget(), so asking for it builds a late widget.
double Control::realisedFontSize() const { return QFontInfo(widget()->font()).pointSizeF(); }

void Control::setTextLook(ColourValue back, ColourValue text, const QString& fontName, double points)
{
    setBackColor(back);
    setForeColor(text);
    setFontName(fontName);
    setFontSize(points);
}

} // namespace ui
