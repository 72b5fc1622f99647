/*
 * Backs Readout with a bare QWidget that keeps its text and paints it through the current style,
 * without QLabel's size hints or layout updates. An accessibility factory, installed by the first
 * Readout built, lets screen readers see each such widget with its chosen role. When no accessible
 * name is set, the text itself is the name. setText raises NameChanged only while accessibility is
 * active.
 */
#include "ui/Readout.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

namespace ui {

class ReadoutWidget : public QWidget {
public:
    ReadoutWidget(QWidget* parent, QAccessible::Role role) : QWidget(parent), m_role(role)
    {
        // Its own roles, as a label has: not inherited from the window's client area.
        setBackgroundRole(QPalette::Window);
        setForegroundRole(QPalette::WindowText);
    }

    const QString& text() const { return m_text; }
    QAccessible::Role role() const { return m_role; }
    void setText(const QString& text)
    {
        // An unchanged value costs nothing: no repaint and no accessibility event.
        if (text == m_text)
            return;
        m_text = text;
        update();
        if (QAccessible::isActive()) {
            QAccessibleEvent changed(this, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&changed);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Drawn with the widget's foreground role, so the control's text colour applies; a
        // disabled widget gets the style's disabled text.
        style()->drawItemText(&painter, rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(),
                              isEnabled(), m_text, foregroundRole());
    }

private:
    QString m_text;
    const QAccessible::Role m_role;
};

namespace {

// Read by a screen reader as a label is: its own name if it has one, otherwise what it shows.
class AccessibleReadout : public QAccessibleWidget {
public:
    explicit AccessibleReadout(ReadoutWidget* widget) : QAccessibleWidget(widget, widget->role()) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const ReadoutWidget*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* readoutInterface(const QString&, QObject* object)
{
    // Qt asks every registered factory for every object; null for anything else leaves it to other
    // factories and the defaults.
    if (auto* readout = dynamic_cast<ReadoutWidget*>(object))
        return new AccessibleReadout(readout);
    return nullptr;
}

} // namespace

Readout::Readout(QWidget* parent, const QString& objectName, Kind kind)
    : Control(new ReadoutWidget(parent, kind == Kind::Notice ? QAccessible::Notification : QAccessible::StaticText)),
      m_readout(static_cast<ReadoutWidget*>(widget()))
{
    // The comma expression runs installFactory once per process, on the first Readout constructed,
    // with the thread-safe initialisation of a function-local static.
    static const bool accessible = (QAccessible::installFactory(readoutInterface), true);
    Q_UNUSED(accessible);
    m_readout->setObjectName(objectName);
}

QString Readout::caption() const { return m_readout->text(); }

void Readout::setCaption(const QString& caption) { m_readout->setText(caption); }

} // namespace ui
