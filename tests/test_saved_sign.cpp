// A saved answer is told by a line in the tasks window that goes by itself; a failed save
// keeps its message box.
#include "TasksTestSupport.h"

#include <QAction>
#include <QDir>
#include <QtTest>

class TestSavedSign : public QObject {
    Q_OBJECT

private slots:
    void savedAnswerIsSignedForFourSeconds();
    void failedSaveIsAskedNotSigned();
};

void TestSavedSign::savedAnswerIsSignedForFourSeconds()
{
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    run.windows->tasksWindow().show();
    run.answers.clear();
    QTest::keyClicks(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), QStringLiteral("cout << 2;"));
    QVERIFY(!twipsControl<ui::Label>(t, "savedSign")->widget()->isVisible());

    QVERIFY(chooseSave(t, 2));
    QCOMPARE(run.fileBytes(QStringLiteral("LINPROG_01.TXT")), QByteArray("cout << 2;"));
    QVERIFY(run.answers.asked().isEmpty());
    QVERIFY(twipsControl<ui::Label>(t, "savedSign")->widget()->isVisible());
    QCOMPARE(twipsControl<ui::Label>(t, "savedSign")->caption(),
             QStringLiteral("Записано във файла \"LINPROG_01.TXT\"."));
    // Under the answer box, within the window.
    const QRect answer = twipsControl<ui::TextBox>(t, "Text_Un_0")->widget()->geometry();
    const QRect sign = twipsControl<ui::Label>(t, "savedSign")->widget()->geometry();
    QVERIFY(sign.top() >= answer.bottom());
    QVERIFY(t.client()->rect().contains(sign.topLeft()));

    // The clock's ticks take it away after four seconds; the clock itself goes on.
    const auto remaining = t.state().remainingTenths;
    for (int tick = 1; tick < 40; ++tick)
        control<ui::Timer>(t, "Timer_n")->tick();
    QVERIFY(twipsControl<ui::Label>(t, "savedSign")->widget()->isVisible());
    control<ui::Timer>(t, "Timer_n")->tick();
    QVERIFY(!twipsControl<ui::Label>(t, "savedSign")->widget()->isVisible());
    QCOMPARE(t.state().remainingTenths, remaining - 40);

    // A second save shows it again, naming the file of the task saved.
    QVERIFY(chooseSave(t, 3));
    QVERIFY(twipsControl<ui::Label>(t, "savedSign")->widget()->isVisible());
}

void TestSavedSign::failedSaveIsAskedNotSigned()
{
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    run.windows->tasksWindow().show();
    run.answers.clear();
    QVERIFY(QDir(run.path(QString())).removeRecursively());
    QVERIFY(chooseSave(t, 2));
    QCOMPARE(run.answers.asked().size(), 1);
    QCOMPARE(run.answers.asked().first().icon, ui::Message::Icon::Stop);
    QVERIFY(!twipsControl<ui::Label>(t, "savedSign")->widget()->isVisible());
}

QTEST_MAIN(TestSavedSign)
#include "test_saved_sign.moc"
