#include "ui/Window.h"

#include "ui/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

namespace ui {

Window::Window(const QString& objectName, const QString& caption)
    : m_client(new QWidget(this)), m_backColor(kSystemWindowBackground)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    m_client->setObjectName(objectName + QStringLiteral("_client"));
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);
    m_client->installEventFilter(this);
}

double Window::clientWidth() const { return isMinimized() ? 0.0 : toTwips(m_client->width()); }

double Window::clientHeight() const { return isMinimized() ? 0.0 : toTwips(m_client->height()); }

void Window::setClientSize(double widthTwips, double heightTwips)
{
    const int menuHeight = menuBar()->isVisible() || !isVisible() ? menuBar()->sizeHint().height() : 0;
    resize(toPixels(widthTwips), toPixels(heightTwips) + menuHeight);
    m_client->resize(toPixels(widthTwips), toPixels(heightTwips));
}

void Window::setOuterSize(double widthTwips, double heightTwips)
{
    m_outerWidth = widthTwips, m_outerHeight = heightTwips;
    // The frame is known only once the window is shown; before that a usual frame is assumed.
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty())
        frame = QSize(2, 24);
    resize(qMax(1, toPixels(widthTwips) - frame.width()), qMax(1, toPixels(heightTwips) - frame.height()));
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
    QAction* action = menuBar()->addAction(caption);
    action->setObjectName(objectName);
    return action;
}

QMenu* Window::addSubmenu(const QString& caption, const QString& objectName)
{
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(objectName);
    menu->menuAction()->setObjectName(objectName + QStringLiteral("_entry"));
    return menu;
}

QAction* Window::addEntry(QMenu* menu, const QString& caption, const QString& objectName)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(objectName);
    return action;
}

void Window::closeEvent(QCloseEvent* event)
{
    if (onClose && !onClose())
        event->ignore();
    else
        event->accept();
}

void Window::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        clientSizeMayHaveChanged();
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client) {
        if (event->type() == QEvent::Resize)
            clientSizeMayHaveChanged();
        else if (event->type() == QEvent::MouseButtonPress && onMouseDown) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A press a control left unhandled comes here too; only the background's own counts.
            if (!m_client->childAt(mouse->position().toPoint()))
                onMouseDown(mouse->button(), mouse->globalPosition().toPoint());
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
    if (onResize)
        onResize();
}

} // namespace ui
