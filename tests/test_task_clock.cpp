// The task clock of the tasks window: countdown, difficulty factor, hint, solution, time-out.
#include "TasksTestSupport.h"

#include <QAccessible>
#include <QPlainTextEdit>
#include <QtTest>

namespace {

const QString kHintAnnouncement = QStringLiteral("Имате достъп до допълнително упътване за въпроса\r\n\r\n");
const QString kNoAccess = QStringLiteral("Нямате достъп за раглеждане на решението!");

} // namespace

class TestTaskClock : public QObject {
    Q_OBJECT

private slots:
    void twentySecondTask();
    void difficultyFactor_data();
    void difficultyFactor();
    void hintOnlyWhenOffered();
    void timeOutShowsSolutionOrNoAccess_data();
    void timeOutShowsSolutionOrNoAccess();
    void timedOutTaskStaysTimedOut();
    void noStepsWhileAQuestionIsOpen();
};

// Task 1: 20 s, hint after 5 s, difficulty 1.
void TestTaskClock::twentySecondTask()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    QCOMPARE(t.state().remainingTime(), 20.0);
    QCOMPARE(twipsControl<ui::Readout>(t, "Chasownik_Label_0")->caption(), QString());

    QMap<int, QString> captions;
    int hintStep = 0;
    for (int step = 1; step <= 200; ++step) {
        tick(t, QStringLiteral("Timer_n"));
        captions[step] = twipsControl<ui::Readout>(t, "Chasownik_Label_0")->caption();
        if (!hintStep && !shownText(t, "Text_Un_4").isEmpty())
            hintStep = step;
    }
    QCOMPARE(captions[1], QStringLiteral("19"));
    QCOMPARE(captions[10], QStringLiteral("19"));
    QCOMPARE(captions[11], QStringLiteral("18"));
    // A screen reader reads the clock as it stands, with what it is as the description.
    QAccessibleInterface* clock = QAccessible::queryAccessibleInterface(
        twipsControl<ui::Readout>(t, "Chasownik_Label_0")->widget());
    QVERIFY(clock);
    QCOMPARE(clock->role(), QAccessible::StaticText);
    QCOMPARE(clock->text(QAccessible::Name), twipsControl<ui::Readout>(t, "Chasownik_Label_0")->caption());
    QCOMPARE(clock->text(QAccessible::Description), QStringLiteral("Оставащо време"));
    QCOMPARE(captions[191], QStringLiteral("0"));
    QCOMPARE(captions[200], QStringLiteral("0"));
    // More than hint time - 1 s passed: 4.1 s.
    QCOMPARE(hintStep, 41);
    QCOMPARE(shownText(t, "Text_Un_4"), kHintAnnouncement + fixtureHint(1));
    QCOMPARE(run.data.Wremena(0).row(1), QStringLiteral("0"));

    // 200 steps use the time up; the first step that finds none left times the task out.
    QVERIFY(!control<QPlainTextEdit>(t, "Text_Un_0")->isReadOnly());
    QVERIFY(shownText(t, "Text_Un_3").isEmpty());
    tick(t, QStringLiteral("Timer_n"));
    QVERIFY(control<QPlainTextEdit>(t, "Text_Un_0")->isReadOnly());
    QCOMPARE(run.data.Wremena(1).row(1), QStringLiteral("0"));
    QCOMPARE(shownText(t, "Text_Un_3"), fixtureSolution(1));
    QCOMPARE(t.state().pictureSource, lesson::SpiList::Solutions);
    QCOMPARE(twipsControl<ui::PictureBox>(t, "Picture_Un_0")->source(), run.data.Grafika_G.picture(16).source);

    // The clock stands still once the solution is shown.
    tick(t, QStringLiteral("Timer_n"));
    QCOMPARE(twipsControl<ui::Readout>(t, "Chasownik_Label_0")->caption(), QStringLiteral("0"));
    QCOMPARE(shownText(t, "Text_Un_3"), fixtureSolution(1));
}

void TestTaskClock::difficultyFactor_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("hintStep"); // 0: no hint before the time-out
    QTest::newRow("0") << 0 << 1.0 << 41;
    QTest::newRow("1") << 1 << 1.0 << 41;
    // The hint compares with the plain allowance: 20 s - 200 s left never passes 49 s.
    QTest::newRow("2") << 2 << 10.0 << 0;
    QTest::newRow("3") << 3 << 1000.0 << -1;
    QTest::newRow("9") << 9 << 1000.0 << -1;
}

void TestTaskClock::difficultyFactor()
{
    QFETCH(int, difficulty);
    QFETCH(double, factor);
    QFETCH(int, hintStep);
    LessonRun run;
    lesson::ConfigDescription d = LessonRun::standardConfiguration();
    d.switches[25 - 1] = 0; // no difficulty question
    d.difficulty[0] = std::int16_t(difficulty);
    run.writeConfiguration(d);
    TasksWindow& t = openTasks(run);
    QCOMPARE(t.state().remainingTime(), 20 * factor);
    tick(t, QStringLiteral("Timer_n"));
    QCOMPARE(t.state().hintTime, 5 * factor);
    QCOMPARE(twipsControl<ui::Readout>(t, "Chasownik_Label_0")->caption(),
             lesson::plainInteger(std::int64_t(20 * factor) - 1));
    if (hintStep < 0)
        return; // 20,000 s: too long to step through
    int firstHint = shownText(t, "Text_Un_4").isEmpty() ? 0 : 1;
    for (int step = 2; !control<QPlainTextEdit>(t, "Text_Un_0")->isReadOnly(); ++step) {
        tick(t, QStringLiteral("Timer_n"));
        if (!firstHint && !shownText(t, "Text_Un_4").isEmpty() && !control<QPlainTextEdit>(t, "Text_Un_0")->isReadOnly())
            firstHint = step;
    }
    QCOMPARE(firstHint, hintStep);
}

void TestTaskClock::hintOnlyWhenOffered()
{
    LessonRun run;
    run.writeConfiguration({{5, 0}});
    TasksWindow& t = openTasks(run);
    QCOMPARE(stepUntilTimedOut(t, 1000), 201);
    QVERIFY(shownText(t, "Text_Un_4").isEmpty());
    QCOMPARE(run.data.Wremena(0).row(1), QStringLiteral("0"));

    // Presented again, the timed-out task keeps its box read-only: the next step gives the
    // hint and the solution whatever row 5 says.
    clickListRow(t, "List_Un_1", 0);
    QVERIFY(shownText(t, "Text_Un_3").isEmpty());
    QVERIFY(shownText(t, "Text_Un_4").isEmpty());
    tick(t, QStringLiteral("Timer_n"));
    QCOMPARE(twipsControl<ui::Readout>(t, "Chasownik_Label_0")->caption(), QString());
    QCOMPARE(t.state().remainingTime(), 0.0);
    QCOMPARE(shownText(t, "Text_Un_4"), kHintAnnouncement + fixtureHint(1));
    QCOMPARE(shownText(t, "Text_Un_3"), fixtureSolution(1));
}

void TestTaskClock::timeOutShowsSolutionOrNoAccess_data()
{
    QTest::addColumn<int>("row6");
    QTest::addColumn<int>("task");
    QTest::addColumn<bool>("solutionShown");
    QTest::newRow("row 6 off, task 1") << 0 << 1 << true;
    QTest::newRow("row 6 off, task 2") << 0 << 2 << false;
    QTest::newRow("row 6 on, task 2") << 1 << 2 << true;
    QTest::newRow("row 6 on, task 4") << 1 << 4 << true;
}

void TestTaskClock::timeOutShowsSolutionOrNoAccess()
{
    QFETCH(int, row6);
    QFETCH(int, task);
    QFETCH(bool, solutionShown);
    LessonRun run;
    TasksWindow& t = presentShortTask(run, task, row6);
    QCOMPARE(t.state().currentTask, std::int16_t(task));

    QCOMPARE(stepUntilTimedOut(t, 1000), 11);
    QCOMPARE(shownText(t, "Text_Un_3"), solutionShown ? fixtureSolution(task) : kNoAccess);
    // The solution brings its own picture, or the default one when it has none.
    const int picture = int(run.data.Spi_GR(2).row(task).toInt());
    if (solutionShown) {
        QCOMPARE(t.state().pictureSource, lesson::SpiList::Solutions);
        QCOMPARE(twipsControl<ui::PictureBox>(t, "Picture_Un_0")->source(),
                 (picture > 0 ? run.data.Grafika_G.picture(picture) : run.data.Grafika_W.picture(1)).source);
    } else {
        QCOMPARE(t.state().pictureSource, lesson::SpiList::Conditions);
    }
}

// A task that ran out of time has no allowance for the rest of the run: chosen again it is
// not made editable and times out on the next step.
void TestTaskClock::timedOutTaskStaysTimedOut()
{
    LessonRun run;
    lesson::ConfigDescription d = LessonRun::standardConfiguration();
    d.allowance[1] = 1;
    run.writeConfiguration(d);
    TasksWindow& t = openTasks(run);
    run.answers.answer({true, true, true});
    clickListRow(t, "List_Un_1", 1);
    stepUntilTimedOut(t, 1000);
    QCOMPARE(run.data.Wremena(1).row(2), QStringLiteral("0"));

    clickListRow(t, "List_Un_1", 0); // task 1 has time left: editable again
    QVERIFY(!control<QPlainTextEdit>(t, "Text_Un_0")->isReadOnly());
    clickListRow(t, "List_Un_1", 1);
    // Not made editable, but not locked either until the clock's next step.
    QVERIFY(!control<QPlainTextEdit>(t, "Text_Un_0")->isReadOnly());
    QCOMPARE(t.state().remainingTime(), 0.0);
    tick(t, QStringLiteral("Timer_n"));
    QVERIFY(control<QPlainTextEdit>(t, "Text_Un_0")->isReadOnly());
    QCOMPARE(shownText(t, "Text_Un_3"), fixtureSolution(2));

    // Also after the task-level lists were used and closed, the zeros stay.
    QVERIFY(triggerMenu(t, {"Ниво/Вид на задачи"}));
    run.windows->taskLevelsWindow().close();
    QCOMPARE(run.data.Wremena(1).row(2), QStringLiteral("0"));
    QCOMPARE(run.data.Wremena(0).row(2), QStringLiteral("0"));
}

// Task 1 has 4 s left when task 5 (difficulty 2) is chosen; its difficulty question stays open
// for 5 s. The clock does not step meanwhile: task 5 starts with its own full time.
void TestTaskClock::noStepsWhileAQuestionIsOpen()
{
    LessonRun run;
    lesson::ConfigDescription d = LessonRun::standardConfiguration();
    d.allowance[0] = 4;
    run.writeConfiguration(d);
    TasksWindow& t = openTasks(run);
    control<ui::Timer>(t, "Timer_n")->setEnabled(true); // it runs while the window is shown
    run.answers.whileOpen = [&t] {
        for (int i = 0; i < 50 && control<ui::Timer>(t, "Timer_n")->isEnabled(); ++i)
            control<ui::Timer>(t, "Timer_n")->tick();
    };
    run.answers.answer({true, true});
    clickListRow(t, "List_Un_1", 4);
    control<ui::Timer>(t, "Timer_n")->setEnabled(false);
    QCOMPARE(run.answers.asked().size(), 2);
    QCOMPARE(t.state().currentTask, std::int16_t(5));
    QCOMPARE(t.state().remainingTime(), 10.0 * 3400);
    QVERIFY(!control<QPlainTextEdit>(t, "Text_Un_0")->isReadOnly());
    QVERIFY(shownText(t, "Text_Un_3").isEmpty());
    QCOMPARE(run.data.Wremena(1).row(5), QStringLiteral("3400"));
    QCOMPARE(run.data.Wremena(1).row(1), QStringLiteral("4"));
}

QTEST_MAIN(TestTaskClock)
#include "test_task_clock.moc"
