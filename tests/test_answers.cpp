// Answers of the tasks window: the answer files byte for byte, their names, failed saves,
// and the way back to the lesson.
#include "TasksTestSupport.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "FileFaults.h"

namespace {

// The text mode 3 writes in place of the solution when access is refused, as the "3: no access"
// row expects.
const QString kNoAccess = QStringLiteral("Нямате достъп за раглеждане на решението!");

// Hidden and system entries and folders are listed too, so anything left beside the answer shows
// in the comparisons.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Qt Test runs each private slot as a test function; a slot with a _data partner runs once for
// each row that partner adds.
class TestAnswers : public QObject {
    Q_OBJECT

private slots:
    void fileContents_data();
    void fileContents();
    void fileNames_data();
    void fileNames();
    void failedSaveIsTold_data();
    void failedSaveIsTold();
    void saveReplacesTheNameItself_data();
    void saveReplacesTheNameItself();
    void charactersOutsideTheCodePage_data();
    void charactersOutsideTheCodePage();
    void firstSaveFreesTheTaskList();
    void answersFollowTheirTasks();
    void backToTheLessonAndAgain_data();
    void backToTheLessonAndAgain();
};

void TestAnswers::fileContents_data()
{
    // mode is the k of chooseSave, task the task presented, and row6 a value passed to
    // presentShortTask; with task 2 and row6 0 mode 3 writes the refusal.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("answer"); // "-" keeps what the box shows
    QTest::addColumn<int>("row6");
    QTest::addColumn<bool>("timedOut");
    QTest::addColumn<QString>("expected"); // {C} the condition, {S} the solution

    const QString program = QStringLiteral("int main()\r\n{\r\n    return 0;\r\n}");
    QTest::newRow("1: condition and answer") << 1 << 1 << program << 1 << false
                                             << "Условие на задачата:\r\n{C}Представено решение:\r\n" + program;
    QTest::newRow("1: empty answer") << 1 << 1 << "-" << 1 << false
                                     << "Условие на задачата:\r\n{C}Представено решение:\r\n";
    // Task 3, not yet answered, shows its start value, a single blank, which is written after the
    // second heading.
    QTest::newRow("1: task 3, start value") << 1 << 3 << "-" << 1 << false
                                            << "Условие на задачата:\r\n{C}Представено решение:\r\n ";
    QTest::newRow("2: answer") << 2 << 1 << program << 1 << false << program;
    QTest::newRow("2: empty answer") << 2 << 1 << "-" << 1 << false << "";
    QTest::newRow("2: after the time-out") << 2 << 1 << "x = 1;" << 1 << true << "x = 1;";
    // Mode 3 writes an empty file before the time-out and the task's solution after it.
    QTest::newRow("3: before the time-out") << 3 << 1 << "-" << 1 << false << "";
    QTest::newRow("3: the solution") << 3 << 1 << "-" << 1 << true << "{S}";
    QTest::newRow("3: no access") << 3 << 2 << "-" << 0 << true << kNoAccess;
}

void TestAnswers::fileContents()
{
    QFETCH(int, mode);
    QFETCH(int, task);
    QFETCH(QString, answer);
    QFETCH(int, row6);
    QFETCH(bool, timedOut);
    QFETCH(QString, expected);
    LessonRun run;
    TasksWindow& t = presentShortTask(run, task, row6);
    if (answer != u"-")
        twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(answer);
    if (timedOut)
        stepUntilTimedOut(t, 100);

    QVERIFY(chooseSave(t, mode));
    // The placeholders take the fixture's condition and solution of that task, so mode 1 for task
    // 1 expects the first heading, the condition, the second heading and the program.
    expected.replace(QStringLiteral("{C}"), fixtureCondition(task)).replace(QStringLiteral("{S}"), fixtureSolution(task));
    // The single-digit pattern fits tasks 1 to 3 used in these rows: task 3 gives LINPROG_03.TXT.
    const QString name = QStringLiteral("LINPROG_0%1.TXT").arg(task);
    QVERIFY(QFile::exists(run.path(name)));
    QCOMPARE(run.fileBytes(name), cp1251(expected));
    // Presenting any task but 1 asks one question, about changing the task; the save itself asks
    // nothing.
    QCOMPARE(run.answers.asked().size(), task == 1 ? 0 : 1); // only the task change was asked
}

void TestAnswers::fileNames_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("name");
    QTest::newRow("1") << 1 << "LINPROG_01.TXT";
    QTest::newRow("3") << 3 << "LINPROG_03.TXT";
    // Task numbers below 10 take a leading zero, so 9 and 10 both give two digits.
    QTest::newRow("9, the last of one digit") << 9 << "LINPROG_09.TXT";
    QTest::newRow("10") << 10 << "LINPROG_10.TXT";
    QTest::newRow("24") << 24 << "LINPROG_24.TXT";
}

void TestAnswers::fileNames()
{
    QFETCH(int, task);
    QFETCH(QString, name);
    LessonRun run;
    // Switch row 25 is set to 0 before the windows open, so the program starts with it.
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    QVERIFY(triggerEntry(t, "mnu_All_zadachi"));
    // The Yes answers the question asked on changing the task.
    run.answers.answer({true});
    // Rows count from 0, so task n is row n - 1.
    clickListRow(t, "List_Un_1", task - 1);
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(QStringLiteral("отговор"));
    QVERIFY(chooseSave(t, 2));
    QCOMPARE(t.state().answerFileName, name);
    // Exactly one .TXT file: the save leaves no other answer file in the folder.
    QCOMPARE(QDir(run.path(QString())).entryList({QStringLiteral("*.TXT")}), QStringList{name});
    QCOMPARE(run.fileBytes(name), cp1251(QStringLiteral("отговор")));
}

void TestAnswers::failedSaveIsTold_data()
{
    // fault names the failure made real for the second save; reason is the text the message must
    // give.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder of that name") << "folder" << "на мястото на файла има папка със същото име";
    QTest::newRow("the file-size limit") << "limit" << "файлът е по-голям, отколкото е разрешено";
    QTest::newRow("a read-only folder") << "read-only" << "нямате право да записвате в тази папка";
    QTest::newRow("a full disk") << "full" << "на диска няма свободно място";
    // The bytes written, but not put down on the disk: told as a write the disk refused.
    QTest::newRow("a failed flush") << "flush" << "дискът не може да бъде записан";
}

// Made real, as a student meets them; the old file stays, the answer stays in the box, and the
// reason is told in Bulgarian.
void TestAnswers::failedSaveIsTold()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    std::unique_ptr<SmallDisk> disk;
    if (fault == u"full") {
        // A 64 KiB file system holds the first save but not the long answer.
        disk = std::make_unique<SmallDisk>(64 * 1024);
        if (!disk->active())
            QSKIP("this process may not mount a small file system to fill");
    }
    const QString name = QStringLiteral("LINPROG_01.TXT");
    const QString folder = disk ? disk->path() : run.path(QString());
    const QByteArray old = cp1251(QStringLiteral("старо"));
    // For "folder" a folder takes the file's name and no earlier save is made; for the others
    // "старо" is saved first, 5 bytes in Windows-1251, as the old file.
    if (fault == u"folder") {
        QVERIFY(QDir(folder).mkdir(name));
    } else {
        twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(QStringLiteral("старо"));
        QVERIFY(chooseSave(t, 2));
        QCOMPARE(QFile(QDir(folder).filePath(name)).size(), old.size());
    }

    // Longer than the small disk holds.
    const QString answer = QStringLiteral("новият и по-дълъг отговор\r\n").repeated(fault == u"full" ? 4000 : 1);
    // For "full" the line of 27 characters is repeated 4000 times: 108000 bytes, more than the
    // 65536 the small disk holds.
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(answer);
    {
        // The SaveFault lives only inside this block, so the save runs under it and the checks
        // below do not; unavailable() gives the reason to skip where the fault cannot be made.
        const SaveFault made(fault, folder, 8);
        if (made.unavailable())
            QSKIP(made.unavailable());
        QVERIFY(chooseSave(t, 2));
    }

    // Exactly one question: the failure message, naming the file and the reason.
    QCOMPARE(run.answers.asked().size(), 1);
    const ui::Message told = run.answers.asked().first();
    QCOMPARE(told.text, QStringLiteral("Отговорът не можа да бъде записан във файла \"LINPROG_01.TXT\".\r\n"
                                       "Причина: %1\r\n"
                                       "Отговорът е запазен в програмата; опитайте записа отново.")
                            .arg(reason));
    QCOMPARE(told.title, QStringLiteral("Електронен урок"));
    QCOMPARE(told.icon, ui::Message::Icon::Stop);
    // The box still shows the answer that failed to save.
    QCOMPARE(shownText(t, "Text_Un_0"), answer);
    QFile file(QDir(folder).filePath(name));
    if (fault == u"folder") {
        QVERIFY(QFileInfo(file).isDir());
    } else {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), old); // a cut-off file never replaces the old one
    }
    // Nothing half-written beside it.
    const QStringList expected = disk ? QStringList{name} : QStringList{QStringLiteral("LINPROG.LCF"), name};
    // The run's folder keeps only the configuration and the answer's name; the small disk keeps
    // only the answer's name.
    QCOMPARE(filesIn(folder), expected);
}

void TestAnswers::saveReplacesTheNameItself_data()
{
    QTest::addColumn<bool>("summary"); // the exit summary, else the answer file of task 1
    QTest::addColumn<QString>("standing"); // what stands at the name before the save
    // Each of the three things standing at the name is tried both for the exit summary and for
    // task 1's answer file, six rows in all.
    for (const bool summary : {false, true}) {
        const char* writer = summary ? "summary" : "answer";
        QTest::addRow("%s: a link to a file elsewhere", writer) << summary << "link";
        QTest::addRow("%s: a dangling link", writer) << summary << "dangling";
        QTest::addRow("%s: a read-only old file", writer) << summary << "read-only";
    }
}

// Saving deletes the old file and creates a new one of that name: whatever a link there points
// to is never written, and the old file's permissions do not matter in a writable folder.
void TestAnswers::saveReplacesTheNameItself()
{
    QFETCH(bool, summary);
    QFETCH(QString, standing);
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    LessonWindow& lessonWindow = run.windows->lessonWindow();
    const QString name = summary ? lessonWindow.exitSummaryFileName() : QStringLiteral("LINPROG_01.TXT");
    const QString path = run.path(name);

    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("чужд.txt"));
    const QByteArray targetBytes("not the lesson's file\n");
    // Only "link" creates the target; "dangling" points at the same path with nothing there.
    if (standing == u"link") {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(targetBytes) == targetBytes.size());
    }
    // The read-only old file holds "old"; the other two cases put a symbolic link at the name
    // instead.
    if (standing == u"read-only") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
        file.close();
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    } else if (!makeSymbolicLink(target, path)) {
        QSKIP("this user may not make a symbolic link");
    }

    const QString answer = QStringLiteral("отговорът на задачата");
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(answer);
    {
        ActingAsStudent student({run.path(QString()), elsewhere.path()});
        if (!student.active())
            QSKIP("the test cannot act as another user than root, who writes into read-only files");
        if (summary) {
            // For the summary the test goes back to the lesson, answers Yes to the exit question
            // and exits, which writes the summary and sets run.ended.
            QVERIFY(triggerMenu(t, {"Връщане към урока"}));
            run.answers.answer({true});
            QVERIFY(triggerMenu(lessonWindow, {"Изход"}));
            QVERIFY(run.ended);
        } else {
            QVERIFY(chooseSave(t, 2));
        }
    }

    QCOMPARE(run.answers.asked().size(), summary ? 1 : 0); // only the exit question
    const QFileInfo saved(path);
    QVERIFY(!saved.isSymLink());
    QVERIFY(saved.isFile());
    // The summary is the heading, "Задача 1" and the answer, each line ended with CR LF.
    QCOMPARE(run.fileBytes(name),
             cp1251(summary ? QStringLiteral("Има въведен текст по следните задачи:\r\nЗадача 1\r\n") + answer + "\r\n"
                            : answer));
    if (standing == u"link") {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), targetBytes);
    }
    // In the dangling case the other folder stays empty, which shows the save did not create the
    // file the link pointed to.
    QCOMPARE(filesIn(elsewhere.path()), standing == u"link" ? QStringList{QStringLiteral("чужд.txt")} : QStringList());
    QCOMPARE(filesIn(run.path(QString())), (QStringList{QStringLiteral("LINPROG.LCF"), name}));
}

void TestAnswers::charactersOutsideTheCodePage_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("told"); // the characters named in the message; empty: no message
    // Each character outside Windows-1251 is written as "?" and named once in the message.
    QTest::newRow("signs") << QStringLiteral("x ≠ y → z") << QByteArray("x ? y ? z") << QStringLiteral("≠→");
    // The emoji is one character though a QString holds it as two UTF-16 units, so it becomes a
    // single "?".
    QTest::newRow("an emoji is one character") << QStringLiteral("ок 👍!") << QByteArray("\xee\xea ?!")
                                               << QStringLiteral("👍");
    // и followed by a combining breve composes into a character Windows-1251 has, so no "?" is
    // written and nothing is asked.
    QTest::newRow("a combining breve composes") << QStringLiteral("маи\u0306ка") << QByteArray("\xec\xe0\xe9\xea\xe0")
                                                << QString();
}

void TestAnswers::charactersOutsideTheCodePage()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, told);
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(answer);
    QVERIFY(chooseSave(t, 2));
    QCOMPARE(run.fileBytes(QStringLiteral("LINPROG_01.TXT")), bytes);
    QCOMPARE(run.answers.asked().size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QCOMPARE(run.answers.asked().first().text,
                 QStringLiteral("Знаците \"%1\" не могат да бъдат записани в кодовата таблица Windows-1251.\r\n"
                                "Във файла \"LINPROG_01.TXT\" те са записани като \"?\".")
                     .arg(told));
    // The box keeps the original characters; only the file holds the question marks.
    QCOMPARE(shownText(t, "Text_Un_0"), answer);
}

void TestAnswers::firstSaveFreesTheTaskList()
{
    LessonRun run;
    // With switch row 1 set to 0 the task list starts disabled; a save in mode 3 enables it, and a
    // second save leaves it enabled.
    run.writeConfiguration({{1, 0}});
    TasksWindow& t = openTasks(run);
    QVERIFY(!listView(t, "List_Un_1")->isEnabled());
    QVERIFY(chooseSave(t, 3));
    QVERIFY(listView(t, "List_Un_1")->isEnabled());
    QVERIFY(chooseSave(t, 3));
    QVERIFY(listView(t, "List_Un_1")->isEnabled());
}

// Each task keeps its own answer; a task shown for the first time shows its start value, a
// blank, except task 1, whose row takes the empty box first.
void TestAnswers::answersFollowTheirTasks()
{
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    QCOMPARE(shownText(t, "Text_Un_0"), QString());
    // keyClicks types the text as key presses into the box's editor, as a student types.
    QTest::keyClicks(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), QStringLiteral("cout << 1;"));
    // Three Yes answers, one for each task change below.
    run.answers.answer({true, true, true});
    clickListRow(t, "List_Un_1", 2);
    // Task 3, in row 2 and shown for the first time, shows a single blank.
    QCOMPARE(shownText(t, "Text_Un_0"), QStringLiteral(" "));
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(QStringLiteral("трета"));
    clickListRow(t, "List_Un_1", 0);
    QCOMPARE(shownText(t, "Text_Un_0"), QStringLiteral("cout << 1;"));
    clickListRow(t, "List_Un_1", 2);
    QCOMPARE(shownText(t, "Text_Un_0"), QStringLiteral("трета"));
    // Table 3 of List_Un keeps task 1's answer in row 1: the row index is the task number, as row
    // 4 holds task 4's answer in backToTheLessonAndAgain.
    QCOMPARE(run.data.List_Un(3).row(1), QStringLiteral("cout << 1;"));
}

void TestAnswers::backToTheLessonAndAgain_data()
{
    QTest::addColumn<bool>("throughTheFrame");
    QTest::newRow("Връщане към урока") << false;
    QTest::newRow("the frame's close button") << true;
}

void TestAnswers::backToTheLessonAndAgain()
{
    QFETCH(bool, throughTheFrame);
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    LessonWindow& lessonWindow = run.windows->lessonWindow();
    run.answers.answer({true});
    clickListRow(t, "List_Un_1", 3);
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(QStringLiteral("четвърта"));
    // Fifteen ticks of 100 ms use 1.5 seconds of the task's time before it is read.
    tick(t, QStringLiteral("Timer_n"), 15);
    const double left = t.state().remainingTime();
    // The timer is enabled so the test can see that going back to the lesson disables it.
    control<ui::Timer>(t, "Timer_n")->setEnabled(true);

    // close() returns false because the close is not accepted; the window goes back to the lesson
    // as the menu entry does.
    if (throughTheFrame)
        QVERIFY(!t.close());
    else
        QVERIFY(triggerMenu(t, {"Връщане към урока"}));
    QCOMPARE(run.data.List_Un(3).row(4), QStringLiteral("четвърта"));
    // Row 2 of List_Ur table 1 holds "3", matching the list row clicked above.
    QCOMPARE(run.data.List_Ur(1).row(2), QStringLiteral("3"));
    QVERIFY(!control<ui::Timer>(t, "Timer_n")->isEnabled());
    QVERIFY(!t.isVisible());
    QVERIFY(lessonWindow.isVisible());
    QVERIFY(control<ui::Timer>(lessonWindow, "Timer1")->isEnabled());

    QVERIFY(triggerMenu(lessonWindow, {"Задачи/Речник"}));
    // The timer is disabled again after reopening, so the time moves only by the tick below.
    control<ui::Timer>(t, "Timer_n")->setEnabled(false);
    QVERIFY(t.isVisible());
    QCOMPARE(selectedRow(t, "List_Un_1"), 3);
    QCOMPARE(shownText(t, "Text_Un_0"), QStringLiteral("четвърта"));
    // The time away from the window did not count: the remaining time is what it was when the
    // window was left.
    QCOMPARE(t.state().remainingTime(), left);
    tick(t, QStringLiteral("Timer_n"));
    // One tick takes 0.1 from the remaining time.
    QCOMPARE(t.state().remainingTime(), left - 0.1);
    // Only the task change was asked; going back and returning asked nothing.
    QCOMPARE(run.answers.asked().size(), 1);
}

QTEST_MAIN(TestAnswers)
#include "test_answers.moc"
