// The lesson player run as a student starts it, ended as soon as its window is up: exits with 0
// when the lesson window bears the program's icon, with 1 when it does not.
#include "app/Program.h"
#include "ui/ProgramIcon.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[])
{
    bool bearsIcon = false;
    ProgramHooks hooks;
    hooks.beforeEventLoop = [&bearsIcon](QMainWindow& lessonWindow) {
        const QSize size(32, 32);
        const QImage shown = lessonWindow.windowIcon().pixmap(size).toImage();
        bearsIcon = !shown.isNull() && shown == ui::programIcon().pixmap(size).toImage();
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    };
    runLessonPlayer(argc, argv, hooks);
    return bearsIcon ? 0 : 1;
}
