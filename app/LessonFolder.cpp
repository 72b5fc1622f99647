#include "app/LessonFolder.h"

#include "files/FolderLock.h"
#include "lesson/Caption.h"
#include "lesson/KeptCopies.h"
#include "lesson/LessonFolder.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString heldMessage(const lesson::LockHolder& holder)
{
    if (holder.where == lesson::LockHolder::Where::OtherComputer)
        return QStringLiteral("Урокът вече е отворен в тази папка на компютъра „%1“.\r\n"
                              "Продължете работата на този компютър. Ако той е изключен, урокът ще може "
                              "да се отвори тук най-късно след %2 минути.")
            .arg(holder.computer)
            .arg(lesson::FolderLock::kSilenceLimit.count());
    return QStringLiteral("Урокът вече е отворен в тази папка.\r\n"
                          "Продължете работата в отворения прозорец на урока.");
}

} // namespace

bool takeLessonFolder(lesson::FolderLock& lock)
{
    const lesson::LockHolder holder = lock.take();
    if (!holder.held())
        return true;
    ui::MessageBox::ask({.title = lesson::kMessageTitle, .text = heldMessage(holder), .icon = ui::Message::Icon::Stop});
    return false;
}

void removeInterruptedSaves(const lesson::FolderLock& lock, const QString& identifier, const QString& summaryFileName)
{
    // The answer files are "<identifier>_NN.TXT" (TasksWindow::Build_Answer_File_Name).
    lock.removeInterruptedSaves({QRegularExpression::escape(identifier) + QStringLiteral("_[0-9]{2}\\.TXT"),
                                 QRegularExpression::escape(summaryFileName)});
}

void keepCopiesInTheLocalLessonFolder()
{
    const QString local = lesson::lessonFolder();
    const QString here = QFileInfo(QDir::currentPath()).canonicalFilePath();
    // A missing documents folder may be a share not mounted: never made here, as the launcher
    // never makes it.
    if (local.isEmpty() || QFileInfo(local).canonicalFilePath() == here || !QFileInfo(QFileInfo(local).path()).isDir())
        return;
    lesson::setKeptCopiesFolder(QDir(local).filePath(QStringLiteral("Незаписано в папката на урока")), here);
}

void offerKeptCopies(QWidget* parent)
{
    const QStringList kept = lesson::keptCopies();
    if (kept.isEmpty())
        return;
    const QString question =
        QStringLiteral("Когато папката на урока не беше достъпна, на този компютър бяха запазени файловете:\r\n%1\r\n"
                       "Да бъдат ли пренесени сега в папката на урока? Файловете със същите имена в нея ще бъдат заменени.")
            .arg(kept.join(QStringLiteral("\r\n")));
    if (ui::MessageBox::ask({.title = lesson::kMessageTitle, .text = question, .buttons = ui::Message::Buttons::YesNo,
                             .icon = ui::Message::Icon::Question},
                            parent)
        != u"Yes")
        return;
    const QStringList failed = lesson::bringKeptCopies();
    if (!failed.isEmpty())
        ui::MessageBox::ask({.title = lesson::kMessageTitle,
                             .text = QStringLiteral("Не можаха да бъдат пренесени:\r\n%1\r\nТе остават на този компютър "
                                                    "и ще бъдат предложени отново при следващото пускане на урока.")
                                         .arg(failed.join(QStringLiteral("\r\n"))),
                             .icon = ui::Message::Icon::Warning},
                            parent);
}
