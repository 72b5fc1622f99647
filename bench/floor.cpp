// The floor for the start-up figures: the least a Qt Widgets program like the lesson player
// does before a student sees it, one maximized main window with a menu bar.
#include "FirstShown.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>

int main(int argc, char* argv[])
{
    const bench::Clock::time_point mainStart = bench::Clock::now();
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("Изход"));
    // Maximized also without a window manager, as the lesson's windows are.
    if (const QScreen* screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    bench::FirstShown probe(mainStart);
    probe.watch(window);
    return app.exec();
}
