/*
 * Writes the notes the class view puts on rows it won't or can't show fully: links kept as named
 * rows without being followed, students sharing a class number, and folders that couldn't be read,
 * summed into one status line.
 */
#include "classview/FolderNotes.h"

#include <QFileInfo>
#include <QMultiMap>

namespace classview {
// unreadableFoldersLine finds unread rows by this exact text, so both marking and counting use
// this one function.
QString unreadableFolderNote() { return QStringLiteral("Папката не може да бъде прочетена"); }

StudentFolder linkedFolder(const QString& path)
{
    StudentFolder link;
    link.path = path;
    link.folderName = QFileInfo(path).fileName();
    link.notes << QStringLiteral("Връзка към друго място, а не папка на ученик: не се отваря");
    return link;
}

void noteSharedNumbers(QList<StudentFolder>& students)
{
    // Class numbers mapped to the indexes of the student folders that use them.
    QMultiMap<int, qsizetype> byNumber;
    for (qsizetype i = 0; i < students.size(); ++i)
        if (students.at(i).isStudent)
            byNumber.insert(students.at(i).number, i);
    for (const int number : byNumber.uniqueKeys()) {
        const QList<qsizetype> same = byNumber.values(number);
        // A number with a single folder needs no note.
        if (same.size() < 2)
            continue;
        // Each folder in a group names the others: of three folders numbered 5, each row lists the
        // other two.
        for (const qsizetype i : same) {
            QStringList others;
            for (const qsizetype j : same)
                if (j != i)
                    others << QStringLiteral("„%1“").arg(students.at(j).folderName);
            students[i].notes << QStringLiteral("Същият номер има и папката %1").arg(others.join(QStringLiteral(", ")));
        }
    }
}

QString unreadableFoldersLine(const ClassReport& report)
{
    // Rows count as unread when their notes hold the exact unreadable-folder text.
    const auto unreadable = std::count_if(report.students.begin(), report.students.end(),
                                          [](const StudentFolder& s) { return s.notes.contains(unreadableFolderNote()); });
    if (unreadable == 0)
        return {};
    return QStringLiteral("Папки, които вашият акаунт няма право да чете: %1; те са само за ученика и учителите "
                          "(в подготвена папка на класа: „Папка“ → „Подготви папката на класа“).")
        .arg(unreadable);
}

} // namespace classview
