/*
 * Reads a class folder into a ClassReport. It lists the folder's directories and links, and reads
 * each as a student's folder: its answer files and the newest exit summary, decoded from
 * Windows-1251, plus the lock of a lesson open there. Reads go through ClassFiles, so unchanged
 * files are not read twice. Inside refuses links that lead outside the class folder or nowhere,
 * and each refusal or failed read becomes a note on the row. The rows are then sorted: students by
 * number and name, other folders after them.
 */
#include "classview/ClassReport.h"

#include "classview/FolderNotes.h"
#include "lesson/CodePage.h"
#include "lesson/Collation.h"
#include "lesson/LessonData.h"
#include "lesson/StudentFiles.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace classview {
namespace {

// The lesson writes its files with CRLF line ends, so the parsers split and test on this exact
// sequence.
const QString kLineEnd = QStringLiteral("\r\n");

QString unreadableNote(const QString& fileName, const QString& reason)
{
    return QStringLiteral("„%1“ не може да бъде прочетен: %2").arg(fileName, reason);
}

QString incompleteNote(const QString& fileName)
{
    return QStringLiteral("„%1“ е непълен или повреден").arg(fileName);
}

// The task an answer file's name stands for; 0 for any other name.
int answerFileTask(const QString& fileName)
{
    // Windows shares keep the case a name was given in, but find it in any case.
    static const QRegularExpression pattern(
        QStringLiteral("^%1_(\\d\\d)\\.TXT$").arg(QLatin1String(lesson::kLessonIdentifier)),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    // Exactly two digits are required: "_03.TXT" gives 3, while "_3.TXT" gives 0. "_00.TXT" also
    // gives 0 and is treated as no task.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Where a class folder's files may be read from: inside it, links included.
class Inside {
public:
    // The root is canonical, so links are compared by where they really lead. It is empty when the
    // folder cannot be resolved, and then every link is refused.
    explicit Inside(const QString& classFolder) : m_root(QFileInfo(classFolder).canonicalFilePath()) {}

    // Why the entry is not read; empty when it is. A link is judged by where it leads.
    QString problem(const QFileInfo& entry) const
    {
        // Plain entries pass without a check; only links are judged.
        if (!entry.isSymLink())
            return {};
        const QString target = entry.canonicalFilePath();
        // canonicalFilePath is empty for a link whose target is missing or that loops.
        if (target.isEmpty() || !entry.exists())
            return QStringLiteral("връзка, която не води до нищо (цикъл от връзки или липсваща цел)");
        // The added "/" keeps a sibling folder apart: with root "/x/class", the target
        // "/x/class2/a" is refused.
        if (m_root.isEmpty() || !target.startsWith(m_root + u'/'))
            return QStringLiteral("връзка извън папката на класа, не се следва");
        return {};
    }

private:
    QString m_root;
};

// The lesson's text, or a note on the student's row why it could not be read.
std::optional<QString> readLessonText(StudentFolder& student, const QFileInfo& file, lesson::FileKind kind,
                                      const Inside& inside, ClassFiles& files)
{
    QString problem = inside.problem(file);
    if (problem.isEmpty()) {
        const FileText text = files.text(file, kind);
        if (text.bytes)
            return lesson::Windows1251::decode(*text.bytes);
        problem = text.problem;
    }
    // The note carries the file's name and the reason, whether it came from Inside or from the
    // read.
    student.notes << unreadableNote(file.fileName(), problem);
    return std::nullopt;
}

TaskAnswer& answerFor(QList<TaskAnswer>& answers, int task)
{
    // Binary search keeps answers ascending by task. For tasks 2 and 5 already present, task 3 is
    // inserted between them with nothing set.
    auto at = std::lower_bound(answers.begin(), answers.end(), task,
                               [](const TaskAnswer& a, int t) { return a.task < t; });
    if (at == answers.end() || at->task != task)
        at = answers.insert(at, TaskAnswer{.task = task, .saved = {}, .savedIncomplete = false, .atExit = {}});
    return *at;
}

bool hasText(const std::optional<QString>& text) { return text && !text->trimmed().isEmpty(); }

void readAnswerFile(StudentFolder& student, const QFileInfo& file, int task, const Inside& inside, ClassFiles& files)
{
    const std::optional<QString> text = readLessonText(student, file, lesson::kAnswerFile, inside, files);
    if (!text)
        return;
    const SavedAnswer saved = parseAnswerFile(*text);
    // An answer file cut before its label still records an empty saved text, marked as incomplete,
    // so checkedAnswer falls back to the summary.
    if (!saved.whole)
        student.notes << incompleteNote(file.fileName());
    TaskAnswer& answer = answerFor(student.answers, task);
    answer.saved = saved.answer;
    answer.savedIncomplete = !saved.whole;
}

// The newest of the summary's names. Opened by name, never found in the listing: a share's
// client may list "otgovori@example.com" as "otgovori%40example.com".
void readExitSummary(StudentFolder& student, const QDir& folder, const Inside& inside, ClassFiles& files)
{
    QFileInfo file;
    for (const QString& name : lesson::kExitSummaryNames) {
        const QFileInfo candidate(folder.filePath(name));
        // A broken link counts as a candidate, so its refusal shows as a note. Of the existing
        // names, the one modified last wins.
        if ((candidate.exists() || candidate.isSymLink()) && (file.fileName().isEmpty() || candidate.lastModified() > file.lastModified()))
            file = candidate;
    }
    if (file.fileName().isEmpty())
        return;
    // lastLeft is set before the read, so the time shows even when the summary cannot be read.
    student.lastLeft = file.lastModified();
    const std::optional<QString> text = readLessonText(student, file, lesson::kExitSummaryFile, inside, files);
    if (!text)
        return;
    const ExitSummary summary = parseExitSummary(*text);
    if (!summary.whole)
        student.notes << incompleteNote(file.fileName());
    for (const auto& [task, answer] : summary.answers)
        answerFor(student.answers, task).atExit = answer;
}

bool listedBefore(const StudentFolder& a, const StudentFolder& b)
{
    // Students come before other folders, ordered by number and then by name. Other folders are
    // ordered by their folder name.
    if (a.isStudent != b.isStudent)
        return a.isStudent;
    if (a.isStudent && a.number != b.number)
        return a.number < b.number;
    return lesson::compareText(a.isStudent ? a.name : a.folderName, b.isStudent ? b.name : b.folderName) < 0;
}

} // namespace

std::optional<QString> checkedAnswer(const TaskAnswer& answer)
{
    // A saved answer is used only if its file was complete and its text is not blank; otherwise
    // the exit summary's text is used.
    if (!answer.savedIncomplete && hasText(answer.saved))
        return answer.saved;
    if (hasText(answer.atExit))
        return answer.atExit;
    return std::nullopt;
}

QList<int> StudentFolder::answeredTasks() const
{
    QList<int> tasks;
    for (const TaskAnswer& a : answers)
        if (hasText(a.saved) || hasText(a.atExit))
            tasks << a.task;
    return tasks;
}

const TaskAnswer* StudentFolder::answer(int task) const
{
    for (const TaskAnswer& a : answers)
        if (a.task == task)
            return &a;
    return nullptr;
}

bool parseStudentFolderName(const QString& folderName, int* number, QString* name)
{
    // Two digits, one blank, then a non-blank character: "07 Иван" matches, while "7 Иван" and "07
    // Иван" do not.
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d) (\\S.*)$"));
    const QRegularExpressionMatch match = pattern.match(folderName);
    if (!match.hasMatch())
        return false;
    *number = match.captured(1).toInt();
    *name = match.captured(2).trimmed();
    return true;
}

ExitSummary parseExitSummary(const QString& text)
{
    ExitSummary summary;
    const QString header = lesson::kExitSummaryHeader + kLineEnd;
    // whole needs both the header and a final line end. Without the header, the answers are left
    // empty.
    summary.whole = text.startsWith(header) && text.endsWith(kLineEnd);
    if (!text.startsWith(header))
        return summary;
    QStringList lines = text.mid(header.size()).split(kLineEnd);
    if (text.endsWith(kLineEnd))
        lines.removeLast(); // the empty piece after the last line end
    // An answer may hold a line that reads like a task's line; the lesson lists the tasks in
    // ascending order, so only a higher number starts the next task.
    static const QRegularExpression taskLine(QStringLiteral("^%1(\\d+)$").arg(lesson::kExitSummaryTask));
    QList<std::pair<int, QStringList>> tasks;
    for (const QString& line : std::as_const(lines)) {
        const QRegularExpressionMatch match = taskLine.match(line);
        const int task = match.hasMatch() ? match.captured(1).toInt() : 0;
        // A line is taken as a new task only if its number is higher than the last task's. After
        // task 3, a line that reads as task 2 or task 3 stays part of task 3's text. Lines before
        // the first task are dropped and make the summary not whole.
        if (task > 0 && (tasks.isEmpty() || task > tasks.last().first))
            tasks.append({task, QStringList()});
        else if (tasks.isEmpty())
            summary.whole = false;
        else
            tasks.last().second << line;
    }
    for (const auto& [task, answerLines] : tasks)
        summary.answers.append({task, answerLines.join(kLineEnd)});
    return summary;
}

SavedAnswer parseAnswerFile(const QString& text)
{
    const QString conditionLabel = lesson::kAnswerFileCondition + kLineEnd;
    // A file without the condition label is all answer.
    if (!text.startsWith(conditionLabel))
        return {.answer = text, .whole = true};
    const QString answerLabel = lesson::kAnswerFileAnswer + kLineEnd;
    // The answer's label is looked for only after the condition's label, so condition text cannot
    // end the search early. With no label found, the answer is empty and not whole.
    const qsizetype at = text.indexOf(answerLabel, conditionLabel.size());
    if (at < 0)
        return {.answer = QString(), .whole = false};
    return {.answer = text.mid(at + answerLabel.size()), .whole = true};
}

namespace {

StudentFolder namedFolder(const QFileInfo& info)
{
    StudentFolder student;
    student.path = info.filePath();
    student.folderName = info.fileName();
    // number and name are filled only when the folder name matches.
    student.isStudent = parseStudentFolderName(student.folderName, &student.number, &student.name);
    return student;
}

StudentFolder readStudentFolder(const QFileInfo& info, const lesson::LockSurroundings& here, const Inside& inside,
                                ClassFiles& files)
{
    StudentFolder student = namedFolder(info);
    // Inside is asked first, so a link leading outside the folder or nowhere is not followed at
    // all.
    if (const QString problem = inside.problem(info); !problem.isEmpty()) {
        student.notes << QStringLiteral("Папката не се чете: %1").arg(problem);
        return student;
    }
    // Even a link inside the class folder may lead into a classmate's folder.
    if (info.isSymLink() || info.isJunction())
        return linkedFolder(student.path);
    if (!student.isStudent) {
        student.notes << QStringLiteral("Не е папка на ученик (името не е „номер име“)");
        return student;
    }
    const QDir folder(student.path);
    if (!folder.isReadable()) {
        student.notes << unreadableFolderNote();
        return student;
    }
    // Folders too: one that stands where a file should is told as a file that cannot be read.
    student.listed = true;
    // Dirs and System are listed as well, so a folder or a broken link that bears an answer file's
    // name is read and gets a note.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name))
        if (const int task = answerFileTask(entry.fileName()))
            readAnswerFile(student, entry, task, inside, files);
    readExitSummary(student, folder, inside, files);
    student.openLesson = lesson::FolderLock::holder(student.path, QLatin1String(lesson::kLessonIdentifier), here);
    return student;
}

} // namespace

StudentFolder readStudentFolder(const QString& path, const lesson::LockSurroundings& here)
{
    ClassFiles files;
    const QFileInfo info(path);
    // A single student's folder is read with a fresh cache, with the folder that holds it as the
    // root for links.
    return readStudentFolder(info, here, Inside(info.path()), files);
}

ClassReport readClassFolder(const QString& folder, const lesson::LockSurroundings& here)
{
    ClassFiles files;
    return readClassFolder(folder, here, files);
}

ClassReport readClassFolder(const QString& folder, const lesson::LockSurroundings& here, ClassFiles& files)
{
    ClassReport report;
    report.folder = folder;
    const QDir dir(folder);
    // An empty path or a missing folder, and an unreadable folder, set error and return with no
    // rows.
    if (folder.isEmpty() || !dir.exists()) {
        report.error = QStringLiteral("Папката на класа „%1“ не съществува или не е достъпна.").arg(QDir::toNativeSeparators(folder));
        return report;
    }
    if (!dir.isReadable()) {
        report.error = QStringLiteral("Папката на класа „%1“ не може да бъде прочетена.").arg(QDir::toNativeSeparators(folder));
        return report;
    }
    const Inside inside(folder);
    // System: a link that leads nowhere (a loop) is listed too, and named on its row.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        if (entry.isDir() || entry.isSymLink())
            report.students << readStudentFolder(entry, here, inside, files);
    // A stable sort keeps the listing's name order for rows that compare equal.
    std::stable_sort(report.students.begin(), report.students.end(), listedBefore);
    noteSharedNumbers(report.students);
    return report;
}

} // namespace classview
