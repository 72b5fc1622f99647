// The session ends under the lesson: a termination signal, or Windows' end of the session,
// leaves it as "Изход" → "Да" does, without the question, and keeps the answer being typed.
#include "TasksTestSupport.h"

#include "app/SessionEnd.h"

#include <QtTest>

#include <csignal>
#ifdef Q_OS_WIN
#include <windows.h>
#undef MessageBox // ours is ui::MessageBox
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

const QString kHeader = QStringLiteral("Има въведен текст по следните задачи:\r\n");

#ifdef Q_OS_WIN
// How the session's end reaches the lesson: WM_QUERYENDSESSION to one of its top-level windows,
// which Qt turns into the commit-data request; once every program answered yes, WM_ENDSESSION,
// and Windows ends the program. Qt hears no other query before that WM_ENDSESSION.
constexpr int kSessionEnd = 0;

bool endSession(LessonRun& run, int)
{
    const auto window = HWND(run.windows->lessonWindow().winId());
    const bool agreed = ::SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF) == TRUE;
    ::SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    return agreed && run.ended;
}
#else
constexpr int kSessionEnd = SIGTERM;

// The handler only tells the event loop, which takes it in and leaves the lesson.
bool endSession(LessonRun& run, int signo)
{
    std::raise(signo);
    if (run.ended)
        return false;
    QCoreApplication::processEvents();
    return run.ended;
}
#endif

} // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT

private slots:
    void sessionEndLeavesTheLesson_data();
    void sessionEndLeavesTheLesson();
    void nothingWrittenWithTheSummaryOff();
    void fromTheLessonWindowAndDuringAQuestion();
#ifndef Q_OS_WIN
    void secondSignalEndsAtOnce();
#endif
};

void TestSessionEnd::sessionEndLeavesTheLesson_data()
{
    QTest::addColumn<int>("signo");
#ifdef Q_OS_WIN
    QTest::newRow("WM_QUERYENDSESSION") << kSessionEnd;
#else
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
    QTest::newRow("SIGINT") << SIGINT;
#endif
}

// The answer typed for task 1 and never saved reaches the summary; no question is asked.
void TestSessionEnd::sessionEndLeavesTheLesson()
{
    QFETCH(int, signo);
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    SessionEnd sessionEnd(*run.windows);
    run.answers.clear();
    QTest::keyClicks(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), QStringLiteral("cout << sqrt(2);"));

    QVERIFY(endSession(run, signo));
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
    QVERIFY(endSession(run, kSessionEnd));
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
    bool ended = false;
    // The question before another task is open when the session ends: the second task is
    // selected, but the box still holds the first task's answer.
    ui::MessageBox::setAnswerer([&](const ui::Message&) {
        QTest::keyClicks(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), QStringLiteral(" int b;"));
        ended = endSession(run, kSessionEnd);
        return false;
    });
    clickListRow(t, "List_Un_1", 1);
    QVERIFY(ended);
    QCOMPARE(run.fileBytes(QStringLiteral("otgovori@example.com")),
             cp1251(kHeader + QStringLiteral("Задача 1\r\nint a = 1; int b;\r\n")));
}

#ifndef Q_OS_WIN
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
    QCoreApplication::processEvents();
    QVERIFY(run.ended);
    QVERIFY(QFile::exists(run.path(QStringLiteral("otgovori@example.com"))));
}
#endif

QTEST_MAIN(TestSessionEnd)
#include "test_session_end.moc"
