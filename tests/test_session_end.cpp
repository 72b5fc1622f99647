// The session ends under the lesson: a termination signal leaves it as "Изход" → "Да" does,
// without the question, and keeps the answer being typed.
#include "TasksTestSupport.h"

#include "app/SessionEnd.h"

#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kHeader = QStringLiteral("Има въведен текст по следните задачи:\r\n");

// Lets the event loop take in what a signal handler left for it.
void deliverSignals()
{
    QCoreApplication::processEvents();
}

} // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT

private slots:
    void signalLeavesTheLesson_data();
    void signalLeavesTheLesson();
    void nothingWrittenWithTheSummaryOff();
    void fromTheLessonWindowAndDuringAQuestion();
    void secondSignalEndsAtOnce();
};

void TestSessionEnd::signalLeavesTheLesson_data()
{
    QTest::addColumn<int>("signo");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
}

// The answer typed for task 1 and never saved reaches the summary; no question is asked.
void TestSessionEnd::signalLeavesTheLesson()
{
    QFETCH(int, signo);
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    SessionEnd sessionEnd(*run.windows);
    run.answers.clear();
    QTest::keyClicks(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), QStringLiteral("cout << sqrt(2);"));

    std::raise(signo);
    QVERIFY(!run.ended); // the handler only tells the event loop
    deliverSignals();

    QVERIFY(run.ended);
    QVERIFY(run.answers.asked().isEmpty());
    QCOMPARE(run.data.List_Un(3).row(1), QStringLiteral("cout << sqrt(2);"));
    QCOMPARE(run.fileBytes(QStringLiteral("otgovori@example.com")),
             cp1251(kHeader + QStringLiteral("Задача 1\r\ncout << sqrt(2);\r\n")));
    QVERIFY(!t.isVisible());
}

void TestSessionEnd::nothingWrittenWithTheSummaryOff()
{
    LessonRun run;
    run.writeConfiguration({{12, 0}, {25, 0}});
    TasksWindow& t = openTasks(run);
    SessionEnd sessionEnd(*run.windows);
    QTest::keyClicks(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), QStringLiteral("cout << sqrt(2);"));
    std::raise(SIGTERM);
    deliverSignals();
    QVERIFY(run.ended);
    QCOMPARE(QDir(run.path(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("LINPROG.LCF")});
}

// Back in the lesson the answer has been kept already; a signal while a question is open
// answers nothing for the student and still writes what was typed.
void TestSessionEnd::fromTheLessonWindowAndDuringAQuestion()
{
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    SessionEnd sessionEnd(*run.windows);
    QTest::keyClicks(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), QStringLiteral("int a = 1;"));
    QVERIFY(triggerMenu(t, {"Връщане към урока"}));
    QVERIFY(triggerMenu(run.windows->lessonWindow(), {"Задачи/Речник"}));
    // The question before another task is open when the session ends: the second task is
    // selected, but the box still holds the first task's answer.
    ui::MessageBox::setAnswerer([&](const ui::Message&) {
        QTest::keyClicks(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), QStringLiteral(" int b;"));
        std::raise(SIGTERM);
        deliverSignals();
        return false;
    });
    clickListRow(t, "List_Un_1", 1);
    QVERIFY(run.ended);
    QCOMPARE(run.fileBytes(QStringLiteral("otgovori@example.com")),
             cp1251(kHeader + QStringLiteral("Задача 1\r\nint a = 1; int b;\r\n")));
}

// A second signal while the first waits for the event loop ends the program at once: the
// child of a fork stands in for a program whose session end hangs.
void TestSessionEnd::secondSignalEndsAtOnce()
{
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    openTasks(run);
    SessionEnd sessionEnd(*run.windows);
    std::raise(SIGTERM);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        std::raise(SIGTERM);
        _exit(0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFSIGNALED(status));
    QCOMPARE(WTERMSIG(status), SIGTERM);
    // The first signal still leaves the lesson in order.
    deliverSignals();
    QVERIFY(run.ended);
    QVERIFY(QFile::exists(run.path(QStringLiteral("otgovori@example.com"))));
}

QTEST_MAIN(TestSessionEnd)
#include "test_session_end.moc"
