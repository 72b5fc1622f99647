// The floor for the start-up figures: the least a Qt Widgets program like the lesson player
// does before a student sees it, one maximized main window with a menu bar.
#include "FirstShown.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    const bench::Clock::time_point mainStart = bench::Clock::now();
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("Изход"));
    return bench::showMaximizedUntilPainted(window, mainStart);
}
