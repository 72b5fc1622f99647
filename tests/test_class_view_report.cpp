// The reading of a class folder without a window: the student folders, their answer files and
// exit summaries, what cannot be read, and the table as a spreadsheet gets it.
#include "ClassViewFixture.h"
#include "TestSupport.h"

#include "app/LessonWindow.h"
#include "classview/ClassReport.h"
#include "classview/ClassTable.h"
#include "classview/LessonTasks.h"
#include "lesson/TaskSource.h"
#include "tasks/TasksWindow.h"

#include <QtTest>

using namespace classview;

using Answers = QList<std::pair<int, QString>>;
// Registers the list of (task number, answer text) pairs as a metatype, so that exitSummaries_data
// can declare a column of it and QFETCH can take it back out.
Q_DECLARE_METATYPE(Answers)

class TestClassViewReport : public QObject {
    Q_OBJECT

private slots:
    void classFolder();
    void missingClassFolder();
    void newerSummaryCounts();
    void folderNames_data();
    void folderNames();
    void exitSummaries_data();
    void exitSummaries();
    void answerFiles_data();
    void answerFiles();
    void openLessons_data();
    void openLessons();
    void csvForASpreadsheet();
    void conditionsAreTheLessons();
    void whatTheLessonWritesIsRead();
};

// Reads the whole fixture folder once and checks each row: its sort order, which tasks have
// answers, where each answer came from (the saved file or the exit summary), and the notes for
// files that could not be read.
void TestClassViewReport::classFolder()
{
    const ClassViewFixture fixture;
    const ClassReport report = readClassFolder(fixture.path());
    // An empty error only means the class folder itself was read; trouble with single files goes
    // into each student's notes instead.
    QVERIFY(report.error.isEmpty());
    QStringList folders;
    for (const StudentFolder& s : report.students)
        folders << s.folderName;
    // Students by number, then the other folders; files and hidden folders are not rows.
    QCOMPARE(folders, (QStringList{"01 Ана Иванова", "07 Иван Петров", "12 Мария Георгиева", "Учител"}));

    const StudentFolder& ana = report.students.at(0);
    QVERIFY(ana.isStudent);
    QCOMPARE(ana.number, 1);
    QCOMPARE(ana.name, QStringLiteral("Ана Иванова"));
    // answeredTasks gathers the tasks that have an answer in either source, in ascending order;
    // here the saved files and the summary together give 1, 2 and 3.
    QCOMPARE(ana.answeredTasks(), (QList<int>{1, 2, 3}));
    QCOMPARE(ana.answer(1)->saved, QStringLiteral("cout << 1;"));
    QCOMPARE(ana.answer(1)->atExit, QStringLiteral("cout << 1;"));
    // No answer file for task 2 gives nullopt for saved, while atExit still comes from the
    // summary; an empty answer file gives an empty string instead (see task 4 below).
    QCOMPARE(ana.answer(2)->saved, std::nullopt);
    QCOMPARE(ana.answer(2)->atExit, QStringLiteral("Задача 1\r\nвтори ред"));
    QCOMPARE(ana.answer(3)->saved, QStringLiteral("int n;\r\ncin >> n;"));
    // lastLeft is checked against the fixture's own leftAt value for the folder numbered 1.
    QCOMPARE(ana.lastLeft, ClassViewFixture::leftAt(1));
    QVERIFY2(ana.notes.isEmpty(), qPrintable(ana.notes.join("; ")));

    const StudentFolder& ivan = report.students.at(1);
    QCOMPARE(ivan.answeredTasks(), (QList<int>{2, 12}));
    QCOMPARE(ivan.lastLeft, ClassViewFixture::leftAt(7));
    // Something other than a file stands under an answer file's name, so it is not read: it
    // becomes a note and adds no task to answeredTasks.
    QCOMPARE(ivan.notes, QStringList{"„LINPROG_05.TXT“ не може да бъде прочетен: на мястото на файла има папка"});

    const StudentFolder& maria = report.students.at(2);
    // The empty answer file is there, but no answer; the cut summary still gives its task.
    QCOMPARE(maria.answeredTasks(), QList<int>{4});
    // The empty file is there, so saved is an empty QString and not nullopt.
    QCOMPARE(maria.answer(4)->saved, QString());
    QCOMPARE(maria.answer(4)->atExit, QStringLiteral("cin >> a"));
    // savedIncomplete is set only for a saved file that could not be read whole. Task 6 has the
    // flag but is not among the answered tasks, so a damaged file with no answer adds no task.
    QVERIFY(!maria.answer(4)->savedIncomplete);
    QVERIFY(maria.answer(6)->savedIncomplete);
    QCOMPARE(maria.notes, (QStringList{"„LINPROG_06.TXT“ е непълен или повреден",
                                       "„otgovori@example.com“ е непълен или повреден"}));

    // The plain fixture has no lock files, so no row reports a lesson held open.
    for (const StudentFolder& s : report.students)
        QVERIFY(!s.openLesson.held());

    // A folder whose name does not parse as a student's still gets a row, with isStudent false, no
    // answers and exactly one note.
    const StudentFolder& teacher = report.students.at(3);
    QVERIFY(!teacher.isStudent);
    QVERIFY(teacher.answers.isEmpty());
    QCOMPARE(teacher.notes.size(), 1);
    QVERIFY(teacher.notes.first().startsWith("Не е папка на ученик"));
}

// Both a missing path and an empty path give an error text and no rows.
void TestClassViewReport::missingClassFolder()
{
    const ClassViewFixture fixture;
    const ClassReport report = readClassFolder(fixture.path("няма я"));
    QVERIFY(report.students.isEmpty());
    QVERIFY(report.error.contains("не съществува или не е достъпна"));
    QVERIFY(!readClassFolder(QString()).error.isEmpty());
}

// A class whose configuration changed its switch 31 midway has both names: the newer counts.
void TestClassViewReport::newerSummaryCounts()
{
    // The same summary is written with a later time, leftAt(8), beside the folder's existing one
    // from leftAt(7). Its task 9 joins the answered tasks, and lastLeft becomes its time.
    const ClassViewFixture fixture;
    fixture.write("07 Иван Петров/otgovori@example.com", ClassViewFixture::kHeader + "Задача 9\r\ncout << 9;\r\n",
                  ClassViewFixture::leftAt(8));
    StudentFolder ivan = readStudentFolder(fixture.path("07 Иван Петров"));
    QCOMPARE(ivan.answeredTasks(), (QList<int>{2, 9, 12}));
    QCOMPARE(ivan.lastLeft, ClassViewFixture::leftAt(8));

    // Written again with the earlier time leftAt(6): now the other summary is the newer one, so
    // task 9 drops out and lastLeft goes back to leftAt(7).
    fixture.write("07 Иван Петров/otgovori@example.com", ClassViewFixture::kHeader + "Задача 9\r\ncout << 9;\r\n",
                  ClassViewFixture::leftAt(6));
    ivan = readStudentFolder(fixture.path("07 Иван Петров"));
    QCOMPARE(ivan.answeredTasks(), (QList<int>{2, 12}));
    QCOMPARE(ivan.lastLeft, ClassViewFixture::leftAt(7));
}

// A student folder name, as these rows have it, is exactly two digits, one blank and a non-empty
// name; the number is the value of the digits, so "07" gives 7 and "23" gives 23.
void TestClassViewReport::folderNames_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("student");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::newRow("the launcher's") << "07 Иван Петров" << true << 7 << "Иван Петров";
    QTest::newRow("number 10 and up") << "23 Ния" << true << 23 << "Ния";
    QTest::newRow("one digit") << "7 Иван Петров" << false << 0 << "";
    QTest::newRow("three digits") << "107 Иван" << false << 0 << "";
    QTest::newRow("no blank") << "07Иван" << false << 0 << "";
    QTest::newRow("no name") << "07 " << false << 0 << "";
    QTest::newRow("a name alone") << "Учител" << false << 0 << "";
}

void TestClassViewReport::folderNames()
{
    QFETCH(QString, folder);
    QFETCH(bool, student);
    QFETCH(int, number);
    QFETCH(QString, name);
    int parsedNumber = 0;
    QString parsedName;
    // The return value says whether the name belongs to a student. The out-parameters are compared
    // only when it does, so the 0 and empty name in the rejected rows are never checked.
    QCOMPARE(parseStudentFolderName(folder, &parsedNumber, &parsedName), student);
    if (student) {
        QCOMPARE(parsedNumber, number);
        QCOMPARE(parsedName, name);
    }
}

// whole is true only when the text starts with the header and parses to its end. Text that is cut
// off, has garbage before the tasks or lacks the header gives false, even when some answers were
// still taken.
void TestClassViewReport::exitSummaries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<bool>("whole");
    const QString h = ClassViewFixture::kHeader;
    QTest::newRow("no task") << h << Answers{} << true;
    QTest::newRow("two tasks") << h + "Задача 3\r\ncout << x;\r\nЗадача 10\r\nx = 1.5;\r\n"
                               << Answers{{3, "cout << x;"}, {10, "x = 1.5;"}} << true;
    QTest::newRow("lines of an answer") << h + "Задача 4\r\nint a;\r\n\r\ncin >> a;\r\n"
                                        << Answers{{4, "int a;\r\n\r\ncin >> a;"}} << true;
    // In this row a task line inside an answer stays part of the answer. Here "Задача 2" and
    // "Задача 5" follow task 5, and only "Задача 6" starts a new task; the rows fit a rule that a
    // task line counts only when its number is above the current task's.
    QTest::newRow("an answer's line reads like a task") << h + "Задача 5\r\nЗадача 2\r\nЗадача 5\r\nЗадача 6\r\nabcdef\r\n"
                                                        << Answers{{5, "Задача 2\r\nЗадача 5"}, {6, "abcdef"}} << true;
    // Text cut in the middle of an answer keeps what was read ("int a") but is not whole.
    QTest::newRow("cut in an answer") << h + "Задача 4\r\nint a" << Answers{{4, "int a"}} << false;
    QTest::newRow("cut in the header") << QString("Има въведен текст") << Answers{} << false;
    QTest::newRow("empty") << QString() << Answers{} << false;
    QTest::newRow("garbage before the tasks") << h + "xyz\r\nЗадача 2\r\nabcdef\r\n" << Answers{{2, "abcdef"}} << false;
    // Task lines without the header give no answers at all, unlike the garbage row above, where
    // the header was there.
    QTest::newRow("another file") << QString("Задача 2\r\nabcdef\r\n") << Answers{} << false;
}

void TestClassViewReport::exitSummaries()
{
    QFETCH(QString, text);
    QFETCH(Answers, answers);
    QFETCH(bool, whole);
    const ExitSummary summary = parseExitSummary(text);
    QCOMPARE(summary.answers, answers);
    QCOMPARE(summary.whole, whole);
}

// A saved answer file is either the answer alone, or a condition block followed by the marker,
// with the answer after the marker. The condition's last line runs straight into the marker with
// no line end between them.
void TestClassViewReport::answerFiles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("whole");
    QTest::newRow("the answer alone") << "x = 1;\r\ny = 2;" << "x = 1;\r\ny = 2;" << true;
    QTest::newRow("empty") << "" << "" << true;
    QTest::newRow("with the condition")
        << "Условие на задачата:\r\n\r\nРед 1.\r\nРед 2.Представено решение:\r\nx = 1;" << "x = 1;" << true;
    QTest::newRow("with the condition, no answer")
        << "Условие на задачата:\r\n\r\nРед 1.Представено решение:\r\n" << "" << true;
    // Text cut before the marker gives an empty answer and whole false.
    QTest::newRow("cut in the condition") << "Условие на задачата:\r\n\r\nРед" << "" << false;
}

void TestClassViewReport::answerFiles()
{
    QFETCH(QString, text);
    QFETCH(QString, answer);
    QFETCH(bool, whole);
    const SavedAnswer saved = parseAnswerFile(text);
    QCOMPARE(saved.answer, answer);
    QCOMPARE(saved.whole, whole);
}

// A lock file is key=value lines. openLessons replaces {time} with the teacher's clock minus
// minutesAgo. A lesson shows as open only for another computer that was refreshed a minute ago.
// Ten silent minutes, the teacher's own computer name, or an unreadable file all leave the cell
// empty.
void TestClassViewReport::openLessons_data()
{
    QTest::addColumn<QByteArray>("lockFile"); // with {now}: the time it was written
    QTest::addColumn<int>("minutesAgo");
    QTest::addColumn<QString>("shown");
    const QByteArray pc12 = "computer=PC-12\nprocess=4242\nrefreshed={time}\n";
    QTest::newRow("another computer, refreshed a minute ago") << pc12 << 1 << "да, на PC-12";
    QTest::newRow("another computer, silent for ten minutes") << pc12 << 10 << "";
    QTest::newRow("this computer, its lesson gone") << QByteArray("computer=УЧИТЕЛ\nprocess=4242\nrefreshed={time}\n") << 1 << "";
    QTest::newRow("garbage") << QByteArray("\x01\x02 no lock") << 1 << "";
}

// The lock file in the student's folder as the view on the teacher's computer judges it.
void TestClassViewReport::openLessons()
{
    QFETCH(QByteArray, lockFile);
    QFETCH(int, minutesAgo);
    QFETCH(QString, shown);
    const ClassViewFixture fixture;
    // A fixed clock, so that the age of the refreshed time never depends on when the test runs.
    const QDateTime now = QDateTime(QDate(2026, 12, 10), QTime(10, 0), Qt::UTC);
    // LockSurroundings gives readClassFolder the computer name it counts as its own and the clock
    // it judges lock ages by.
    const lesson::LockSurroundings teacher{QStringLiteral("УЧИТЕЛ"), [now] { return now; }};
    QFile file(fixture.path("07 Иван Петров/" + lesson::FolderLock::fileName(lesson::kLessonIdentifier)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QByteArray::replace changes lockFile in place and returns it; {time} becomes the ISO text of
    // now minus 60 × minutesAgo seconds.
    file.write(lockFile.replace("{time}", now.addSecs(-60 * minutesAgo).toString(Qt::ISODate).toUtf8()));
    file.close();
    const ClassReport report = readClassFolder(fixture.path(), teacher);
    // Row 1 is the folder numbered 07 in the sorted order. Row 0 has no lock file, so its Open
    // cell must stay empty.
    QCOMPARE(classTableRow(report.students.at(1)).at(int(Column::Open)), shown);
    QCOMPARE(classTableRow(report.students.at(0)).at(int(Column::Open)), QString());
}

void TestClassViewReport::csvForASpreadsheet()
{
    const ClassViewFixture fixture;
#ifdef Q_OS_WIN
    // A Windows name takes no quote: the separator alone.
    const QString odd = QStringLiteral("Стари; 2025"), quoted = QStringLiteral("\"Стари; 2025\"");
#else
    // Off Windows, a folder name can also hold quotes, and these are doubled inside the quoted
    // field.
    const QString odd = QStringLiteral("Стари; \"2025\""), quoted = QStringLiteral("\"Стари; \"\"2025\"\"\"");
#endif
    QVERIFY(QDir(fixture.path()).mkpath(odd));
    const QByteArray csv = classTableCsv(readClassFolder(fixture.path()));
    // The CSV begins with the UTF-8 byte order mark EF BB BF. The three bytes are dropped before
    // the text is decoded and split at CR LF.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(csv.mid(3)).split("\r\n");
    QCOMPARE(lines.size(), 7); // the titles, five folders, the empty piece after the last line end
    // Columns are separated by ';': number, student, answered tasks, their count, exit time, open
    // lesson and note.
    QCOMPARE(lines.at(0), QStringLiteral("№;Ученик;Задачи с отговор;Брой;Излязъл от урока;Урокът е отворен;Бележка"));
    // The number keeps its two digits, tasks are joined by ", ", the exit time is printed as
    // day.month.year hours:minutes, and empty cells stay empty.
    QCOMPARE(lines.at(1), QStringLiteral("01;Ана Иванова;1, 2, 3;3;10.12.2026 09:31;;"));
    QCOMPARE(lines.at(2), QStringLiteral("07;Иван Петров;2, 12;2;10.12.2026 09:37;;„LINPROG_05.TXT“ не може да бъде прочетен: на мястото на файла има папка"));
    // Two notes are joined by "; ", and since that holds the separator, the whole field is quoted.
    QCOMPARE(lines.at(3), QStringLiteral("12;Мария Георгиева;4;1;10.12.2026 09:42;;"
                                         "\"„LINPROG_06.TXT“ е непълен или повреден; „otgovori@example.com“ е непълен или повреден\""));
    // A field with the separator or a quote is quoted, its quotes doubled.
    QVERIFY2(lines.at(4).startsWith(u';' + quoted + QStringLiteral(";;;;;Не е папка на ученик")), qPrintable(lines.at(4)));
    // Rows that are not students have empty number, task and time cells; the odd folder's row
    // comes before this one.
    QVERIFY(lines.at(5).startsWith(QStringLiteral(";Учител;;;;;Не е папка на ученик")));
    QVERIFY(lines.at(6).isEmpty());
}

// The conditions beside the answers are the lesson's own, read from the source the lesson's
// tasks are packed from.
void TestClassViewReport::conditionsAreTheLessons()
{
    // LESSON_SOURCE_DIR is the source tree path given at build time; the task text is parsed with
    // the same parser that packs the lesson's tasks.
    QFile source(QStringLiteral(LESSON_SOURCE_DIR "/content/tasks/03.txt"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    lesson::TaskSource task;
    QString error;
    QVERIFY2(lesson::parseTaskSource(QString::fromUtf8(source.readAll()), &task, &error), qPrintable(error));

    const LessonTasks tasks;
    // The condition is the source's condition lines joined by CR LF.
    QCOMPARE(tasks.condition(3), task.condition.join("\r\n"));
    // The author's solution matches only with a leading CR LF; the same text without it, or
    // checked against task 4, does not match.
    QVERIFY(tasks.isAuthorsSolution(3, "\r\n" + task.solution.join("\r\n")));
    QVERIFY(!tasks.isAuthorsSolution(3, task.solution.join("\r\n")));
    QVERIFY(!tasks.isAuthorsSolution(4, "\r\n" + task.solution.join("\r\n")));
    // Task 0 and a task beyond the lesson's have an empty condition.
    QVERIFY(tasks.condition(0).isEmpty());
    QVERIFY(tasks.condition(99).isEmpty());
}

// The files a real run of the lesson writes, read back as the lesson wrote them.
void TestClassViewReport::whatTheLessonWritesIsRead()
{
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    LessonWindow& lesson = run.start();
    QVERIFY(triggerMenu(lesson, {"Задачи/Речник"}));
    TasksWindow& tasks = run.windows->tasksWindow();
    control<ui::Timer>(tasks, "Timer_n")->setEnabled(false);
    twipsControl<ui::TextBox>(tasks, "Text_Un_0")->setText("int a, b;\r\ncin >> a >> b;");
    QVERIFY(chooseSave(tasks, 1));
    run.answers.answer({true});
    clickListRow(tasks, "List_Un_1", 2);
    twipsControl<ui::TextBox>(tasks, "Text_Un_0")->setText("cout << 3;");
    QVERIFY(chooseSave(tasks, 2));
    QVERIFY(triggerMenu(tasks, {"Връщане към урока"}));
    // The exit summary is written straight away, so that the run's folder holds it next to the
    // saved answers before the files are copied.
    QVERIFY(lesson.Write_Exit_Summary().ok);

    const ClassViewFixture fixture;
    const QString folder = fixture.path("05 Петър Колев");
    QDir().mkpath(folder);
    // Every file of the run is copied into a folder named like a student's, so readStudentFolder
    // takes it as one.
    for (const QString& name : QDir(run.path(QString())).entryList(QDir::Files))
        QVERIFY(QFile::copy(run.path(name), QDir(folder).filePath(name)));

    const StudentFolder student = readStudentFolder(folder);
    QVERIFY2(student.notes.isEmpty(), qPrintable(student.notes.join("; ")));
    QCOMPARE(student.answeredTasks(), (QList<int>{1, 3}));
    QCOMPARE(student.answer(1)->saved, QStringLiteral("int a, b;\r\ncin >> a >> b;"));
    // The exit summary and the saved file give the same answer for task 1.
    QCOMPARE(student.answer(1)->atExit, student.answer(1)->saved);
    QCOMPARE(student.answer(3)->saved, QStringLiteral("cout << 3;"));
    QCOMPARE(student.answer(3)->atExit, QStringLiteral("cout << 3;"));
    QVERIFY(student.lastLeft.isValid());

    // The condition the lesson saved with the answer is the one the class view shows.
    const QString saved = lesson::Windows1251::decode(run.fileBytes("LINPROG_01.TXT"));
    // The lesson saves its files in Windows-1251. The condition block starts the file, and the
    // lesson's condition is followed by CR LF.
    QVERIFY2(saved.startsWith("Условие на задачата:\r\n\r\n" + LessonTasks().condition(1) + "\r\n"), qPrintable(saved));
}

QTEST_MAIN(TestClassViewReport)
#include "test_class_view_report.moc"
