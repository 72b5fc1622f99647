// The shape of the lesson that the program carries: every text, task and picture in place,
// every text in the code page, and no task solution readable in the program's files.
#include "lesson/CodePage.h"
#include "lesson/ContentLoader.h"
#include "lesson/LessonData.h"
#include "lesson/Scrambler.h"
#include "lesson/TaskSource.h"
#include "lesson/TaskTests.h"

#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QtTest>

using namespace lesson;

namespace {
// Tasks are numbered 1 to 26; number 27 is used below as the first number that has no task, no
// tests file and an empty row list.
constexpr int kLessonTasks = 26;
}

// Each private slot is a QtTest test function; initTestCase runs first and fills m_data, which
// every later slot only reads.
class TestContent : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextIsThere();
    void textsReadAsTheirAuthorsWroteThem();
    void tasksHaveTheirRows();
    void everyTaskHasItsTableRows();
    void everyTaskHasItsTests();
    void picturesFitTheirDisplaySizes();
    void solutionsAreNotReadableInTheProgram();
    void lineEndsBecomeCrLf_data();
    void lineEndsBecomeCrLf();

private:
    LessonData m_data;
};

void TestContent::initTestCase()
{
    // An empty list of problems means every piece of content loaded; otherwise the problems, one
    // per line, become the failure message and QtTest skips the remaining slots.
    const QStringList problems = loadContent(m_data);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestContent::everyTextIsThere()
{
    struct Texts {
        const TextArray& array;
        int first, last, minLength, maxLength;
    };
    // Each entry gives the index range to check and length bounds in UTF-16 characters; for
    // example, point texts 1 to 6 must each be 430 to 3100 characters long.
    const Texts all[] = {{m_data.Podtochki, 1, 6, 430, 3100}, {m_data.Dopyln_M, 1, 9, 50, 13000},
                         {m_data.infoTexts, 1, 3, 50, 10000}, {m_data.Glos, 1, 28, 100, 4000}};
    for (const Texts& t : all) {
        for (int i = t.first; i <= t.last; ++i) {
            const QString text = t.array.text(i);
            // The failure message names only the index, so the array must be found from the loop's
            // current entry.
            QVERIFY2(text.size() >= t.minLength && text.size() <= t.maxLength, qPrintable(QString::number(i)));
            QVERIFY2(Windows1251::canEncode(text), qPrintable(Windows1251::unrepresentable(text)));
            // A text that holds a line feed must also hold at least one CR LF pair, since texts
            // are stored with CR LF line ends.
            QVERIFY(!text.contains(u'\n') || text.contains(QStringLiteral("\r\n")));
        }
    }
    // Material text 3 has a tighter range than the 50 to 13000 allowed for its array above.
    const int curriculum = m_data.Dopyln_M.text(3).size();
    QVERIFY2(curriculum >= 10000 && curriculum <= 12500, qPrintable(QString::number(curriculum)));
    // Each point text starts with its plan title; each definition with its term.
    for (int d = 1; d <= 6; ++d)
        QVERIFY(m_data.Podtochki.text(d).startsWith(m_data.Plan_Lekto(0).row(d).mid(4) + QStringLiteral("\r\n")));
    // Row 0 plus 28 terms gives 29 rows; row 0 is outside the terms file, which is why it is
    // skipped in the comparison with terms.txt.
    QCOMPARE(m_data.glos_All(0).count(), 29);
    const QStringList fixedTerms = {"аритметични операции", "аритметични функции", "логически операции", "присвояване",
                                    "релации между две променливи", "тип на променливи", "тригонометрични функции",
                                    "оператори", "циклични процеси", "коментар", "break", "continue"};
    for (int i = 1; i <= 12; ++i)
        QCOMPARE(m_data.glos_All(0).row(i), fixedTerms.at(i - 1));
    const QStringList functions = {"fscanf", "fprintf", "printf", "scanf", "ceil", "floor", "abs", "fabs", "div", "modf"};
    // Row i maps to functions.at(i - 18), so row 18 must be "fscanf" and row 27 must be "modf";
    // rows 13 to 17 and 28 are checked only by the loop below.
    for (int i = 18; i <= 27; ++i)
        QCOMPARE(m_data.glos_All(0).row(i), functions.at(i - 18));
    for (int i = 1; i <= 28; ++i) {
        const QString term = m_data.glos_All(0).row(i);
        QVERIFY(Windows1251::canEncode(term));
        // Definition i must open with term i, so reordering one list without the other fails here.
        QVERIFY2(m_data.Glos.text(i).startsWith(term), qPrintable(term));
    }
}

void TestContent::textsReadAsTheirAuthorsWroteThem()
{
    // The build stores each text in the program's own form; it must read back as its file says.
    const auto source = [](const QString& name) { return readContentText(QStringLiteral(LESSON_SOURCE_DIR "/content/") + name); };
    // Builds a zero-padded two-digit name; for example, ("points", 3) gives "points/03.txt".
    const auto numbered = [](const char* folder, int i) { return QString("%1/%2.txt").arg(folder).arg(i, 2, 10, QChar('0')); };
    struct Texts {
        const TextArray& array;
        const char* folder;
        int last;
    };
    const Texts all[] = {{m_data.Podtochki, "points", kPlanTexts}, {m_data.Dopyln_M, "material", kMaterialTexts},
                         {m_data.infoTexts, "authors", kAuthorTexts}, {m_data.Glos, "glossary", kTerms}};
    for (const Texts& t : all)
        for (int i = 1; i <= t.last; ++i)
            QCOMPARE(t.array.text(i), source(numbered(t.folder, i)));
    // The terms file is split on CR LF because readContentText has already turned every line end
    // into CR LF.
    QCOMPARE(m_data.glos_All(0).rows().mid(1), source("glossary/terms.txt").split("\r\n"));
    for (int n = 1; n <= kLessonTasks; ++n) {
        TaskSource task;
        QString error;
        QVERIFY2(parseTaskSource(source(numbered("tasks", n)), &task, &error), qPrintable(error));
        const TextList& rows = m_data.Uslowie_L(n);
        // Row 0 holds the hint in plain form; the condition and solution rows below it are
        // scrambled.
        QCOMPARE(rows.row(0), task.hint);
        QStringList condition = task.condition;
        // The stored condition fills a fixed number of rows, so the parsed condition is padded
        // with empty rows before the solution rows are appended.
        while (condition.size() < kConditionRows)
            condition << QString();
        QStringList stored;
        for (int r = kFirstConditionRow; r < rows.count(); ++r)
            stored << scrambling::unscramble(rows.row(r));
        QCOMPARE(stored, condition + task.solution);
    }
}

void TestContent::tasksHaveTheirRows()
{
    for (int n = 1; n <= kLessonTasks; ++n) {
        const TextList& task = m_data.Uslowie_L(n);
        // There must be at least one row at or after kFirstSolutionRow, which the #include check
        // below reads.
        QVERIFY2(task.count() > kFirstSolutionRow, qPrintable(QString::number(n)));
        QVERIFY(!task.row(0).isEmpty());
        // Row 1 must unscramble to exactly the plain hint held in row 0.
        QCOMPARE(scrambling::unscramble(task.row(1)), task.row(0));
        QStringList condition;
        for (int r = kFirstConditionRow; r < kFirstSolutionRow; ++r)
            condition << scrambling::unscramble(task.row(r));
        const QString plain = condition.join(u'\n');
        QVERIFY2(plain.contains(QStringLiteral("Пример:")) && plain.contains(QStringLiteral("Изход")), qPrintable(plain));
        QVERIFY(scrambling::unscramble(task.row(kFirstSolutionRow)).startsWith(QStringLiteral("#include")));
    }
    QCOMPARE(m_data.Uslowie_L(1).count(), 39); // task 1's model program is rows 11..38
    // One past the last task yields an empty row list rather than a failure.
    QCOMPARE(m_data.Uslowie_L(kLessonTasks + 1).count(), 0);
}

void TestContent::everyTaskHasItsTableRows()
{
    // A task added to content/tasks needs its label, level, kind and pictures, or the lists of
    // "Ниво/Вид на задачи" and the settings window show it wrong or not at all.
    QCOMPARE(QDir(QStringLiteral(LESSON_SOURCE_DIR "/content/tasks")).entryList({QStringLiteral("*.txt")}).size(),
             kLessonTasks);
    // Each of these tables has row 0 plus one row per task, so a new task file without its table
    // rows fails here.
    QCOMPARE(m_data.Uslowie_L(0).count(), kLessonTasks + 1);
    QCOMPARE(m_data.Wremena(4).count(), kLessonTasks + 1);
    QCOMPARE(m_data.Wremena(6).count(), kLessonTasks + 1);
    for (int n = 1; n <= kLessonTasks; ++n) {
        const QString task = QStringLiteral("task %1").arg(n);
        // The label, after trimming, must be the task number with two digits; for example, task 7
        // needs "07".
        QCOMPARE(m_data.Uslowie_L(0).row(n).trimmed(), QStringLiteral("%1").arg(n, 2, 10, QChar('0')));
        // The level row is compared untrimmed, so " 2" would fail.
        QVERIFY2(QStringList({"1", "2", "3"}).contains(m_data.Wremena(4).row(n)), qPrintable(task));
        QVERIFY2(!m_data.Wremena(6).row(n).trimmed().isEmpty(), qPrintable(task));
        // A condition that sends the student to a drawing has one, beside the condition and the solution.
        QStringList condition;
        for (int r = kFirstConditionRow; r < kFirstSolutionRow; ++r)
            condition << scrambling::unscramble(m_data.Uslowie_L(n).row(r));
        // Conditions that mention "вижте" need both picture numbers; toInt gives 0 for a blank or
        // non-numeric row, which fails the check.
        if (condition.join(u' ').contains(QStringLiteral("вижте"))) {
            QVERIFY2(m_data.Spi_GR(1).row(n).toInt() > 0, qPrintable(task));
            QVERIFY2(m_data.Spi_GR(2).row(n).toInt() > 0, qPrintable(task));
        }
    }
}

// The tests' answers are checked against the model solutions by content_programs; here, that
// the program carries every task's tests and reads them.
void TestContent::everyTaskHasItsTests()
{
    for (int n = 1; n <= kLessonTasks; ++n) {
        QString error;
        const QList<TaskTest> tests = taskTests(n, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The first is the example of the condition.
        QStringList condition;
        for (int r = kFirstConditionRow; r < kFirstSolutionRow; ++r)
            condition << scrambling::unscramble(m_data.Uslowie_L(n).row(r));
        // This takes the first condition row that begins with "Пример:"; value(0) gives an empty
        // string when there is none.
        const QString example = condition.filter(QRegularExpression(QStringLiteral("^Пример:"))).value(0);
        // std::size counts the terminating null, so subtracting 1 leaves the 7 characters of the
        // label; for example, "Пример: 3 4" becomes "3 4".
        QCOMPARE(tests.first().input, example.mid(int(std::size(u"Пример:")) - 1).trimmed());
    }
    QString error;
    QVERIFY(taskTests(kLessonTasks + 1, &error).isEmpty());
    // The error message for a missing tests file ends with its path and ": missing".
    QVERIFY(error.endsWith(QStringLiteral("/tests/27.txt: missing")));
}

void TestContent::picturesFitTheirDisplaySizes()
{
    QList<Picture> pictures;
    for (int p = 1; p <= kPictures; ++p)
        pictures << m_data.Grafika_G.picture(p);
    pictures << m_data.Grafika_W.picture(2);
    for (const Picture& picture : std::as_const(pictures)) {
        // The format is taken from the file's contents rather than its suffix, so a renamed PNG
        // fails here.
        const QByteArray format = QImageReader::imageFormat(picture.source);
        QVERIFY2(format == "jpeg" || format == "gif", qPrintable(picture.source + ": " + format));
        QImageReader reader(picture.source);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(picture.source + ": " + reader.errorString()));
        // One pixel is taken as 15 twips; for example, a 200-pixel-wide image needs a display
        // width above 3000 twips.
        QVERIFY2(image.width() * 15 < picture.widthTwips && image.height() * 15 < picture.heightTwips,
                 qPrintable(picture.source));
    }
}

void TestContent::solutionsAreNotReadableInTheProgram()
{
    // Lines that the lesson shows openly elsewhere (an #include, a point's example) prove nothing.
    QString openText;
    // These are the texts the lesson shows openly; a solution line that also appears in them is
    // not searched for.
    for (int i = 1; i <= 28; ++i)
        openText += m_data.Glos.text(i) + m_data.Podtochki.text(i) + m_data.Dopyln_M.text(i) + m_data.infoTexts.text(i);
    // The plain solution lines of every task, long enough to be telling.
    QList<QByteArray> needles;
    QDirIterator tasks(QStringLiteral(LESSON_SOURCE_DIR "/content/tasks"), {QStringLiteral("*.txt")});
    while (tasks.hasNext()) {
        TaskSource task;
        QString error;
        QVERIFY(parseTaskSource(readContentText(tasks.next()), &task, &error));
        for (const QString& line : std::as_const(task.solution)) {
            // Trimmed lines shorter than 16 characters are too common to show that a solution
            // leaked.
            if (line.trimmed().size() >= 16 && !openText.contains(line.trimmed())) {
                needles << line.trimmed().toUtf8();
                // Each line is searched as both UTF-8 and Windows-1251 bytes, since either
                // encoding could hold it.
                needles << Windows1251::encode(line.trimmed());
            }
        }
    }
    // Two needles per line; this count ensures the search below is not run over an almost empty
    // list.
    QVERIFY(needles.size() > 200);
    QFile program(QStringLiteral(LESSON_PLAYER));
    // The built program's binary is read whole; the test cannot pass before a build.
    QVERIFY2(program.open(QIODevice::ReadOnly), "build the program first");
    const QByteArray bytes = program.readAll();
    for (const QByteArray& needle : std::as_const(needles))
        QVERIFY2(!bytes.contains(needle), needle.constData());
    // Resources may be stored compressed: look into each embedded file as the program reads it.
    QDirIterator embedded(kContentRoot, QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (embedded.hasNext()) {
        QFile file(embedded.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        ++files;
        for (const QByteArray& needle : std::as_const(needles))
            QVERIFY2(!content.contains(needle), qPrintable(file.fileName() + ": " + needle));
    }
    // More than 60 embedded files shows that the resource tree was actually found and walked.
    QVERIFY(files > 60);
}

void TestContent::lineEndsBecomeCrLf_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("LF, last one dropped") << QByteArray("a\nb\n") << QString("a\r\nb");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QString("a\r\nb");
    QTest::newRow("mixed, no last line end") << QByteArray("a\r\n\nb") << QString("a\r\n\r\nb");
    QTest::newRow("only the last blank line dropped") << QByteArray("a\n\n") << QString("a\r\n");
    // A lone CR is kept as it is; of "\r\r\n" at the end, only the final CR LF is dropped, which
    // leaves "a\rb\r".
    QTest::newRow("a lone CR stays") << QByteArray("a\rb\r\r\n") << QString("a\rb\r");
    QTest::newRow("Cyrillic") << QByteArray("Урок\n") << QString("Урок");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestContent::lineEndsBecomeCrLf()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, text);
    // The temporary folder and the file in it are removed when the function returns.
    QTemporaryDir dir;
    QFile out(dir.filePath("t.txt"));
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();
    bool ok = false;
    QCOMPARE(readContentText(out.fileName(), &ok), text);
    QVERIFY(ok);
    // The same call on a file that does not exist must report failure through ok.
    readContentText(dir.filePath("missing.txt"), &ok);
    QVERIFY(!ok);
}

QTEST_MAIN(TestContent)
#include "test_content.moc"
