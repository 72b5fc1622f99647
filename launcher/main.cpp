// lesson-player-start: the menu entry's command. Starts the lesson in the user's lesson folder,
// or in the first folder that can be written when that one cannot, and says where the work goes.
#include "launcher/LessonStart.h"
#include "launcher/RunLesson.h"
#include "launcher/UserFolders.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>

namespace {

// Every message also goes to standard error, for a log or a terminal. The tests set
// LESSON_PLAYER_START_NO_WINDOW (only they do): the message then goes there alone, as a window
// would wait for an answer that nobody gives.
void tell(int argc, char* argv[], const QString& text, ui::Message::Icon icon)
{
    std::fprintf(stderr, "lesson-player-start: %s\n", qPrintable(text));
    if (qEnvironmentVariableIsSet("LESSON_PLAYER_START_NO_WINDOW"))
        return;
    QApplication app(argc, argv);
    QTranslator qtTranslations;
    if (qtTranslations.load(QLocale(QLocale::Bulgarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslations);
    app.setWindowIcon(QIcon::fromTheme(QStringLiteral("bg.example.LessonLinprog")));
    ui::MessageBox::ask({.title = QStringLiteral("Електронен урок"), .text = text, .icon = icon});
}

} // namespace

int main(int argc, char* argv[])
{
    launcher::setHomeWhenUnset();
    launcher::Preparation preparation;
    QString program;
    {
        // No window and no display connection unless there is something to say: the lesson
        // usually starts at once and inherits nothing of the launcher.
        const QCoreApplication core(argc, argv);
        const QString here = QCoreApplication::applicationDirPath();
        preparation = launcher::prepareLessonFolder(
            launcher::lessonPlaces(), QDir(here).filePath(QStringLiteral(LESSON_DATA_FROM_BIN "/LINPROG.LCF")));
        program = launcher::lessonProgram(here);
    }
    if (preparation.folder.isEmpty()) {
        tell(argc, argv, preparation.notice, ui::Message::Icon::Stop);
        return 1;
    }
    // Said before the lesson starts, so that it is read before any work is typed.
    if (!preparation.notice.isEmpty())
        tell(argc, argv, preparation.notice, ui::Message::Icon::Warning);
    const QString failure = launcher::runLesson(program, preparation.folder);
    if (failure.isEmpty())
        return 0;
    tell(argc, argv, QStringLiteral("Урокът не може да започне: %1.").arg(failure), ui::Message::Icon::Stop);
    return 1;
}
