#include "ui/Window.h"

#include "ui/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include <algorithm>

namespace ui {

Window::Window(const QString& objectName, const QString& caption)
    : m_client(new QWidget(this)), m_backColor(kSystemWindowBackground)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    // Named once: otherwise every look-up of a control's screen searches the screens for the
    // window's position.
    setScreen(QGuiApplication::primaryScreen());
    m_client->setObjectName(objectName + QStringLiteral("_client"));
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);
    m_client->installEventFilter(this);
    // F10 opens the menu bar as a lone Alt does (LessonStyle lets Alt do it): the menu bar
    // takes the keyboard when Alt is let go without another key between. The press of a
    // modifier key carries the modifiers from before it.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    QObject::connect(f10, &QShortcut::activated, this, [this] {
        QKeyEvent altDown(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &altDown);
        QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
        QCoreApplication::sendEvent(this, &altUp);
    });
}

double Window::clientWidth() const { return isMinimized() ? 0.0 : toTwips(m_client->width()); }

double Window::clientHeight() const { return isMinimized() ? 0.0 : toTwips(m_client->height()); }

void Window::setClientSize(double widthTwips, double heightTwips)
{
    // A window without menu entries gets no menu bar: an empty one would add no height.
    const QWidget* bar = menuWidget();
    const int menuHeight = bar && (bar->isVisible() || !isVisible()) ? bar->sizeHint().height() : 0;
    resize(toPixels(widthTwips), toPixels(heightTwips) + menuHeight);
    m_client->resize(toPixels(widthTwips), toPixels(heightTwips));
}

void Window::setOuterSize(double widthTwips, double heightTwips, QSizeF minimumClient)
{
    m_outerWidth = widthTwips, m_outerHeight = heightTwips;
    m_minimumClient = minimumClient;
    applyOuterSize();
}

void Window::applyOuterSize()
{
    m_outerSizeGuessed = !m_frameKnown;
    const QMargins margins = m_frameKnown ? windowHandle()->frameMargins() : QMargins(1, 23, 1, 1);
    const QSize frame(margins.left() + margins.right(), margins.top() + margins.bottom());
    QSize inner(toPixels(m_outerWidth) - frame.width(), toPixels(m_outerHeight) - frame.height());
    if (m_minimumClient.isValid()) {
        // A menu bar or anything else around the client area.
        const QSize around = size() - m_client->size();
        QSize least = QSize(toPixels(m_minimumClient.width()), toPixels(m_minimumClient.height())) + around;
        if (const QScreen* screen = this->screen())
            least = least.boundedTo(screen->availableGeometry().size() - frame);
        inner = inner.expandedTo(least);
    }
    resize(qMax(1, inner.width()), qMax(1, inner.height()));
}

void Window::showMaximizedOnScreen()
{
    if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    showMaximized();
}

void Window::setBackColor(ColourValue value)
{
    m_backColor = value;
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, toQColor(value));
    m_client->setPalette(palette);
}

QAction* Window::addMenuEntry(const QString& caption, const QString& objectName)
{
    menuBar()->installEventFilter(&m_latinMenuKeys);
    QAction* action = menuBar()->addAction(caption);
    action->setObjectName(objectName);
    return action;
}

QMenu* Window::addSubmenu(const QString& caption, const QString& objectName)
{
    menuBar()->installEventFilter(&m_latinMenuKeys);
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(objectName);
    menu->installEventFilter(&m_latinMenuKeys);
    menu->menuAction()->setObjectName(objectName + QStringLiteral("_entry"));
    return menu;
}

QAction* Window::addEntry(QMenu* menu, const QString& caption, const QString& objectName)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(objectName);
    return action;
}

void Window::setMenuCaption(QAction* action, const QString& caption)
{
    const QString old = action->text();
    const qsizetype letter = markedLetter(old);
    QString marked;
    bool placed = letter < 0;
    for (QChar c : caption) {
        if (!placed && c.toUpper() == old[letter].toUpper()) {
            marked += u'&';
            placed = true;
        }
        marked += c;
        if (c == u'&')
            marked += u'&';
    }
    action->setText(marked);
}

QString Window::menuCaption(const QAction* action)
{
    const QString text = action->text();
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

void Window::closeOnEscape()
{
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    QObject::connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void Window::orderTabsByPosition()
{
    QList<QWidget*> controls;
    for (QWidget* w : m_client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->focusPolicy() & Qt::TabFocus)
            controls.append(w);
    std::stable_sort(controls.begin(), controls.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    for (qsizetype i = 1; i < controls.size(); ++i)
        setTabOrder(controls[i - 1], controls[i]);
}

void Window::closeEvent(QCloseEvent* event)
{
    event->setAccepted(queryClose());
}

void Window::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window the student has called up takes the keyboard, also where no window manager
    // hands it over (the window that had it may just have been hidden).
    if (!event->spontaneous())
        activateWindow();
}

void Window::keyPressEvent(QKeyEvent* event)
{
    auto* bar = qobject_cast<QMenuBar*>(menuWidget());
    const Qt::KeyboardModifiers chord = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    QAction* entry = bar && chord == Qt::AltModifier ? entryForMenuKey(bar->actions(), *event) : nullptr;
    if (!entry) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    // As Alt and the entry's own letter: a menu opens, an entry of the bar is chosen.
    if (entry->menu())
        bar->setActiveAction(entry);
    else
        entry->trigger();
}

void Window::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        clientSizeMayHaveChanged();
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    // On screen, the platform knows the frame (none without a window manager).
    if (!m_frameKnown && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        m_frameKnown = true;
        windowHandle()->removeEventFilter(this);
        if (m_outerSizeGuessed)
            applyOuterSize();
    }
    if (watched == m_client) {
        if (event->type() == QEvent::Show && !m_frameKnown && windowHandle())
            windowHandle()->installEventFilter(this); // until the first exposure
        else if (event->type() == QEvent::Resize)
            clientSizeMayHaveChanged();
        else if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A press a control left unhandled comes here too; only the background's own counts.
            if (!m_client->childAt(mouse->position().toPoint()))
                emit mouseDown(mouse->button(), mouse->globalPosition().toPoint());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void Window::clientSizeMayHaveChanged()
{
    const QSize now = isMinimized() ? QSize(0, 0) : m_client->size();
    if (now == m_lastClientSize)
        return;
    m_lastClientSize = now;
    emit resized();
}

} // namespace ui
