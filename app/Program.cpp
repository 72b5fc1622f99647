#include "app/Program.h"

#include "app/LessonFolder.h"
#include "app/LessonWindow.h"
#include "app/SessionEnd.h"
#include "app/Windows.h"
#include "files/FolderLock.h"
#include "lesson/ContentLoader.h"
#include "lesson/LessonData.h"
#include "ui/LessonStyle.h"
#include "ui/ProgramIcon.h"
#include "ui/QtTexts.h"

#include <QApplication>
#include <QDir>

#include <csignal>
#include <cstdio>

int runLessonPlayer(int argc, char** argv, const ProgramHooks& hooks)
{
#ifdef SIGXFSZ // Linux: a file-size limit fails the write, which is told, instead of killing
              // the program with every unsaved answer.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false); // the lesson ends only through "Изход"
    app.setStyle(new ui::LessonStyle);
    app.setWindowIcon(ui::programIcon());

    ui::installBulgarianQtTexts(app);
    keepCopiesInTheLocalLessonFolder();

    lesson::LessonData data;
    const QStringList missing = lesson::loadContent(data);
    for (const QString& problem : missing)
        std::fprintf(stderr, "lesson content: %s\n", qPrintable(problem));

    lesson::FolderLock folderLock(QDir::currentPath(), data.identifier());
    if (!takeLessonFolder(folderLock))
        return 1; // refused: no lesson ran

    Windows windows(data);
    bool ended = false;
    int endStatus = 0;
    windows.onEnd = [&ended, &endStatus](int status) {
        ended = true;
        endStatus = status;
        QCoreApplication::exit(status);
    };
    SessionEnd sessionEnd(windows);
    LessonWindow& lessonWindow = windows.start();
    // The session may have ended while the start-up asked its question.
    if (ended)
        return endStatus;
    removeInterruptedSaves(folderLock, data.identifier(), lessonWindow.exitSummaryFileName());
    offerKeptCopies(&lessonWindow);
    lessonWindow.showMaximizedOnScreen();
    if (hooks.beforeEventLoop)
        hooks.beforeEventLoop(lessonWindow);
    return app.exec();
}
