// Faults of the file system met as a class meets them: the working directory taken away, a
// file-size limit, a read-only folder. Every write is told to the student, the program goes on
// and still ends cleanly, and no old file is damaged.
#include "TestSupport.h"

#include "FileFaults.h"
#include "TasksTestSupport.h"
#include "app/LessonFolder.h"
#include "lesson/KeptCopies.h"

#include <QDir>
#include <QtTest>

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void workingDirectoryRemovedWhileRunning();
    void answersKeptOnThisComputerAndBroughtBack();
    void summaryThatCannotBeWritten_data();
    void summaryThatCannotBeWritten();
};

void TestFaults::workingDirectoryRemovedWhileRunning()
{
#ifdef Q_OS_WIN
    QSKIP("Windows does not remove a folder that is a process's working directory");
#endif
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& tasks = openTasks(run);
    LessonWindow& lesson = run.windows->lessonWindow();
    run.answers.clear();
    QVERIFY(QDir(run.path(QString())).removeRecursively());

    twipsControl<ui::TextBox>(tasks, "Text_Un_0")->setText(QStringLiteral("отговор, който остава в програмата"));
    QVERIFY(chooseSave(tasks, 2));
    QCOMPARE(run.answers.asked().size(), 1);
    QVERIFY(run.answers.asked().first().text.startsWith(QStringLiteral("Отговорът не можа да бъде записан")));
    QVERIFY(run.answers.asked().first().text.contains(QStringLiteral("\r\nПричина: папката на урока вече не съществува\r\n")));
    QCOMPARE(shownText(tasks, "Text_Un_0"), QStringLiteral("отговор, който остава в програмата"));

    QVERIFY(triggerMenu(tasks, {"Връщане към урока"}));
    QVERIFY(control<ui::Timer>(lesson, "Timer1")->isEnabled());
    run.answers.answer({true});
    QVERIFY(triggerMenu(lesson, {"Изход"}));
    QVERIFY(run.ended);
    QCOMPARE(run.answers.asked().size(), 3); // the exit question, then the summary that could not be written
    QVERIFY(run.answers.asked().last().text.contains(lesson.exitSummaryFileName()));
    QCOMPARE(run.exitStatus, 1); // the summary is nowhere
}

// The class folder went away (a share): what cannot be saved there is kept in the student's own
// lesson folder, the messages name the copies, and the next start with the folder back brings
// them over.
void TestFaults::answersKeptOnThisComputerAndBroughtBack()
{
#ifdef Q_OS_WIN
    QSKIP("Windows does not remove a folder that is a process's working directory");
#endif
    LessonRun run;
    QTemporaryDir local;
    lesson::setKeptCopiesFolder(local.path(), run.path(QString()));
    run.writeConfiguration({});
    TasksWindow& tasks = openTasks(run);
    LessonWindow& lesson = run.windows->lessonWindow();
    run.answers.clear();
    QVERIFY(QDir(run.path(QString())).removeRecursively());

    twipsControl<ui::TextBox>(tasks, "Text_Un_0")->setText(QStringLiteral("отговор, който не се губи"));
    QVERIFY(chooseSave(tasks, 2));
    QCOMPARE(lesson::keptCopies().size(), 1);
    const QString answerName = lesson::keptCopies().first();
    QVERIFY(run.answers.asked().first().text.contains(
        QStringLiteral("За да не се загуби, отговорът е записан на този компютър във файла \"%1")
            .arg(QDir::toNativeSeparators(local.path()))));

    QVERIFY(triggerMenu(tasks, {"Връщане към урока"}));
    run.answers.answer({true});
    QVERIFY(triggerMenu(lesson, {"Изход"}));
    QVERIFY(run.ended);
    QVERIFY(run.answers.asked().last().text.contains(QStringLiteral("То е записано на този компютър във файла")));
    QCOMPARE(run.exitStatus, 0);
    QStringList keptAtTheEnd{answerName, lesson.exitSummaryFileName()};
    keptAtTheEnd.sort();
    QCOMPARE(lesson::keptCopies(), keptAtTheEnd);

    QVERIFY(QDir().mkpath(run.path(QString())));
    run.answers.clear();
    run.answers.answer({true});
    offerKeptCopies(nullptr);
    QCOMPARE(run.answers.asked().size(), 1);
    QVERIFY(run.answers.asked().first().text.contains(answerName));
    QVERIFY(lesson::keptCopies().isEmpty());
    QVERIFY(run.fileBytes(answerName).contains(cp1251("отговор, който не се губи")));
    QVERIFY(run.fileBytes(lesson.exitSummaryFileName()).contains(cp1251("отговор, който не се губи")));
    lesson::setKeptCopiesFolder({}, {});
}

void TestFaults::summaryThatCannotBeWritten_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QByteArray>("before"); // what stands under the summary's name
    QTest::addColumn<int>("sizeLimit");     // the file-size limit in bytes
    // Kept beside the name first (56 bytes), before the new summary (83 bytes) fails.
    const QByteArray withAnswers = cp1251("Има въведен текст по следните задачи:\r\nЗадача 4\r\nвчера\r\n");
    QTest::newRow("the file-size limit") << "limit" << QByteArray("earlier") << 16;
    QTest::newRow("the file-size limit, after a summary with answers was kept") << "limit" << withAnswers << 64;
    QTest::newRow("a read-only folder") << "read-only" << QByteArray("earlier") << 0;
    QTest::newRow("a read-only folder, a summary with answers") << "read-only" << withAnswers << 0;
    QTest::newRow("a failed flush") << "flush" << QByteArray("earlier") << 0;
}

// Leaving with "Да" when the summary cannot be written: told, the earlier summary stays whole,
// nothing half-written is left, and the program ends.
void TestFaults::summaryThatCannotBeWritten()
{
    QFETCH(QString, fault);
    QFETCH(QByteArray, before);
    QFETCH(int, sizeLimit);
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& tasks = openTasks(run);
    LessonWindow& lesson = run.windows->lessonWindow();
    const QString name = lesson.exitSummaryFileName();
    const QString folder = run.path(QString());
    QFile earlier(run.path(name));
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write(before) == before.size());
    earlier.close();
    twipsControl<ui::TextBox>(tasks, "Text_Un_0")->setText(QStringLiteral("отговор, по-дълъг от седем байта"));
    QVERIFY(triggerMenu(tasks, {"Връщане към урока"}));
    run.answers.clear();
    run.answers.answer({true});
    {
        const SaveFault made(fault, folder, sizeLimit);
        if (made.unavailable())
            QSKIP(made.unavailable());
        QVERIFY(triggerMenu(lesson, {"Изход"}));
    }
    QVERIFY(run.ended);
    QCOMPARE(run.answers.asked().size(), 2); // the exit question, then the summary that could not be written
    QVERIFY(run.answers.asked().last().text.contains(name));
    QCOMPARE(run.fileBytes(name), before);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), (QStringList{QStringLiteral("LINPROG.LCF"), name}));
}

QTEST_MAIN(TestFaults)
#include "test_faults.moc"
