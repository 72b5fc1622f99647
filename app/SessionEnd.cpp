#include "app/SessionEnd.h"

#include "app/LessonWindow.h"
#include "app/Windows.h"

#include <QGuiApplication>

SessionEnd::SessionEnd(Windows& windows) : m_windows(windows)
{
    watchPlatform();
    // A logout through the desktop's session manager, or Windows' end of the session, asks every
    // program to save its work.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::commitDataRequest, this, [this] { leave(); });
}

SessionEnd::~SessionEnd() { unwatchPlatform(); }

void SessionEnd::leave()
{
    // Once is enough: the session manager may ask again while a signal is on its way.
    if (m_left)
        return;
    m_left = true;
    tellPlatformLeaving();
    m_windows.lessonWindow().End_Session();
}
