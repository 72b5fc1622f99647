// lesson-player-start: the menu entry's command. Starts the lesson in the user's lesson folder,
// or in a class's student folder, or in the first folder that can be written when that one
// cannot, and says where the work goes.
#include "launcher/LessonStart.h"
#include "launcher/RunLesson.h"
#include "launcher/StudentFolderEntry.h"
#include "launcher/StudentWindow.h"
#include "launcher/UserFolders.h"
#include "lesson/ClassFolder.h"
#include "ui/MessageBox.h"
#include "ui/ProgramIcon.h"
#include "ui/QtTexts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <optional>

namespace {

// The launcher's windows speak Bulgarian, with the lesson's icon.
struct Windows {
    Windows(int& argc, char* argv[]) : app(argc, argv)
    {
        // The student's window closes before a message may open: that must not end the launcher.
        app.setQuitOnLastWindowClosed(false);
        ui::installBulgarianQtTexts(app);
        app.setWindowIcon(ui::programIcon());
    }
    QApplication app;
};

// Every message also goes to standard error, for a log or a terminal. The tests set
// LESSON_PLAYER_START_NO_WINDOW (only they do): the message then goes there alone, as a window
// would wait for an answer that nobody gives.
void tell(std::optional<Windows>& windows, int& argc, char* argv[], const QString& text, ui::Message::Icon icon)
{
    std::fprintf(stderr, "lesson-player-start: %s\n", qPrintable(text));
    if (qEnvironmentVariableIsSet("LESSON_PLAYER_START_NO_WINDOW"))
        return;
    if (!windows)
        windows.emplace(argc, argv);
    ui::MessageBox::ask({.title = QStringLiteral("Електронен урок"), .text = text, .icon = icon});
}

struct Installation {
    QString templatePath; // found relative to the launcher, as the lesson is
    QString program;
};

Installation installation()
{
    const QString here = QCoreApplication::applicationDirPath();
    return {QDir(here).filePath(QStringLiteral(LESSON_DATA_FROM_BIN "/LINPROG.LCF")), launcher::lessonProgram(here)};
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1) {
        const bool help = QByteArray(argv[1]) == "--help";
        std::fprintf(help ? stdout : stderr,
                     "Usage: lesson-player-start\n"
                     "Starts the electronic lesson in the user's lesson folder (or a class's student folder).\n"
                     "It takes no options but --help; see lesson-player-start(1).\n");
        return help ? 0 : 1;
    }
    launcher::setHomeWhenUnset();
    const QString classFolder = lesson::classFolder();
    Installation installed;
    launcher::Preparation preparation;
    // Made at the first window and kept: a second application object in one process could not
    // connect to the display again. The lesson inherits none of it (libxcb opens the connection
    // close-on-exec).
    std::optional<Windows> windows;
    if (classFolder.isEmpty()) {
        // No window and no display connection unless there is something to say: the lesson
        // usually starts at once. Gone before a window's application object is made.
        const QCoreApplication core(argc, argv);
        installed = installation();
        preparation = launcher::prepareLessonFolder(launcher::lessonPlaces(), installed.templatePath);
    } else {
        windows.emplace(argc, argv);
        installed = installation();
        if (const QString fault = launcher::classFolderFault(classFolder); !fault.isEmpty()) {
            tell(windows, argc, argv, fault, ui::Message::Icon::Stop);
            return 1;
        }
        // The class folder may be on a server that stops answering: prepared off the window's thread.
        launcher::StudentWindow student(classFolder, [classFolder, templatePath = installed.templatePath](const QString& folderName) {
            const QString studentFolder = lesson::studentFolder(classFolder, folderName);
            if (QString refused = launcher::enterStudentFolder(classFolder, studentFolder); !refused.isEmpty())
                return launcher::Preparation{.folder = {}, .notice = {}, .refused = refused};
            QList<launcher::Place> places{launcher::studentPlace(classFolder, studentFolder)};
            places.append(launcher::lessonPlaces());
            launcher::Preparation prepared = launcher::prepareLessonFolder(places, templatePath);
            // Checked again once the class's file is in: the folder may be new, or changed meanwhile.
            if (prepared.folder == studentFolder)
                prepared.refused = launcher::enterStudentFolder(classFolder, studentFolder);
            return prepared;
        });
        if (student.exec() != QDialog::Accepted)
            return 0;
        preparation = student.preparation();
        if (!preparation.refused.isEmpty()) {
            tell(windows, argc, argv, preparation.refused, ui::Message::Icon::Stop);
            return 1;
        }
    }
    // Said before the lesson starts, so that it is read before any work is typed.
    if (!preparation.notice.isEmpty())
        tell(windows, argc, argv, preparation.notice,
             preparation.folder.isEmpty() ? ui::Message::Icon::Stop : ui::Message::Icon::Warning);
    if (preparation.folder.isEmpty())
        return 1;
    const QString failure = launcher::runLesson(installed.program, preparation.folder);
    if (failure.isEmpty())
        return 0;
    tell(windows, argc, argv, QStringLiteral("Урокът не може да започне: %1.").arg(failure), ui::Message::Icon::Stop);
    return 1;
}
