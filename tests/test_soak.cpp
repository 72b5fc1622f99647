// A three-hour lesson driven through the handlers: both timers tick 108,000 times while
// points are read, tasks chosen and saved, the look changed and the focus view opened and
// closed. Afterwards the tables hold what the lesson did and memory has not grown.
#include "TestSupport.h"

#include "app/LessonWindow.h"
#include "appearance/AppearanceWindow.h"
#include "tasks/FocusWindow.h"
#include "tasks/TasksWindow.h"

#include <QAction>
#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#include <psapi.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_WIN
long residentKiB()
{
    PROCESS_MEMORY_COUNTERS counters {};
    if (!::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return long(counters.WorkingSetSize / 1024);
}
#else
long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024);
}
#endif

} // namespace

class TestSoak : public QObject {
    Q_OBJECT

private slots:
    void threeHourLesson();
};

void TestSoak::threeHourLesson()
{
    constexpr int kTicks = 108000; // three hours of 100 ms ticks
    constexpr int kMinute = 600;
    constexpr int kWarmUpMinutes = 160; // the task chosen in minute 7 of each ten runs through all 15
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    TasksWindow& tasks = run.windows->tasksWindow();
    // The tests drive the ticks themselves.
    control<ui::Timer>(w, "Timer1")->setEnabled(false);
    bool lessonTimerRuns = true;

    int lessonTicks = 0, taskTicks = 0, saves = 0, minute = 0;
    long residentAfterWarmUp = 0;
    for (int step = 0; lessonTicks < kTicks || taskTicks < kTicks; ++step) {
        if (lessonTimerRuns && lessonTicks < kTicks) {
            tick(w, QStringLiteral("Timer1"));
            ++lessonTicks;
        }
        if (control<ui::Timer>(tasks, "Timer_n")->isEnabled() && taskTicks < kTicks) {
            tick(tasks, QStringLiteral("Timer_n"));
            ++taskTicks;
        }
        if (step % kMinute != kMinute - 1)
            continue;
        switch (minute++ % 10) {
        case 0: case 1: case 2: case 3: case 4: case 5:
            if (lessonTimerRuns && listView(w, "List_Ur_0")->isEnabled())
                clickListRow(w, "List_Ur_0", minute % 6);
            break;
        case 6:
            if (lessonTimerRuns && menuEntry(w, {"Задачи/Речник"})->isEnabled()) {
                QVERIFY(triggerMenu(w, {"Задачи/Речник"}));
                lessonTimerRuns = false;
            }
            break;
        case 7:
            if (!lessonTimerRuns) {
                run.answers.answer({true, true});
                clickListRow(tasks, "List_Un_1", (minute / 10) % 15);
                twipsControl<ui::TextBox>(tasks, "Text_Un_0")
                    ->setText(QStringLiteral("Отговор към задача %1").arg(tasks.state().currentTask));
                focusTextBox(tasks, "Text_Un_0");
                QVERIFY(chooseSave(tasks, 2));
                ++saves;
            }
            break;
        case 8:
            if (!lessonTimerRuns) {
                QVERIFY(triggerMenu(tasks, {"Фокус"}));
                run.windows->focusWindow().close();
                QVERIFY(triggerMenu(tasks, {"Връщане към урока"}));
                control<ui::Timer>(w, "Timer1")->setEnabled(false);
                lessonTimerRuns = true;
            }
            break;
        default:
            QVERIFY(triggerMenu(w, {"Цвят/шрифт"}));
            QVERIFY(triggerMenu(run.windows->appearanceWindow(), {"Запис"}));
            break;
        }
        // What the event loop does between the handlers: posted events and deferred deletions.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Once every task, point and picture has been shown, caches are full: growth after
        // that would be a leak.
        if (minute == kWarmUpMinutes)
            residentAfterWarmUp = residentKiB();
    }

    QCOMPARE(lessonTicks, kTicks);
    QCOMPARE(taskTicks, kTicks);
    QVERIFY(saves > 10);
    // Every point was read to its end; the tape is full.
    QCOMPARE(w.state().planVisited[0], std::uint8_t(0));
    for (int d = 1; d <= 6; ++d)
        QCOMPARE(w.state().planViewTime[d], std::int16_t(0));
    QCOMPARE(w.state().tapeGeometry.coveredCount, 6);
    // The answers of the tasks are kept, each in its own row.
    for (int n = 1; n <= 15; ++n) {
        const QString answer = run.data.List_Un(3).row(n);
        QVERIFY(answer == u" " || answer == QStringLiteral("Отговор към задача %1").arg(n));
    }
    QCOMPARE(run.data.List_Un(1).count(), 15);
    QCOMPARE(run.data.List_Un(3).count(), 98);
    QCOMPARE(run.data.Uslowie_L(0).count(), 25);
    QVERIFY(!run.windows->isAppearanceWindowLoaded());
    QVERIFY(!run.windows->isFocusWindowLoaded());
    const long growth = residentKiB() - residentAfterWarmUp;
    qInfo("resident memory after warm-up grew by %ld KiB", growth);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory in quarantine; only a plain build measures growth.
    QVERIFY2(growth <= 1024, qPrintable(QStringLiteral("resident memory grew by %1 KiB").arg(growth)));
#endif
}

QTEST_MAIN(TestSoak)
#include "test_soak.moc"
