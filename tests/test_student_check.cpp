// "Провери" in the tasks window: a student checks the answer on the task's tests, where the
// machine's settings allow it, without a save, a clock step or a hint.
#include "Environment.h"
#include "TasksTestSupport.h"

#include "checker/Checker.h"
#include "checker/CompilerSearch.h"
#include "checker/Sandbox.h"
#include "lesson/TaskTests.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Task 1 of the lesson: a price of b for a units, what c units cost, with two decimals.
const QString kRightAnswer = QStringLiteral("#include <iomanip>\n#include <iostream>\nusing namespace std;\n"
                                            "int main() { double a, b, c; cin >> a >> b >> c;\n"
                                            "    cout << fixed << setprecision(2) << b * c / a << endl; }\n");
const QString kWrongAnswer = QStringLiteral("#include <iomanip>\n#include <iostream>\nusing namespace std;\n"
                                            "int main() { double a, b, c; cin >> a >> b >> c;\n"
                                            "    cout << fixed << setprecision(2) << b * c << endl; }\n");

// The machine's settings file of a run, in the run's folder, read by the windows built after it.
void writeMachineSettings(LessonRun& run, const QByteArray& text)
{
    // The settings file goes in the run's own folder. It is written before verdictOfTheAnswer
    // takes its folder snapshot, so it shows up in both snapshots alike.
    const QString path = run.path(QStringLiteral("lesson-player.conf"));
    QFile file(path);
    // A failing QVERIFY returns only from this helper; the failure is still recorded, and the
    // calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    // The variable points every window built afterwards at this file; cleanup unsets it after each
    // test function.
    putPathInEnvironment("LESSON_PLAYER_MACHINE_SETTINGS", path);
}

// The tasks window of a run on a machine with these settings (none: no settings file, whatever
// the machine running the tests has).
TasksWindow& openTasksWith(LessonRun& run, const QByteArray& settings)
{
    // The configuration is written first and the settings path is set next, so the window opened
    // last reads both.
    run.writeConfiguration({});
    // The variable points at a file that is never created, so the machine running the tests cannot
    // lend its own settings file.
    if (settings.isEmpty())
        putPathInEnvironment("LESSON_PLAYER_MACHINE_SETTINGS", run.path(QStringLiteral("missing.conf")));
    else
        writeMachineSettings(run, settings);
    return openTasks(run);
}

// Every file of the run's folder with a digest of its bytes: what a save would change.
QStringList folderFiles(LessonRun& run)
{
    QStringList files;
    const QDir dir(run.path(QString()));
    // Only plain files are listed, sorted by name, so two snapshots compare equal only when no
    // file was added, removed or changed.
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files, QDir::Name)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("unreadable ") + info.fileName()};
        // Each entry is the file name, a space and the SHA-1 of its bytes in hex.
        files << info.fileName() + u' ' + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return files;
}

QStringList menuCaptions(TasksWindow& tasks)
{
    QStringList captions;
    // The captions keep their & marks, and offLeavesTheWindowAsItWas compares them in order, so an
    // extra entry anywhere fails it.
    for (const QAction* entry : control<QMenu>(tasks, "zap_resheshenie")->actions())
        captions << entry->text();
    return captions;
}

} // namespace

class TestStudentCheck : public QObject {
    Q_OBJECT

private slots:
    // This runs after every test function, including after each data row, so no row sees settings
    // left by another.
    void cleanup() { qunsetenv("LESSON_PLAYER_MACHINE_SETTINGS"); }
    void offLeavesTheWindowAsItWas_data();
    void offLeavesTheWindowAsItWas();
    void verdictOfTheAnswer_data();
    void verdictOfTheAnswer();
    void leavingTheTaskCancels();

private:
    // The reason goes into why, which must point to an empty string; the result is true only if it
    // stays empty.
    static bool canRun(QString* why);
};

bool TestStudentCheck::canRun(QString* why)
{
    // The sandbox is asked about only once a compiler is found, so why names just the first thing
    // missing.
    if (checker::findCompiler(QString()).isEmpty())
        *why = QStringLiteral("no C++ compiler on this machine");
    else if (const QString missing = checker::sandboxMissing(); !missing.isEmpty())
        *why = QStringLiteral("no sandbox: ") + missing;
    if (!why->isEmpty())
        qWarning("skipped: %s", qPrintable(*why));
    return why->isEmpty();
}

// Each row is one way the check stays off: no file, no [check] group, students=no, students left
// empty even with a compiler given, or students=yes in another group.
void TestStudentCheck::offLeavesTheWindowAsItWas_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("no settings file") << QByteArray();
    QTest::newRow("no [check]") << QByteArray("[class]\nfolder=\n");
    QTest::newRow("students=no") << QByteArray("[check]\nstudents=no\n");
    QTest::newRow("students empty") << QByteArray("[check]\nstudents=\ncompiler=/usr/bin/g++\n");
    QTest::newRow("students=yes in another group") << QByteArray("[class]\nstudents=yes\n");
}

void TestStudentCheck::offLeavesTheWindowAsItWas()
{
    QFETCH(QByteArray, settings);
    LessonRun run;
    // With the check off, the window must have no extra menu entry, no verdict control and no
    // Checker child.
    TasksWindow& t = openTasksWith(run, settings);

    QCOMPARE(menuCaptions(t), (QStringList{"Запис &условие+решение", "Запис &само решение", "&Решение на автора"}));
    QVERIFY(!t.findChild<QAction*>(QStringLiteral("mnu_Proweri")));
    QVERIFY(!t.findChild<ui::Control*>(QStringLiteral("checkVerdict")));
    QVERIFY(!t.findChild<checker::Checker*>());
    const ui::TextBox* answer = twipsControl<ui::TextBox>(t, "Text_Un_0");
    const ui::TextBox* condition = twipsControl<ui::TextBox>(t, "Text_Un_3");
    // The designed widths, 11050 and 11055, in whatever size the lesson window's layout gave them.
    QVERIFY(qAbs(answer->width() / condition->width() - 11050.0 / 11055.0) < 0.001);
}

void TestStudentCheck::verdictOfTheAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("shown");
    // The expected count is read from task 1's own tests, so a right answer must pass every one of
    // them.
    const int tests = int(lesson::taskTests(1).size());
    QTest::newRow("right") << kRightAnswer << QStringList{QStringLiteral("Вярно: %1 от %1 теста").arg(tests)};
    // The verdict must name the first failing test's input, the expected output and what the
    // answer printed.
    QTest::newRow("wrong") << kWrongAnswer
                           << QStringList{QStringLiteral("Грешен отговор на "), QStringLiteral("Вход: 12 46.20 30"),
                                          QStringLiteral("Очакван изход: 115.50"), QStringLiteral("Изведено: 1386.00")};
}

void TestStudentCheck::verdictOfTheAnswer()
{
    QFETCH(QString, answer);
    QFETCH(QStringList, shown);
    QString why;
    if (!canRun(&why))
        QSKIP(qPrintable(why));
    LessonRun run;
    // Only students=yes under [check] turns the check on here.
    TasksWindow& t = openTasksWith(run, "[check]\nstudents=yes\n");
    QVERIFY(menuCaptions(t).contains(QStringLiteral("&Провери")));
    auto* checker = t.findChild<checker::Checker*>();
    QVERIFY(checker);

    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(answer);
    // Three clock steps happen before the check, so the values snapshotted next can be compared
    // afterwards.
    tick(t, QStringLiteral("Timer_n"), 3);
    const std::int64_t clock = t.state().remainingTenths;
    const QString hint = shownText(t, "Text_Un_4");
    const QStringList files = folderFiles(run);

    // The spy is made before the trigger, so a verdict that arrives quickly is not missed.
    QSignalSpy checked(checker, &checker::Checker::checked);
    QVERIFY(triggerMenu(t, {"Запис", "Провери"}));
    // A second click while it runs does nothing: the entry waits for the verdict.
    QVERIFY(!triggerMenu(t, {"Запис", "Провери"}));
    // The verdict comes from a real compile and run, so the wait allows up to 60 s.
    QVERIFY(checked.wait(60000));
    QCOMPARE(checked.size(), 1);

    const QString verdict = shownText(t, "checkVerdict");
    QVERIFY2(verdict.startsWith(shown.first()), qPrintable(verdict));
    for (const QString& part : shown)
        QVERIFY2(verdict.contains(part), qPrintable(verdict));
    QVERIFY(menuEntry(t, {"Запис", "Провери"})->isEnabled());
    QCOMPARE(t.state().remainingTenths, clock);
    QCOMPARE(shownText(t, "Text_Un_4"), hint);
    // The box gives its text back with \r\n line ends, so the typed answer is converted before
    // comparing.
    QCOMPARE(shownText(t, "Text_Un_0"), QString(answer).replace(u'\n', QStringLiteral("\r\n")));
    // An unchanged folder and a hidden savedSign show that checking did not save.
    QCOMPARE(folderFiles(run), files);
    QVERIFY(!twipsControl<ui::Readout>(t, "savedSign")->isVisible());
}

void TestStudentCheck::leavingTheTaskCancels()
{
    QString why;
    if (!canRun(&why))
        QSKIP(qPrintable(why));
    LessonRun run;
    // An upper-case YES must turn the check on as well.
    TasksWindow& t = openTasksWith(run, "[check]\nstudents=YES\n");
    auto* checker = t.findChild<checker::Checker*>();
    QVERIFY(checker);
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(kRightAnswer);

    QSignalSpy checked(checker, &checker::Checker::checked);
    // The test waits on idle rather than checked: a cancelled check must end without any verdict.
    QSignalSpy idle(checker, &checker::Checker::idle);
    QVERIFY(triggerMenu(t, {"Запис", "Провери"}));
    // This queues a yes for the question asked when the task is left.
    run.answers.answer({true});
    // Rows count from 0, so row 2 is task 3.
    clickListRow(t, "List_Un_1", 2);
    QCOMPARE(t.state().currentTask, 3);
    QVERIFY(idle.wait(60000));
    QCOMPARE(checked.size(), 0);
    QCOMPARE(shownText(t, "checkVerdict"), QString());
    QVERIFY(menuEntry(t, {"Запис", "Провери"})->isEnabled());

    // And leaving the window, on the next task's check.
    QVERIFY(triggerMenu(t, {"Запис", "Провери"}));
    // Leaving the window while the next task's check runs must cancel it the same way.
    QVERIFY(triggerMenu(t, {"Връщане към урока"}));
    QVERIFY(idle.wait(60000));
    QCOMPARE(checked.size(), 0);
}

QTEST_MAIN(TestStudentCheck)
#include "test_student_check.moc"
