// The rules of the lesson data without a window: numbers, tables, sorting, the code page.
#include "files/SaveFile.h"
#include "lesson/CodePage.h"
#include "lesson/Collation.h"
#include "lesson/ContentLoader.h"
#include "lesson/LessonData.h"
#include "lesson/Numbers.h"
#include "lesson/Switches.h"
#include "lesson/TaskSource.h"
#include "lesson/TaskTests.h"

#include "FileFaults.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QtTest>

#include <cerrno>
#include <clocale>

using namespace lesson;

// Runs without an application object, so nothing here may need a GUI or an event loop.
class TestLessonCore : public QObject {
    Q_OBJECT

private slots:
    void readsNumbers_data();
    void readsNumbers();
    void roundsAndTruncates();
    void writesNumberForms_data();
    void writesNumberForms();
    void tablesReadEmptyBeyondTheirEnd();
    void textIsTakenFromItsSourceWhenFirstRead();
    void sortedListIgnoresTheLocale_data();
    void sortedListIgnoresTheLocale();
    void sortedFillKeepsTheRowByRowOrder();
    void codePageRoundTripsEveryByte();
    void codePageReportsWhatItCannotHold();
    void codePageComposesAndCountsCharacters_data();
    void codePageComposesAndCountsCharacters();
    void saveFailuresToldInBulgarian();
    void startRowsOfTheTables();
    void settingSwitches_data();
    void settingSwitches();
    void readsTaskTests();
    void refusesMalformedTaskTests_data();
    void refusesMalformedTaskTests();
};

// The rows pin the reading rule. Leading blanks are skipped, then one optional sign, digits with
// at most one point and an optional exponent, and reading stops at the first other character.
// Nothing readable gives 0. For example, "1.2.3" reads 1.2 and "15,5" reads 15.
void TestLessonCore::readsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "12" << 12.0;
    QTest::newRow("leading blanks") << "   7" << 7.0;
    QTest::newRow("short form") << " .96" << 0.96;
    QTest::newRow("negative") << "-2.5" << -2.5;
    QTest::newRow("plus sign") << "+3" << 3.0;
    QTest::newRow("comma is no separator") << "15,5" << 15.0;
    QTest::newRow("point") << "15.5" << 15.5;
    QTest::newRow("exponent") << "1.5E3" << 1500.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    // An E with no digits after it is dropped rather than refused: "4e" reads 4.
    QTest::newRow("exponent without digits") << "4e" << 4.0;
    QTest::newRow("stops at a letter") << "12abc" << 12.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("blank inside stops") << "1 2" << 1.0;
    QTest::newRow("date") << "2009/10/28" << 2009.0;
}

void TestLessonCore::readsNumbers()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(readNumber(text), value);
}

void TestLessonCore::roundsAndTruncates()
{
    struct Case {
        double value;
        std::int64_t rounded, whole;
    };
    // roundHalfEven sends ties to the even neighbour (15.5→16, 16.5→16, -2.5→-2, -0.5→0).
    // wholePart floors towards minus infinity (-2.5→-3, -0.5→-1) rather than towards zero.
    const Case cases[] = {{15.5, 16, 15}, {16.5, 16, 16}, {-2.5, -2, -3}, {2.4999, 2, 2}, {-0.5, 0, -1}, {0.96, 1, 0}};
    for (const Case& c : cases) {
        QCOMPARE(roundHalfEven(c.value), c.rounded);
        QCOMPARE(wholePart(c.value), c.whole);
    }
    // The remainder takes the dividend's sign: -13 by 10 leaves -3, not 7.
    QCOMPARE(truncatingRemainder(-3, 2), std::int64_t(-1));
    QCOMPARE(truncatingRemainder(-13, 10), std::int64_t(-3));
    QCOMPARE(truncatingRemainder(5, 2), std::int64_t(1));
    // Out-of-range values saturate rather than wrap: 40000 gives 32767, and 1e300 gives the
    // largest int64.
    QCOMPARE(toInt16(40000), std::int16_t(32767));
    QCOMPARE(roundHalfEven(1e300), std::numeric_limits<std::int64_t>::max());
}

void TestLessonCore::writesNumberForms_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("shortForm");
    QTest::addColumn<QString>("plain");
    // shortForm puts a blank where a positive sign would go and drops the 0 before the point
    // (0.96→" .96", -0.5→"-.5"). It keeps up to 15 significant digits, as 1/3 shows. An empty
    // plain means the row has no whole value to check.
    QTest::newRow("0.96") << 0.96 << " .96" << "";
    QTest::newRow("1") << 1.0 << " 1" << "1";
    QTest::newRow("1.05") << 1.05 << " 1.05" << "";
    QTest::newRow("-2.5") << -2.5 << "-2.5" << "";
    QTest::newRow("-0.5") << -0.5 << "-.5" << "";
    QTest::newRow("0") << 0.0 << " 0" << "0";
    QTest::newRow("96") << 96.0 << " 96" << "96";
    QTest::newRow("-1") << -1.0 << "-1" << "-1";
    QTest::newRow("15 digits") << 1.0 / 3 << " .333333333333333" << "";
    QTest::newRow("date as number") << 20091028.0 << " 20091028" << "20091028";
}

void TestLessonCore::writesNumberForms()
{
    QFETCH(double, value);
    QFETCH(QString, shortForm);
    QFETCH(QString, plain);
    QCOMPARE(shortNumber(value), shortForm);
    if (!plain.isEmpty())
        QCOMPARE(plainInteger(std::int64_t(value)), plain);
}

void TestLessonCore::tablesReadEmptyBeyondTheirEnd()
{
    LessonData data;
    // Indices 36 and 99 both read as empty, and appending through 99 is lost: an out-of-range
    // table does not grow.
    QCOMPARE(data.Uslowie_L(36).count(), 0);
    QCOMPARE(data.Uslowie_L(99).row(0), QString());
    data.Uslowie_L(99).append("dropped");
    QCOMPARE(data.Uslowie_L(99).count(), 0);
    // Rows past the end and negative rows read as empty text rather than failing.
    QCOMPARE(data.Wremena(2).row(24), QString());
    QCOMPARE(data.Wremena(2).row(-1), QString());
    QCOMPARE(data.Podtochki.text(24), QString());
    QVERIFY(data.Grafika_G.picture(19).isEmpty());

    TextList list;
    // setRow past the end fills in empty rows: setting row 3 makes the count 4.
    list.setRow(3, "x");
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.row(0), QString());
    list.removeLast();
    list.removeLast();
    QCOMPARE(list.count(), 2);
    list.clear();
    // removeLast on an empty list leaves it empty.
    list.removeLast();
    QCOMPARE(list.count(), 0);
}

void TestLessonCore::textIsTakenFromItsSourceWhenFirstRead()
{
    // Covers instances 0 to 3; instance 4 is outside the array and reads empty without asking the
    // source.
    TextArray texts(0, 3);
    QList<int> asked;
    // The source is asked only on the first read of an unset instance, and its answer is kept.
    // Instance 1 is asked once despite two reads, 2 never because setText filled it, and 0 second,
    // giving {1, 0}.
    texts.setSource([&asked](int instance) {
        asked << instance;
        return QString::number(asked.size()); // a new text at every call
    });
    texts.setText(2, "set");
    QCOMPARE(texts.text(1), QString("1"));
    QCOMPARE(texts.text(1), QString("1"));
    QCOMPARE(texts.text(2), QString("set"));
    QCOMPARE(texts.text(4), QString());
    QCOMPARE(texts.text(0), QString("2"));
    QCOMPARE(asked, QList<int>({1, 0}));
}

void TestLessonCore::sortedListIgnoresTheLocale_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("C") << QByteArray("C");
    QTest::newRow("bg_BG.UTF-8") << QByteArray("bg_BG.UTF-8");
}

void TestLessonCore::sortedListIgnoresTheLocale()
{
    QFETCH(QByteArray, locale);
    // Sets the C library's locale. The same order expected under C and under bg_BG shows the
    // sorting does not depend on it.
    std::setlocale(LC_ALL, locale.constData());
    LessonData data;
    TextList& plan = data.List_Ur(2);
    for (const char* row : {"006 3в) abs", "002 2. Особености", "010 б", "001 1. Макро", "Пример", "пример", "abc", "ABD"})
        plan.append(QString::fromUtf8(row));
    // Row 0 already exists in List_Ur(2) and starts with 21 blanks, so it sorts before every
    // appended row.
    const QStringList expected = {QString(21, u' ') + "Оборотен за план на урока - да са подредени",
                                  "001 1. Макро", "002 2. Особености", "006 3в) abs", "010 б", "abc", "ABD",
                                  "Пример", "пример"};
    QCOMPARE(plan.rows(), expected);
    // Latin before Cyrillic, case-insensitive, blanks before digits.
    QVERIFY(compareText("z", "а") < 0);
    QVERIFY(compareText("Б", "а") > 0);
    // Digits compare character by character, not as numbers: "10" sorts before "2".
    QVERIFY(compareText("Сложност 1 за задача 10", "Сложност 1 за задача 2") < 0);
    QVERIFY(compareText(" 9", "0") < 0);
    std::setlocale(LC_ALL, "C");
}

// Many rows at once land where one at a time would put them, equal rows (here differing only in
// case) in arrival order after the rows already there, and the list tells one change.
void TestLessonCore::sortedFillKeepsTheRowByRowOrder()
{
    const QStringList already{"б", "а", "в 1"};
    const QStringList arriving{"Б", "в 2", "А", "а", "", "б", "В 1"};
    // true makes a list keep itself sorted on every append; the default list at the end keeps
    // arrival order, as "в" before "а" shows.
    TextList oneByOne(true), together(true);
    for (const QString& r : already) {
        oneByOne.append(r);
        together.append(r);
    }
    for (const QString& r : arriving)
        oneByOne.append(r);
    int told = 0;
    // Appending seven rows at once must notify the observer once, not seven times.
    together.setObserver([&] { ++told; });
    together.append(arriving);
    QCOMPARE(together.rows(), oneByOne.rows());
    QCOMPARE(together.rows(), (QStringList{"", "а", "А", "а", "б", "Б", "б", "в 1", "В 1", "в 2"}));
    QCOMPARE(told, 1);

    TextList plain;
    plain.append(QStringList{"в", "а"});
    QCOMPARE(plain.rows(), (QStringList{"в", "а"}));
}

void TestLessonCore::codePageRoundTripsEveryByte()
{
    QByteArray all(256, '\0');
    for (int b = 0; b < 256; ++b)
        all[b] = char(b);
    // Every byte maps to one character and back, so a file read and saved unchanged keeps its
    // bytes.
    const QString text = Windows1251::decode(all);
    QCOMPARE(text.size(), 256);
    QCOMPARE(Windows1251::encode(text), all);
    // The program's own table against the system's, where Qt has one (ICU).
    QStringDecoder system("windows-1251");
    // Without ICU, Qt has no windows-1251 decoder, and this comparison is skipped.
    if (system.isValid())
        QCOMPARE(text, system.decode(all));
    QCOMPARE(Windows1251::encode(QStringLiteral("Задача 7")), QByteArray("\xc7\xe0\xe4\xe0\xf7\xe0 7"));
}

void TestLessonCore::codePageReportsWhatItCannotHold()
{
    // Typographic quotes, the en dash, the number sign and the ellipsis are in the code page; ≤ is
    // not.
    QVERIFY(Windows1251::canEncode(QStringLiteral("„Светът“ – № 5 …")));
    QVERIFY(!Windows1251::canEncode(QStringLiteral("a ≤ b")));
    // Each character that cannot be encoded is reported once, in the order first seen: two ≤ give
    // one.
    QCOMPARE(Windows1251::unrepresentable(QStringLiteral("ѝ и ≤ ≤")), QStringLiteral("ѝ≤"));
}

void TestLessonCore::codePageComposesAndCountsCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("unrepresentable");
    // A base letter followed by a combining mark is composed first where the code page holds the
    // composed letter, so each such pair encodes as one byte.
    QTest::newRow("и and a combining breve") << QStringLiteral("и\u0306 и") << QByteArray("\xe9 \xe8") << QString();
    QTest::newRow("е and a combining diaeresis") << QStringLiteral("е\u0308") << QByteArray("\xb8") << QString();
    // Each character that cannot be encoded becomes one '?' and is reported whole: a with an acute
    // accent gives one '?' and is reported as á, and an emoji, though two UTF-16 units, also gives
    // one '?'.
    QTest::newRow("a and a combining acute") << QStringLiteral("a\u0301b") << QByteArray("?b") << QStringLiteral("á");
    QTest::newRow("an emoji") << QStringLiteral("a😀b") << QByteArray("a?b") << QStringLiteral("😀");
    QTest::newRow("emoji twice, a sign between") << QStringLiteral("😀≠😀") << QByteArray("???")
                                                 << QStringLiteral("😀≠");
    // A combining mark after an emoji does not join it: the pair gives two '?', and both are
    // reported.
    QTest::newRow("a breve after an emoji") << QStringLiteral("😀\u0306") << QByteArray("??")
                                            << QStringLiteral("😀\u0306");
}

void TestLessonCore::codePageComposesAndCountsCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, unrepresentable);
    QCOMPARE(Windows1251::encode(text), bytes);
    QCOMPARE(Windows1251::unrepresentable(text), unrepresentable);
    QCOMPARE(Windows1251::canEncode(text), unrepresentable.isEmpty());
}

// Every reason the system can give is told in Bulgarian words, never in the system's English
// and never as an unknown error.
void TestLessonCore::saveFailuresToldInBulgarian()
{
    // Covers error numbers 1 to 133. Each reason must be non-empty, must not contain the word
    // marking an unknown error, and may hold only lowercase Cyrillic letters, so it has no English
    // and no capital letters.
    for (int error = 1; error < 134; ++error) {
        const QString reason = saveFailureReason(error);
        QVERIFY(!reason.isEmpty());
        QVERIFY(!reason.contains(QStringLiteral("Неизвестна")));
        for (QChar c : reason)
            QVERIFY2(!c.isLetter() || (c >= u'а' && c <= u'я'), qPrintable(QString::number(error) + ": " + reason));
    }
    QCOMPARE(saveFailureReason(kDiskFullError), QStringLiteral("на диска няма свободно място"));
}

// What the windows rely on in the tables before any content or configuration arrives: the
// rows agree with each other and with the stored task layout, rather than each being copied here.
void TestLessonCore::startRowsOfTheTables()
{
    const LessonData data;

    // Every task row points at the layout the build stores tasks in.
    for (int n = 1; n <= 39; ++n) {
        // Task rows 1 to 39 of Redowe_L(1) and (2) hold the first condition row and the first
        // solution row as numbers.
        QCOMPARE(readNumber(data.Redowe_L(1).row(n)), double(kFirstConditionRow));
        QCOMPARE(readNumber(data.Redowe_L(2).row(n)), double(kFirstSolutionRow));
    }

    // Each plan point "NNN title" has its viewing time and its picture row.
    const TextList& plan = data.Plan_Lekto(0);
    // Row 0 is not a point, so the points are rows 1 to count−1.
    const int points = plan.count() - 1;
    QVERIFY(points > 0);
    for (int d = 1; d <= points; ++d) {
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{3} \\S")).match(plan.row(d)).hasMatch(), qPrintable(plan.row(d)));
        QVERIFY(readNumber(data.Wremena(2).row(d)) > 0);
        // Spi_GR(3) must reach past each point's row, so every point has a picture row.
        QVERIFY(d < data.Spi_GR(3).count());
    }

    // Every picture number names one of the lesson's pictures, 0 being none; row 0 of the
    // solution pictures is the lesson's identifier instead.
    for (int list = 0; list <= 3; ++list) {
        // List 2 starts at row 1 because its row 0 holds the identifier instead of a picture
        // number.
        for (int r = list == 2 ? 1 : 0; r < data.Spi_GR(list).count(); ++r) {
            const double p = readNumber(data.Spi_GR(list).row(r));
            // p == int(p) rejects fractional picture numbers.
            QVERIFY2(p >= 0 && p <= kPictures && p == int(p), qPrintable(QStringLiteral("Spi_GR(%1) row %2").arg(list).arg(r)));
        }
    }

    // The tasks offered and their difficulties and kinds.
    QCOMPARE(readNumber(data.Uslowie_L(0).row(0)), 15.0);
    // Row 0 reads 15, and rows 1 to 26 number the tasks in order. Each task has a difficulty from
    // 1 to 3 in Wremena(4) and a non-blank kind in Wremena(6).
    QCOMPARE(data.Uslowie_L(0).count(), 27);
    for (int n = 1; n <= 26; ++n) {
        QCOMPARE(readNumber(data.Uslowie_L(0).row(n)), double(n));
        const double difficulty = readNumber(data.Wremena(4).row(n));
        QVERIFY(difficulty >= 1 && difficulty <= 3);
        QVERIFY(!data.Wremena(6).row(n).trimmed().isEmpty());
    }

    // Each colour of the appearance table is the sum of its red, green and blue rows.
    for (int colour : {3, 7, 11, 15}) {
        const TextList& look = data.List_Un(2);
        // Packs the colour as red + 256·green + 65536·blue; for example, red 255, green 0 and blue
        // 0 must give 255.
        const double parts = readNumber(look.row(colour + 1)) + 256 * readNumber(look.row(colour + 2)) +
                             65536 * readNumber(look.row(colour + 3));
        QCOMPARE(readNumber(look.row(colour)), parts);
    }

    // The built-in switches: everything closed but the ones the lesson cannot do without.
    for (int row = 1; row <= 39; ++row) {
        // Rows 27, 28 and 33 to 38 are 1, and every other row from 1 to 39 is 0. The tasks'
        // switches are 0 over the whole range 0 to 40.
        const bool on = row == 27 || row == 28 || (row >= 33 && row <= 38);
        QCOMPARE(data.lessonSwitches().value(Switch(row)), on ? 1 : 0);
    }
    for (int row = 0; row <= 40; ++row)
        QCOMPARE(data.tasksSwitches().value(Switch(row)), 0);
}

void TestLessonCore::settingSwitches_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("value");
    // A switch's value is the number read from the start of its row, so "1 whatever" gives 1 and
    // "7" gives 7. Anything not positive, -1, blank and a letter included, counts as 0 and as off.
    QTest::newRow("on") << "1" << 1;
    QTest::newRow("on with more") << "1 whatever" << 1;
    QTest::newRow("off") << "0" << 0;
    QTest::newRow("minus one") << "-1" << 0;
    QTest::newRow("blank") << " " << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letter") << "n" << 0;
    QTest::newRow("digit") << "7" << 7;
}

void TestLessonCore::settingSwitches()
{
    QFETCH(QString, row);
    QFETCH(int, value);
    TextList settings;
    settings.setRow(int(Switch::Hints), row);
    QCOMPARE(Switches(settings).value(Switch::Hints), value);
    QCOMPARE(Switches(settings).on(Switch::Hints), value > 0);
}

QTEST_APPLESS_MAIN(TestLessonCore)
#include "test_lesson_core.moc"

void TestLessonCore::readsTaskTests()
{
    // Blank lines and '#' lines are skipped anywhere, even between a test's input and its output,
    // as "#3" before "4" shows. Input and output lose surrounding blanks and the CR of CRLF, and
    // several output lines are joined with newlines.
    const QByteArray file = "# task 7\n"
                            "> 6 10 8\n"
                            "7.50 8\n"
                            "\n"
                            "# both ends\r\n"
                            ">  1 1 1 \r\n"
                            "1.00 1 \r\n"
                            "second line\r\n"
                            "> 2\n"
                            "#3\n"
                            "4";
    // Preset so the check can show that a successful parse clears it.
    QString error = QStringLiteral("left from before");
    const QList<TaskTest> tests = parseTaskTests(file, &error);
    QCOMPARE(error, QString());
    const QList<TaskTest> expected{{QStringLiteral("6 10 8"), QStringLiteral("7.50 8")},
                                   {QStringLiteral("1 1 1"), QStringLiteral("1.00 1\nsecond line")},
                                   {QStringLiteral("2"), QStringLiteral("4")}};
    QCOMPARE(tests, expected);
    QVERIFY(parseTaskTests("# only a comment\n\n", &error).isEmpty());
    QCOMPARE(error, QString());
}

void TestLessonCore::refusesMalformedTaskTests_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    // Errors name the 1-based line where the file goes wrong, except for a missing last output,
    // which is found only at the end of the file, and a bad encoding.
    QTest::newRow("output first") << QByteArray("# x\n7.50 8\n> 6 10 8\n7.50 8\n") << "line 2: output before the first \"> \" input line";
    QTest::newRow("no blank after >") << QByteArray("> 1\n1\n>2\n2\n") << "line 3: an input line is \"> \" and the input";
    // An input made only of blanks is refused in the same way as a missing blank after '>'.
    QTest::newRow("empty input") << QByteArray("> 1\n1\n> \t\n2\n") << "line 3: an input line is \"> \" and the input";
    QTest::newRow("test without output") << QByteArray("> 1\n\n# none\n> 2\n2\n") << "line 4: the test before has no expected output";
    QTest::newRow("last without output") << QByteArray("> 1\n1\n> 2\n\n") << "the last test has no expected output";
    QTest::newRow("not UTF-8") << QByteArray("> 1\n\xff\xfe\n") << "not UTF-8";
}

void TestLessonCore::refusesMalformedTaskTests()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QString why;
    // A malformed file yields no tests at all, not even those before the faulty line.
    QVERIFY(parseTaskTests(file, &why).isEmpty());
    QCOMPARE(why, error);
}
