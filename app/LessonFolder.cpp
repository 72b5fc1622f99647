#include "app/LessonFolder.h"

#include "files/FolderLock.h"
#include "lesson/Caption.h"
#include "ui/MessageBox.h"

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
