// The working directory taken away while the lesson runs: every write is told to the student,
// the program goes on, and it still ends cleanly.
#include "TestSupport.h"

#include "TasksTestSupport.h"

#include <QDir>
#include <QtTest>

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void workingDirectoryRemovedWhileRunning();
};

void TestFaults::workingDirectoryRemovedWhileRunning()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& tasks = openTasks(run);
    LessonWindow& lesson = run.windows->lessonWindow();
    run.answers.clear();
    QVERIFY(QDir(run.path(QString())).removeRecursively());

    tasks.Text_Un[0]->setText(QStringLiteral("отговор, който остава в програмата"));
    tasks.mnu_ZapReshen_Click(2);
    QCOMPARE(run.answers.asked().size(), 1);
    QVERIFY(run.answers.asked().first().text.startsWith(QStringLiteral("Отговорът не можа да бъде записан")));
    QVERIFY(run.answers.asked().first().text.contains(QStringLiteral("\r\nПричина: папката на урока вече не съществува\r\n")));
    QCOMPARE(tasks.Text_Un[0]->text(), QStringLiteral("отговор, който остава в програмата"));

    tasks.mnu_IzhodN_Click();
    QVERIFY(lesson.Timer1.isEnabled());
    run.answers.answer({true});
    lesson.Izhod_Click();
    QVERIFY(run.ended);
    QCOMPARE(run.answers.asked().size(), 3); // the exit question, then the summary that could not be written
    QVERIFY(run.answers.asked().last().text.contains(lesson.exitSummaryFileName()));
}

QTEST_MAIN(TestFaults)
#include "test_faults.moc"
