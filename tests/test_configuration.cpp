// The lesson configuration file: the reader over the built-in tables, and the writer tool's
// description form.
#include "FileBytes.h"
#include "BulgarianText.h"
#include "FileFaults.h"
#include "fuzz/RecordingHost.h"
#include "lesson/CodePage.h"
#include "lesson/ConfigDescription.h"
#include "lesson/Configuration.h"
#include "lesson/ContentLoader.h"
#include "lesson/LessonData.h"
#include "lesson/Numbers.h"
#include "lesson/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>

#include <csignal>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#endif

using namespace lesson;

namespace {

using fuzzing::RecordingHost;

// Builds a configuration file byte by byte, independently of the reader's own record type:
// little-endian numbers and the text key written out here.
class LcfBuilder {
public:
    // Starts from lcf::kFileSize zero bytes in records of 100 bytes. Record 4 holds the identifier
    // "LINPROG", record 1's count is the tasks kept (24) and record 2's count is the tasks offered
    // (15), as in kMinimalDescription.
    LcfBuilder() : m_bytes(lcf::kFileSize, '\0') { text(4, "LINPROG").count(1, 24).count(2, 15); }

    // Value i of a record is a 16-bit little-endian number at offset 2 × i, so values 0 to 39 fill
    // the record's bytes 0 to 79.
    LcfBuilder& value(int record, int i, int v) { return put(start(record) + 2 * i, v, 2); }
    // Sets all 40 values of the record to v.
    LcfBuilder& values(int record, int v)
    {
        for (int i = 0; i < 40; ++i)
            value(record, i, v);
        return *this;
    }
    // A record's count is a 32-bit little-endian number at offset 80 to 83.
    LcfBuilder& count(int record, qint32 c) { return put(start(record) + 80, c, 4); }
    // A text of Latin letters (their Windows-1251 codes are their ASCII codes).
    LcfBuilder& text(int record, const QByteArray& plain)
    {
        // The length byte sits at offset 84 and the characters follow from offset 85. Character i,
        // counted from 1, is XORed with (i + kTextKeyAddend) % kTextKeyModulus.
        lengthByte(record, int(plain.size()));
        for (int i = 1; i <= plain.size(); ++i)
            m_bytes[start(record) + 84 + i] =
                char(quint8(plain.at(i - 1)) ^ ((i + lcf::kTextKeyAddend) % lcf::kTextKeyModulus));
        return *this;
    }
    LcfBuilder& lengthByte(int record, int n)
    {
        // Writes only the length byte, so a test can claim a length that the text bytes do not
        // match.
        m_bytes[start(record) + 84] = char(n);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    // Records are numbered from 1, so record 4 starts at byte 300.
    static int start(int record) { return (record - 1) * 100; }
    LcfBuilder& put(int at, qint64 v, int size)
    {
        // Lowest byte first; for example, -13 over two bytes gives 0xF3 then 0xFF.
        for (int k = 0; k < size; ++k)
            m_bytes[at + k] = char((quint64(v) >> (8 * k)) & 0xff);
        return *this;
    }
    QByteArray m_bytes;
};

// Every value set to something no built-in row holds, so that a wrongly applied file shows.
LcfBuilder soundFile()
{
    // Switches 1, difficulty 5, hint time 7, allowance 9, viewing factor 100, version 250 and
    // edition 1234. The tests below show record 2 as the difficulty (Wremena(4)), record 3 as the
    // hint time (Wremena(0)), record 4 as the allowance (Wremena(1)) and record 5 as the viewing
    // factor.
    return LcfBuilder().values(1, 1).values(2, 5).values(3, 7).values(4, 9).values(5, 100).count(3, 250).count(4, 1234);
}

// Every table the reader may write.
QList<QStringList> snapshot(LessonData& d)
{
    // A rejected file must leave every one of these tables equal to a fresh LessonData's.
    return {d.lessonSettings.rows(), d.List_Un(4).rows(), d.List_Un(1).rows(), d.Uslowie_L(0).rows(),
            d.Wremena(0).rows(),     d.Wremena(1).rows(), d.Wremena(2).rows(), d.Wremena(4).rows(),
            d.List_Ur(3).rows()};
}

// Joins the lines with LF and ends the text with one more LF.
QByteArray describe(const QStringList& lines) { return (lines.join(u'\n') + u'\n').toUtf8(); }

const QStringList kMinimalDescription = {"identifier = LINPROG", "version = 100", "edition = 20261213",
                                         "tasks_kept = 24", "tasks_offered = 15"};

// Parse errors only produce a warning, and the partly filled description is still returned; the
// comparisons that follow show any difference.
ConfigDescription parsed(const QByteArray& text)
{
    ConfigDescription d;
    QList<DescriptionError> errors;
    if (!parseConfigDescription(text, &d, &errors))
        qWarning() << "unexpected description errors:" << errors.size() << errors.value(0).line << errors.value(0).message;
    return d;
}

QString sourcePath(const QString& relative) { return QStringLiteral(LESSON_SOURCE_DIR "/") + relative; }

// The section of docs/configuration.md under heading, up to the next heading of its level or
// above; empty when the document or the heading is not there.
QString configurationDocSection(const QString& heading)
{
    QFile doc(sourcePath("docs/configuration.md"));
    if (!doc.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(doc.readAll());
    const qsizetype start = text.indexOf(heading);
    if (start < 0)
        return QString();
    static const QRegularExpression nextHeading(QStringLiteral("\n#{2,3} "));
    // When no later heading follows, indexOf gives -1, the length comes out negative, and mid
    // takes the rest of the text.
    return text.mid(start, text.indexOf(nextHeading, start + 1) - start);
}

// QLocale::system() is read once per process; a locale is therefore tried in a child process
// of this test, started with LC_ALL set. It loads the file in the given folder over two plan
// texts of 135 and 200 characters and prints the two viewing-time rows.
int viewingTimesChild(const char* directory)
{
    // With factors 10 and 50 from the parent, the rows come out 15.5 and 102. All the rows in
    // these tests fit characters × factor / 100 + 2: 135 × 10 / 100 + 2 = 15.5 and 200 × 50 / 100
    // + 2 = 102.
    LessonData data;
    data.Podtochki.setText(1, QString(135, u'а'));
    data.Podtochki.setText(2, QString(200, u'б'));
    RecordingHost host;
    Load_Configuration(data, host, QString::fromLocal8Bit(directory));
    const QByteArray out = (data.Wremena(2).row(1) + u'\n' + data.Wremena(2).row(2) + u'\n').toUtf8();
    std::fwrite(out.constData(), 1, std::size_t(out.size()), stdout);
    // Any message means the file was not taken, and the exit code 1 shows this to the parent.
    return host.messages.isEmpty() ? 0 : 1;
}

#ifndef Q_OS_WIN
// A start-up's reading while the file is swapped, again and again, for a FIFO of the same name
// (each swap one rename, so the name always holds one or the other). Prints how many reads
// found the file, message 1 and message 3.
int swappedReadsChild(const char* directory, int reads)
{
    const QDir dir(QString::fromLocal8Bit(directory));
    const QByteArray name = QFile::encodeName(dir.filePath("LINPROG.LCF"));
    const QByteArray fileCopy = QFile::encodeName(dir.filePath("file"));
    const QByteArray fifoCopy = QFile::encodeName(dir.filePath("fifo"));
    const QByteArray bytes = soundFile().bytes();
    writeFileBytes(QFile::decodeName(name), bytes);
    // The atomic flag stops the swapping thread once the reads are done; join waits for its last
    // loop to finish.
    std::atomic<bool> done = false;
    std::thread swapper([&] {
        while (!done) {
            // A full copy is written under another name and then renamed over the file's name. The
            // rename replaces the name in one step, so the name always holds one thing or the
            // other.
            if (std::FILE* f = std::fopen(fileCopy.constData(), "wb")) {
                std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), f);
                std::fclose(f);
                std::rename(fileCopy.constData(), name.constData());
            }
            // A FIFO made under its own name is renamed over the file's name in the same way.
            if (::mkfifo(fifoCopy.constData(), 0644) == 0)
                std::rename(fifoCopy.constData(), name.constData());
        }
    });
    LessonData data;
    RecordingHost host;
    int found = 0;
    for (int i = 0; i < reads; ++i) {
        const qsizetype before = host.messages.size();
        Load_Configuration(data, host, dir.path());
        // A read counts as finding the file when it added no message.
        found += host.messages.size() == before ? 1 : 0;
    }
    done = true;
    swapper.join();
    // Prints the reads that found the file, the count of message 1 (no file) and the count of
    // message 3 (a file the lesson cannot use).
    std::printf("%d %lld %lld\n", found, qlonglong(host.messages.count(1)), qlonglong(host.messages.count(3)));
    return 0;
}
#endif

} // namespace

class TestConfiguration : public QObject {
    Q_OBJECT

private slots:
    void rejectedFilesLeaveTheTables_data();
    void rejectedFilesLeaveTheTables();
    void switchesFillBothSettingsTables();
    void taskCountsAndTaskTimes_data();
    void taskCountsAndTaskTimes();
    void versionAndEditionInShortForm_data();
    void versionAndEditionInShortForm();
    void viewingTimes();
    void viewingTimesFollowTheLocale_data();
    void viewingTimesFollowTheLocale();
    void readOnlyFileIsMadeWritableAndKept();
    void devicesAndPipesAreNeverRead_data();
    void devicesAndPipesAreNeverRead();
#ifndef Q_OS_WIN
    void fileSwappedForAFifoNeverBlocks();
#endif
    void shippedConfigurationRoundTripsAndLoads();
    void descriptionsSurviveWriteAndPrint_data();
    void descriptionsSurviveWriteAndPrint();
    void randomFilesPrintAndLoadSafely();
    void descriptionErrors_data();
    void descriptionErrors();
    void writerTool();
    void printedDescriptionSpeaksBulgarian();
    void documentedSwitchesAreTheSwitchesRead();
    void documentedKeysAreTheKeysRead();
#ifndef Q_OS_WIN
    void writerToolGuards();
#endif
    void leadingZerosAreANumberLikeAnyOther_data();
    void leadingZerosAreANumberLikeAnyOther();
    void windows1251Description();
};

void TestConfiguration::rejectedFilesLeaveTheTables_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no file written
    QTest::addColumn<QString>("standing"); // what else stands at the name: a folder, a FIFO, a link
    QTest::addColumn<int>("message");
    QTest::addColumn<QString>("identifierRow"); // List_Ur(3) row 1 afterwards

    const QByteArray sound = soundFile().bytes();
    // Message 1 stands for no file and message 3 for a file that cannot be used; the file must be
    // exactly 600 bytes, so both 599 and 601 get message 3.
    QTest::newRow("no file") << QByteArray() << "" << 1 << QString();
    QTest::newRow("599 bytes") << sound.left(599) << "" << 3 << QString();
    QTest::newRow("601 bytes") << sound + '\0' << "" << 3 << QString();
    // The identifier is compared letter for letter, case included. A file for another identifier
    // gets message 1, and only List_Ur(3) row 1 takes the file's identifier; every other table
    // stays as built in.
    QTest::newRow("identifier in small letters") << soundFile().text(4, "linprog").bytes() << "" << 1 << "linprog";
    QTest::newRow("identifier of another lesson") << soundFile().text(4, "LINPROG2").bytes() << "" << 1
                                                  << "LINPROG2";
    // A text may be at most 15 characters long, and the length byte is checked even in record 6,
    // which the lesson does not otherwise use.
    QTest::newRow("text length 16 in record 4") << soundFile().lengthByte(4, 16).bytes() << "" << 3 << QString();
    QTest::newRow("text length 255 in unused record 6") << soundFile().lengthByte(6, 255).bytes() << "" << 3
                                                         << QString();
    // 32768 is one more than the tasks_offered limit of 32767 that the description errors show.
    QTest::newRow("more tasks offered than a list holds") << soundFile().count(2, 32768).bytes() << "" << 3
                                                          << QString();
    // No file of that name, as for a missing file.
    QTest::newRow("a folder of that name") << QByteArray() << "folder" << 1 << QString();
    QTest::newRow("a dangling link") << QByteArray() << "dangling" << 1 << QString();
#ifndef Q_OS_WIN
    // Never opened for a read that waits: a FIFO with no writer would block the start-up.
    QTest::newRow("a FIFO of that name") << QByteArray() << "fifo" << 3 << QString();
    QTest::newRow("a link to a FIFO") << QByteArray() << "link to fifo" << 3 << QString();
    QTest::newRow("a link to /dev/zero") << QByteArray() << "device" << 3 << QString();
#endif
}

void TestConfiguration::rejectedFilesLeaveTheTables()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, standing);
    QFETCH(int, message);
    QFETCH(QString, identifierRow);

    QTemporaryDir dir;
    const QString path = dir.filePath("LINPROG.LCF");
    if (!file.isEmpty())
        writeFileBytes(path, file);
    if (standing == u"folder")
        QVERIFY(QDir(dir.path()).mkdir("LINPROG.LCF"));
    if (standing == u"dangling" && !makeSymbolicLink(dir.filePath("gone.LCF"), path))
        QSKIP("this user may not make a symbolic link");
#ifndef Q_OS_WIN
    if (standing == u"fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    if (standing == u"link to fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0644), 0);
        QVERIFY(QFile::link(dir.filePath("pipe"), path));
    }
    if (standing == u"device")
        QVERIFY(QFile::link("/dev/zero", path));
#endif

    LessonData data;
    LessonData untouched;
    // The expected copy gets the identifier row that a rejected file may leave, so the snapshot
    // allows that change and no other.
    untouched.List_Ur(3).setRow(1, identifierRow);
    RecordingHost host;
    Load_Configuration(data, host, dir.path());

    QCOMPARE(host.messages, QList<int>{message});
    // A rejected file produces no "+ N задачи" caption.
    QCOMPARE(host.captions, QStringList());
    QCOMPARE(snapshot(data), snapshot(untouched));
}

void TestConfiguration::switchesFillBothSettingsTables()
{
    // Each pair is (stored, shown). The shown value is the stored one modulo 2 with C++
    // truncation, so -3 gives -1, 2 gives 0, -32768 gives 0 and -32767 gives -1.
    const QList<std::pair<int, QString>> cases = {{-3, "-1"}, {5, "1"},      {0, "0"},     {2, "0"},
                                                  {1, "1"},   {-1, "-1"},    {-32768, "0"}, {32767, "1"},
                                                  {-32767, "-1"}, {10, "0"}};
    // All other switches are set to zero, so the rows not tested read "0".
    LcfBuilder file = soundFile().values(1, 0);
    for (int i = 0; i < cases.size(); ++i)
        file.value(1, i * 4 + 1, cases[i].first); // switch rows 2, 6, 10, ... 38
    QTemporaryDir dir;
    writeFileBytes(dir.filePath("LINPROG.LCF"), file.bytes());

    LessonData data;
    RecordingHost host;
    Load_Configuration(data, host, dir.path());
    QCOMPARE(host.messages, QList<int>());

    // 41 rows, with row 0 above the 40 switches.
    QStringList expected(41, "0");
    for (int i = 0; i < cases.size(); ++i)
        expected[i * 4 + 2] = cases[i].second;
    QStringList lessonRows = expected;
    // lessonSettings keeps its built-in row 0, while List_Un(4) gets " " there.
    lessonRows[0] = LessonData().lessonSettings.row(0);
    QCOMPARE(data.lessonSettings.rows(), lessonRows);
    expected[0] = " ";
    QCOMPARE(data.List_Un(4).rows(), expected);
}

void TestConfiguration::taskCountsAndTaskTimes_data()
{
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("taskRows");          // rows of Uslowie_L(0) after the file
    QTest::addColumn<QStringList>("taskList");  // List_Un(1)
    QTest::addColumn<QStringList>("captions");

    // The built-in task labels, without row 0.
    const QStringList labels = LessonData().Uslowie_L(0).rows().mid(1);
    // Uslowie_L(0) gets row 0 plus one row per task kept. The list gets the first labels up to the
    // count offered, and the caption shows kept minus offered: 24 − 15 gives "+ 9 задачи".
    QTest::newRow("10 kept, 5 offered") << 10 << 5 << 11 << labels.mid(0, 5) << QStringList{"+ 5 задачи"};
    QTest::newRow("24 kept, 15 offered") << 24 << 15 << 25 << labels.mid(0, 15) << QStringList{"+ 9 задачи"};
    // When more are offered than kept, the list is padded with empty rows up to the count offered,
    // and no caption is shown.
    QTest::newRow("more offered than kept") << 10 << 15 << 11 << labels.mid(0, 10) + QStringList(5, QString())
                                            << QStringList();
    QTest::newRow("as many offered as the list has rows") << 10 << 11 << 11 << labels.mid(0, 10) + QStringList{QString()}
                                                          << QStringList();
    // Keeping more tasks than the lesson has keeps all of them (27 rows with row 0), and the
    // caption is "+ 0 задачи".
    QTest::newRow("all offered") << 30 << 26 << 27 << labels << QStringList{"+ 0 задачи"};
    QTest::newRow("none kept") << 0 << -2 << 1 << QStringList() << QStringList{"+ 0 задачи"};
    QTest::newRow("kept -1") << -1 << 0 << 1 << QStringList() << QStringList{"+ 0 задачи"};
    // With a kept count of -5, row 0 still stays, the three offered rows are empty, and no caption
    // is shown.
    QTest::newRow("kept -5 keeps row 0") << -5 << 3 << 1 << QStringList(3, QString()) << QStringList();
}

void TestConfiguration::taskCountsAndTaskTimes()
{
    QFETCH(int, kept);
    QFETCH(int, offered);
    QFETCH(int, taskRows);
    QFETCH(QStringList, taskList);
    QFETCH(QStringList, captions);

    LcfBuilder file = soundFile().count(1, kept).count(2, offered);
    for (int i = 0; i < 40; ++i)
        file.value(2, i, 100 + i).value(3, i, 1000 + i).value(4, i, 2000 + i);
    // Overrides that give a negative difficulty, a difficulty above 9 and a negative allowance.
    file.value(2, 0, -13).value(2, 1, 27).value(4, 2, -7);
    QTemporaryDir dir;
    writeFileBytes(dir.filePath("LINPROG.LCF"), file.bytes());

    LessonData data;
    const LessonData builtIn;
    RecordingHost host;
    Load_Configuration(data, host, dir.path());

    QCOMPARE(host.messages, QList<int>());
    QCOMPARE(data.Uslowie_L(0).count(), taskRows);
    // Row 0 of Uslowie_L(0) holds the count offered, printed by plainInteger.
    QCOMPARE(data.Uslowie_L(0).row(0), plainInteger(offered));
    QCOMPARE(data.Uslowie_L(0).rows().mid(1), builtIn.Uslowie_L(0).rows().mid(1, taskRows - 1));
    QCOMPARE(data.List_Un(1).rows(), taskList);
    QCOMPARE(host.captions, captions);

    // Rows of tasks that are kept take the file's values; every row after them keeps its own.
    for (int row = 1; row < builtIn.Wremena(4).count(); ++row) {
        const bool written = row < taskRows;
        // The difficulty shown is the stored value % 10, so 100 + i shows its last digit, -13
        // shows -3 and 27 shows 7.
        const QString difficulty = row == 1 ? "-3" : row == 2 ? "7" : QString::number((99 + row) % 10);
        const QString allowance = row == 3 ? "-7" : QString::number(1999 + row);
        QCOMPARE(data.Wremena(4).row(row), written ? difficulty : builtIn.Wremena(4).row(row));
        QCOMPARE(data.Wremena(0).row(row), written ? QString::number(999 + row) : builtIn.Wremena(0).row(row));
        QCOMPARE(data.Wremena(1).row(row), written ? allowance : builtIn.Wremena(1).row(row));
    }
    // Task-time tables keep their built-in length whatever the count kept.
    QCOMPARE(data.Wremena(4).count(), builtIn.Wremena(4).count());
}

void TestConfiguration::versionAndEditionInShortForm_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("edition");
    QTest::addColumn<QString>("versionRow");
    QTest::addColumn<QString>("editionRow");
    // Version and edition go to List_Ur(3) rows 3 and 10. A number that is not negative gets a
    // leading blank, and a negative one its minus sign.
    QTest::newRow("96") << 96 << 20091028 << " 96" << " 20091028";
    QTest::newRow("zero and negative") << 0 << -20261213 << " 0" << "-20261213";
    QTest::newRow("32-bit limits") << 2147483647 << int(-2147483647 - 1) << " 2147483647" << "-2147483648";
}

void TestConfiguration::versionAndEditionInShortForm()
{
    QFETCH(int, version);
    QFETCH(int, edition);
    QFETCH(QString, versionRow);
    QFETCH(QString, editionRow);

    QTemporaryDir dir;
    writeFileBytes(dir.filePath("LINPROG.LCF"), soundFile().count(3, version).count(4, edition).bytes());
    LessonData data;
    RecordingHost host;
    Load_Configuration(data, host, dir.path());
    QCOMPARE(host.messages, QList<int>());
    QCOMPARE(data.List_Ur(3).row(1), QString("LINPROG"));
    QCOMPARE(data.List_Ur(3).row(3), versionRow);
    QCOMPARE(data.List_Ur(3).row(10), editionRow);
}

void TestConfiguration::viewingTimes()
{
    // (factor, characters of the point's text, viewing-time row): whole results only, which
    // read the same in every locale; fractions are the next test's.
    const QList<std::tuple<int, int, QString>> cases = {
        {50, 200, "102"}, {0, 500, "2"}, {-100, 300, "-298"}, {7, 0, "2"}, {32700, 3000, "981002"}, {100, 1, "3"}};
    LcfBuilder file = soundFile();
    LessonData data;
    for (int i = 0; i < cases.size(); ++i) {
        file.value(5, i, std::get<0>(cases[i]));
        data.Podtochki.setText(i + 1, QString(std::get<1>(cases[i]), u'ж'));
    }
    data.Podtochki.setText(7, QString(500, u'ж')); // beyond the six plan points: never read
    QTemporaryDir dir;
    writeFileBytes(dir.filePath("LINPROG.LCF"), file.bytes());
    RecordingHost host;
    Load_Configuration(data, host, dir.path());

    QCOMPARE(host.messages, QList<int>());
    for (int i = 0; i < cases.size(); ++i)
        QCOMPARE(data.Wremena(2).row(i + 1), std::get<2>(cases[i]));
    const LessonData builtIn;
    // Rows from 7 on keep their built-in values, even though point 7 has a text.
    QCOMPARE(data.Wremena(2).rows().mid(7), builtIn.Wremena(2).rows().mid(7));
}

void TestConfiguration::viewingTimesFollowTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("rows");
    QTest::newRow("decimal comma") << "bg_BG.UTF-8" << QByteArray("15,5\n102\n");
    QTest::newRow("decimal point") << "en_US.UTF-8" << QByteArray("15.5\n102\n");
}

void TestConfiguration::viewingTimesFollowTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, rows);
#ifdef Q_OS_WIN
    QSKIP("Windows takes the number format from the user's settings, not from LC_ALL");
#endif

    // Factors 10 and 50 for the first two points, over the child's texts of 135 and 200
    // characters.
    QTemporaryDir dir;
    writeFileBytes(dir.filePath("LINPROG.LCF"), soundFile().value(5, 0, 10).value(5, 1, 50).bytes());
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", locale);
    child.setProcessEnvironment(env);
    // The child is this same executable; main sees the flag and runs viewingTimesChild before any
    // QCoreApplication exists.
    child.start(QCoreApplication::applicationFilePath(), {"--viewing-times-in", dir.path()});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    // 15.5 is written with the locale's decimal separator, while 102 reads the same everywhere.
    QCOMPARE(child.readAllStandardOutput(), rows);
}

void TestConfiguration::readOnlyFileIsMadeWritableAndKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("LINPROG.LCF");
    const QByteArray bytes = soundFile().bytes();
    writeFileBytes(path, bytes);
    // Only read permissions are left, so the owner cannot write to the file.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));

    LessonData data;
    RecordingHost host;
    Load_Configuration(data, host, dir.path());
    QCOMPARE(host.messages, QList<int>());
    QCOMPARE(data.Wremena(4).row(1), QString("5"));
    // After the load, the owner may write again, and the file's bytes are unchanged.
    QVERIFY(QFile::permissions(path) & QFileDevice::WriteOwner);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), bytes);
}

void TestConfiguration::devicesAndPipesAreNeverRead_data()
{
    QTest::addColumn<QString>("name");
#ifndef Q_OS_WIN
    QTest::newRow("the null device") << "/dev/null";
#endif
    QTest::newRow("a device") << kDevice;
    QTest::newRow("a pipe nobody writes to") << "pipe";
}

// A device or a pipe given for the file is told as a file the lesson cannot use, at once, and
// never read from: a read from the console or from a pipe with no writer would wait for ever.
void TestConfiguration::devicesAndPipesAreNeverRead()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    std::unique_ptr<PipeNobodyWritesTo> pipe;
    if (name == u"pipe") {
        // The helper makes a pipe that has no writer; active() confirms it was made.
        pipe = std::make_unique<PipeNobodyWritesTo>(dir.filePath("pipe"));
        QVERIFY(pipe->active());
        name = pipe->path();
    }
    // readFile must report NotAFile without reading any bytes.
    const ReadResult file = readFile(name, lcf::kFileKind);
    QVERIFY(file.kind == ReadResult::Kind::NotAFile);
    QVERIFY(file.bytes.isEmpty());
}

#ifndef Q_OS_WIN
// A FIFO put in the file's place between a check and the read once blocked the start-up for
// good. The reads run in a child process, which the test ends if it hangs.
void TestConfiguration::fileSwappedForAFifoNeverBlocks()
{
    QTemporaryDir dir;
    // Many reads, so that some of them land between the swaps.
    const int reads = 2000;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--swapped-reads-in", dir.path(), QString::number(reads)});
    const bool finished = child.waitForFinished(60000);
    // A read stuck on the FIFO would hang the child, so the child is killed before it fails the
    // test.
    if (!finished)
        child.kill(), child.waitForFinished();
    QVERIFY2(finished, "a start-up read blocked on the FIFO");
    QCOMPARE(child.exitCode(), 0);
    const QList<QByteArray> counts = child.readAllStandardOutput().trimmed().split(' ');
    QCOMPARE(counts.size(), 3);
    QCOMPARE(counts[0].toInt() + counts[2].toInt(), reads); // the file, or message 3 for the FIFO
    // Message 1 must never appear, because the rename keeps a file or a FIFO at the name at every
    // moment.
    QCOMPARE(counts[1].toInt(), 0);
}
#endif

void TestConfiguration::shippedConfigurationRoundTripsAndLoads()
{
    QFile conf(sourcePath("config/LINPROG.conf"));
    QVERIFY(conf.open(QIODevice::ReadOnly));
    ConfigDescription description;
    QList<DescriptionError> errors;
    QVERIFY(parseConfigDescription(conf.readAll(), &description, &errors));

    // The file written from it prints back to a normal form that is stable.
    const QByteArray file = encodeConfiguration(description);
    // The encoded file has the 600 bytes the reader takes.
    QCOMPARE(file.size(), 600);
    ConfigDescription printedBack;
    QString fault;
    QVERIFY(decodeConfiguration(file, &printedBack, &fault));
    QCOMPARE(printedBack, description);
    const QString printed = printConfigDescription(printedBack);
    QCOMPARE(parsed(printed.toUtf8()), description);
    // The printed text parses back to the same description and encodes to the same bytes.
    QCOMPARE(encodeConfiguration(parsed(printed.toUtf8())), file);

    // Loaded over the lesson with its real point texts.
    LessonData data;
    const LessonData builtIn;
    for (int d = 1; d <= kPlanTexts; ++d)
        data.Podtochki.setText(d, readContentText(sourcePath(QString("content/points/%1.txt").arg(d, 2, 10, QChar('0')))));
    QTemporaryDir dir;
    writeFileBytes(dir.filePath("LINPROG.LCF"), file);
    RecordingHost host;
    Load_Configuration(data, host, dir.path());

    QCOMPARE(host.messages, QList<int>());
    // Every task is kept and 15 are offered, and the caption shows the difference.
    QCOMPARE(host.captions, QStringList{"+ 11 задачи"});
    QCOMPARE(data.List_Un(1).rows(), builtIn.Uslowie_L(0).rows().mid(1, 15));
    QCOMPARE(data.Uslowie_L(0).count(), builtIn.Uslowie_L(0).count()); // every task of the lesson kept
    QCOMPARE(data.List_Ur(3).row(1), QString("LINPROG"));
    QCOMPARE(data.List_Ur(3).row(3), QString(" 100"));
    QCOMPARE(data.List_Ur(3).row(10), QString(" 20261213"));
    for (int row = 1; row <= 40; ++row) {
        // Each switch row is the description's value modulo 2, in both settings tables.
        const QString on = plainInteger(description.switches[std::size_t(row - 1)] % 2);
        QCOMPARE(data.lessonSettings.row(row), on);
        QCOMPARE(data.List_Un(4).row(row), on);
    }
    // The switches a class needs, read the way the windows read them.
    for (int row : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 31})
        QVERIFY2(data.lessonSettings.row(row).startsWith(u'1'), qPrintable(QString("switch %1").arg(row)));
    for (int n = 1; n < builtIn.Uslowie_L(0).count(); ++n) {
        QCOMPARE(data.Wremena(4).row(n), builtIn.Wremena(4).row(n)); // the lesson's own difficulty
        QCOMPARE(data.Wremena(0).row(n), plainInteger(description.hintTime[std::size_t(n - 1)]));
        QCOMPARE(data.Wremena(1).row(n), plainInteger(description.allowance[std::size_t(n - 1)]));
        // Every task kept must have a positive allowance.
        QVERIFY(readNumber(data.Wremena(1).row(n)) > 0);
    }
    for (int d = 1; d <= kPlanTexts; ++d) {
        // Each point's viewing time, rounded half to even, must fall between 30 and 90 seconds.
        const auto seconds = roundHalfEven(readNumber(data.Wremena(2).row(d)));
        QVERIFY2(seconds >= 30 && seconds <= 90, qPrintable(QString("point %1: %2 s").arg(d).arg(seconds)));
    }
}

void TestConfiguration::descriptionsSurviveWriteAndPrint_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::newRow("plain") << "LINPROG";
    QTest::newRow("empty") << "";
    QTest::newRow("fifteen characters") << "ЕЛЕКТРОНЕНУРОК1";
    // Identifiers with a comment sign, quotes, a backslash, outer blanks, a leading quote or
    // control characters must survive printing and parsing.
    QTest::newRow("comment sign and quotes") << "A#B\"C\\D";
    QTest::newRow("outer blanks") << " X Y ";
    QTest::newRow("starts with a quote") << "\"Q";
    QTest::newRow("control characters") << QString("\x01Ж\x7f") + QChar(0x98);
}

void TestConfiguration::descriptionsSurviveWriteAndPrint()
{
    QFETCH(QString, identifier);
    ConfigDescription d;
    d.identifier = identifier;
    // Extreme values for every field, including the 32-bit limits and 32767 offered, the largest
    // that a description accepts.
    d.version = -1;
    d.edition = std::numeric_limits<std::int32_t>::min();
    d.tasksKept = std::numeric_limits<std::int32_t>::max();
    d.tasksOffered = 32767;
    for (int i = 0; i < 40; ++i) {
        d.switches[std::size_t(i)] = std::int16_t(i % 3 - 1);
        d.difficulty[std::size_t(i)] = std::int16_t(-32768 + i);
        d.hintTime[std::size_t(i)] = std::int16_t(32767 - i);
        d.allowance[std::size_t(i)] = std::int16_t(i * 811);
        d.viewingFactor[std::size_t(i)] = std::int16_t(-i);
    }
    const QByteArray file = encodeConfiguration(d);
    // The encoder leaves every byte the lesson does not read at zero.
    QCOMPARE(unreadNonZeroBytes(file), 0);
    ConfigDescription decoded;
    QString fault;
    QVERIFY2(decodeConfiguration(file, &decoded, &fault), qPrintable(fault));
    QCOMPARE(decoded, d);
    const QString printed = printConfigDescription(decoded);
    ConfigDescription reparsed;
    QList<DescriptionError> errors;
    QVERIFY(parseConfigDescription(printed.toUtf8(), &reparsed, &errors));
    QCOMPARE(reparsed, d);
    // Printing the reparsed description gives the very same text.
    QCOMPARE(printConfigDescription(reparsed), printed);
}

void TestConfiguration::randomFilesPrintAndLoadSafely()
{
    // A fixed seed, so that every run tries the same 300 files.
    QRandomGenerator random(20261213);
    for (int round = 0; round < 300; ++round) {
        QByteArray file(600, '\0');
        for (char& b : file)
            b = char(random.bounded(256));
        if (round % 3 != 0) { // two thirds within the format: text lengths to 15, a list's worth of tasks
            for (int r = 0; r < 6; ++r)
                file[r * 100 + 84] = char(quint8(file[r * 100 + 84]) % 16);
            // Bytes 180 to 183 are record 2's count. Byte 183 becomes 0xFF or 0 from its own top
            // bit, 182 copies it, and 181 takes the same top bit, so the count is a sign-extended
            // 16-bit number, from -32768 to 32767.
            file[183] = char(quint8(file[183]) & 0x80 ? 0xff : 0);
            file[182] = file[183];
            file[181] = char((quint8(file[181]) & 0x7f) | (quint8(file[183]) & 0x80));
        }
        if (round % 2 == 0) // half of them for this lesson, so that they get applied
            file.replace(300, 100, LcfBuilder().bytes().mid(300, 100));

        ConfigDescription d;
        QString fault;
        // Only a file that decodes is printed, parsed back and encoded again.
        if (decodeConfiguration(file, &d, &fault)) {
            QCOMPARE(parsed(printConfigDescription(d).toUtf8()), d);
            ConfigDescription again;
            QString none;
            QVERIFY(decodeConfiguration(encodeConfiguration(d), &again, &none));
            QCOMPARE(again, d);
        }

        QTemporaryDir dir;
        writeFileBytes(dir.filePath("LINPROG.LCF"), file);
        LessonData data;
        LessonData untouched;
        RecordingHost host;
        Load_Configuration(data, host, dir.path());
        // A load raises at most one message.
        QCOMPARE(host.messages.size() <= 1, true);
        if (!host.messages.isEmpty()) {
            // A rejected file may still change the identifier row, so the expected copy takes that
            // row over before the tables are compared.
            untouched.List_Ur(3).setRow(1, data.List_Ur(3).row(1));
            QCOMPARE(snapshot(data), snapshot(untouched));
            // Message 3 comes exactly when the decoder reported a fault.
            QCOMPARE(host.messages.first() == 3, !fault.isEmpty());
        } else {
            // A file that was taken has no decoder fault and fills all 41 switch rows.
            QVERIFY(fault.isEmpty());
            QCOMPARE(data.List_Un(4).count(), 41);
        }
    }
}

void TestConfiguration::descriptionErrors_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("errorLines");
    QTest::addColumn<QStringList>("messages");

    const QStringList base = kMinimalDescription;
    auto with = [&](const QString& line) { return QStringList(base) << line; };
    QTest::newRow("unknown key") << with("colour = 1") << QList<int>{6} << QStringList{"непознат ключ „colour“"};
    QTest::newRow("switch 41") << with("switch.41 = 1") << QList<int>{6} << QStringList{"непознат ключ „switch.41“"};
    QTest::newRow("switch without row") << with("switch = 1") << QList<int>{6} << QStringList{"непознат ключ „switch“"};
    // The key and the value must be split by '=' before any '#', as the next row shows.
    QTest::newRow("no equals sign") << with("switch.3 1") << QList<int>{6} << QStringList{"очаква се „ключ = стойност“"};
    QTest::newRow("equals sign in a comment") << with("switch.3 # = 1") << QList<int>{6}
                                              << QStringList{"очаква се „ключ = стойност“"};
    QTest::newRow("no value") << with("switch.3 =   # later") << QList<int>{6} << QStringList{"„switch.3“ няма стойност"};
    QTest::newRow("fraction") << with("hint_time.2 = 1.5") << QList<int>{6} << QStringList{"„1.5“ не е цяло число"};
    QTest::newRow("16-bit above") << with("switch.3 = 32768") << QList<int>{6}
                                  << QStringList{"„switch.3“ приема от -32768 до 32767, а не 32768"};
    QTest::newRow("16-bit below") << with("allowance.40 = -32769") << QList<int>{6}
                                  << QStringList{"„allowance.40“ приема от -32768 до 32767, а не -32769"};
    QTest::newRow("32-bit above") << (QStringList(base.mid(0, 2)) << "edition = 2147483648" << base.mid(3))
                                  << QList<int>{3} << QStringList{"„edition“ приема от -2147483648 до 2147483647, а не 2147483648"};
    QTest::newRow("huge number") << with("viewing_factor.1 = 99999999999999999999") << QList<int>{6}
                                 << QStringList{"„viewing_factor.1“ приема от -32768 до 32767, а не 99999999999999999999"};
    // tasks_offered is 32-bit below but capped at 32767 above.
    QTest::newRow("more offered than a list holds")
        << (QStringList(base.mid(0, 4)) << "tasks_offered = 32768") << QList<int>{5}
        << QStringList{"„tasks_offered“ приема от -2147483648 до 32767, а не 32768"};
    QTest::newRow("identifier too long") << (QStringList{"identifier = ABCDEFGHIJKLMNOP"} << base.mid(1)) << QList<int>{1}
                                         << QStringList{"идентификаторът „ABCDEFGHIJKLMNOP“ е дълъг 16 знака, а се побират най-много 15"};
    // Only the characters outside Windows-1251 are listed, in their order: ä and 😀, but not €.
    QTest::newRow("identifier outside the code page") << (QStringList{"identifier = LINPROGä€😀"} << base.mid(1))
                                                      << QList<int>{1}
                                                      << QStringList{"идентификаторът „LINPROGä€😀“ има знаци извън Windows-1251: „ä😀“"};
    QTest::newRow("quote not closed") << (QStringList{"identifier = \"LINPROG"} << base.mid(1)) << QList<int>{1}
                                      << QStringList{"липсват затварящите кавички „\"“"};
    QTest::newRow("unknown escape") << (QStringList{"identifier = \"LIN\\qPROG\""} << base.mid(1)) << QList<int>{1}
                                    << QStringList{"непознат знак след „\\“ в текста в кавички (пишете „\\\"“, „\\\\“ или „\\xHH“)"};
    QTest::newRow("text after the quote") << (QStringList{"identifier = \"LIN\" PROG"} << base.mid(1)) << QList<int>{1}
                                          << QStringList{"след затварящите кавички има излишен текст"};
    // The index is read as a number, so switch.007 is the same key as switch.7, and the second one
    // is reported with the line of the first.
    QTest::newRow("key twice, in another spelling") << (QStringList(base) << "switch.7 = 1" << "switch.007 = 0")
                                                    << QList<int>{7} << QStringList{"„switch.7“ вече е зададен на ред 6"};
    // Parsing goes on after a fault, so every fault is reported; the missing keys are given the
    // last line, 5.
    QTest::newRow("missing keys, every fault told")
        << (QStringList{"# only this", "identifier = LINPROG", "version = x", "", "tasks_offered = 15"})
        << QList<int>{3, 5, 5} << QStringList{"„x“ не е цяло число", "липсва задължителният ключ „edition“", "липсва задължителният ключ „tasks_kept“"};
}

void TestConfiguration::descriptionErrors()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, errorLines);
    QFETCH(QStringList, messages);

    ConfigDescription d;
    QList<DescriptionError> errors;
    QVERIFY(!parseConfigDescription(describe(lines), &d, &errors));
    QList<int> gotLines;
    QStringList gotMessages;
    for (const DescriptionError& e : errors) {
        gotLines << e.line, gotMessages << e.message;
        QVERIFY2(latinWordIn(e.message).isEmpty(), qPrintable(e.message));
        // Only a missing key is a fault of no one line.
        QCOMPARE(e.wholeText, e.message.startsWith(QStringLiteral("липсва задължителният ключ")));
    }
    QCOMPARE(gotMessages, messages);
    QCOMPARE(gotLines, errorLines);
}

void TestConfiguration::writerTool()
{
    // LESSON_LCFWRITER is the tool's path given at build time; the test is skipped when no file is
    // there.
    const QString tool = QStringLiteral(LESSON_LCFWRITER);
    if (!QFile::exists(tool))
        QSKIP("lcfwriter is not built");
    QTemporaryDir dir;
    auto run = [&](const QStringList& args, QByteArray* out = nullptr, QByteArray* err = nullptr) {
        QProcess p;
        p.start(tool, args);
        p.waitForFinished(30000);
        // A console program on Windows ends its lines with CR LF, as the files it prints into.
        const auto lines = [](QByteArray text) { return text.replace("\r\n", "\n"); };
        if (out)
            *out = lines(p.readAllStandardOutput());
        if (err)
            *err = lines(p.readAllStandardError());
        // A crash or a timeout gives -1, which no exit code of the tool matches.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };

    // Written and printed back: the printed form is what the library prints for the same values.
    const QString conf = sourcePath("config/LINPROG.conf");
    const QString lcf = dir.filePath("LINPROG.LCF");
    QCOMPARE(run({"write", conf, lcf}), 0);
    QFile conffile(conf);
    QVERIFY(conffile.open(QIODevice::ReadOnly));
    const ConfigDescription description = parsed(conffile.readAll());
    QFile written(lcf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The tool writes the same bytes as the library's encoder.
    QCOMPARE(written.readAll(), encodeConfiguration(description));
    QByteArray out;
    QCOMPARE(run({"print", lcf}, &out), 0);
    QCOMPARE(QString::fromUtf8(out), printConfigDescription(description));
    // Bytes the lesson never reads that are not zero are noted after the description.
    QByteArray unreadSet = encodeConfiguration(description);
    // Byte 99 is the last byte of record 1, one the lesson never reads, so the note counts it as
    // 1.
    unreadSet[99] = 'x';
    writeFileBytes(dir.filePath("UNREAD.LCF"), unreadSet);
    QCOMPARE(run({"print", dir.filePath("UNREAD.LCF")}, &out), 0);
    QCOMPARE(QString::fromUtf8(out), printConfigDescription(description) +
                                         "\n# Забележка: байтовете, които урокът никога не чете, не са нули (1 на брой); "
                                         "при запис на това описание те ще бъдат нули.\n");
    // Written under a name the lesson does not look for: written, with a note.
    QByteArray err;
    // Another file name is still written, with exit code 0 and a note on standard error.
    QCOMPARE(run({"write", conf, dir.filePath("my-class.LCF")}, nullptr, &err), 0);
    QCOMPARE(QString::fromUtf8(err), dir.filePath("my-class.LCF") + ": забележка: урокът LINPROG търси файл с име LINPROG.LCF\n");
    QVERIFY(QFile::remove(dir.filePath("my-class.LCF")) && QFile::remove(dir.filePath("UNREAD.LCF")));

    // A faulty description is told line by line and leaves the old file as it was.
    const QString bad = dir.filePath("bad.conf");
    writeFileBytes(bad, describe(QStringList(kMinimalDescription) << "# fine" << "colour = 1" << "switch.2 = 70000"));
    QCOMPARE(run({"write", bad, lcf}, nullptr, &err), 1);
    QCOMPARE(QString::fromUtf8(err), QString("%1:7: непознат ключ „colour“\n%1:8: „switch.2“ приема от -32768 до 32767, "
                                             "а не 70000\n").arg(bad));
    // The file opened earlier is read again from the start and is unchanged.
    QVERIFY(written.seek(0));
    QCOMPARE(written.readAll(), encodeConfiguration(description));
    // Hidden files are listed too, so any file the failed write left behind would show.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QCOMPARE(left, QStringList({"LINPROG.LCF", "bad.conf"}));

    // A file the lesson would reject is not printed.
    writeFileBytes(dir.filePath("SHORT.LCF"), QByteArray(599, '\0'));
    // Exit code 1, with only the reason on standard error.
    QCOMPARE(run({"print", dir.filePath("SHORT.LCF")}, &out, &err), 1);
    QVERIFY(out.isEmpty());
    QVERIFY2(QString::fromUtf8(err).contains("дълъг е 599 байта"), err.constData());
    QVERIFY2(QString::fromUtf8(err).endsWith("; урокът не приема този файл\n"), err.constData());
    // Giving no file exits with 2, the same code as an unknown option.
    QCOMPARE(run({"print"}), 2);
}

// The comments of a printed description are Bulgarian, and a switch's is its title in the
// settings window.
void TestConfiguration::printedDescriptionSpeaksBulgarian()
{
    const QString printed = printConfigDescription(parsed(describe(kMinimalDescription)));
    for (const QString& printedLine : printed.split(u'\n')) {
        const qsizetype comment = printedLine.indexOf(u'#');
        if (comment >= 0)
            QVERIFY2(latinWordIn(printedLine.mid(comment + 1), {QStringLiteral("lcfwriter")}).isEmpty(), qPrintable(printedLine));
    }
    for (int row = 1; row <= 40; ++row) {
        const SwitchText* text = switchText(row);
        // A switch the lesson does not read gets a fixed meaning instead of a title.
        const QString meaning = text ? text->title : QStringLiteral("урокът не чете този ред");
        // The minimal description sets no switch, so each is printed as 0, followed by blanks and
        // its title or meaning after '#'.
        const QRegularExpression switchLine(QStringLiteral("\nswitch\\.%1 = 0 +# %2\n").arg(row).arg(QRegularExpression::escape(meaning)));
        QVERIFY2(printed.contains(switchLine), qPrintable(switchLine.pattern()));
    }
}

// The switch table of docs/configuration.md has a row for each switch the lesson reads (the
// list the settings window and the printed description show) and for no other.
void TestConfiguration::documentedSwitchesAreTheSwitchesRead()
{
    const QString section = configurationDocSection(QStringLiteral("### The switches"));
    QVERIFY(!section.isEmpty());
    QList<int> documented;
    // Matches table rows that start with a switch number or with a range such as "| 3–7 |" (an en
    // dash).
    static const QRegularExpression row(QStringLiteral("^\\| (\\d+)(?:–(\\d+))? \\|"), QRegularExpression::MultilineOption);
    for (auto match = row.globalMatch(section); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const int first = m.captured(1).toInt();
        const int last = m.captured(2).isEmpty() ? first : m.captured(2).toInt();
        // A range stands for every row from its first number to its last.
        for (int r = first; r <= last; ++r)
            documented.append(r);
    }
    QList<int> read;
    for (const SwitchText& s : switchTexts())
        read.append(s.row());
    // Both lists are sorted, so the document's order does not matter, but a row that is missing or
    // listed twice still shows.
    std::sort(documented.begin(), documented.end());
    std::sort(read.begin(), read.end());
    QCOMPARE(documented, read);
}

// The key table of docs/configuration.md has the description's keys in the order the printer
// writes them, each with the record that holds it and where: "switch.n | 1, value n − 1".
void TestConfiguration::documentedKeysAreTheKeysRead()
{
    auto rowText = [](QStringView key, bool indexed, const QString& where) {
        // Builds "key.n | where", or "key | where" for a key with no index.
        return QStringLiteral("%1%2 | %3").arg(key, indexed ? QStringLiteral(".n") : QString(), where);
    };
    const QString section = configurationDocSection(QStringLiteral("### The description"));
    QVERIFY(!section.isEmpty());
    QStringList documented;
    // The document names each key's index by a letter of its own (switch.R, task N, point D).
    static const QRegularExpression row(QStringLiteral("^\\| `([a-z_]+)(?:\\.([A-Z]))?` \\|.*\\| ([^|]+) \\|"),
                                        QRegularExpression::MultilineOption);
    for (auto match = row.globalMatch(section); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const QString index = m.captured(2);
        QString where = m.captured(3);
        if (!index.isEmpty())
            where.replace(QStringLiteral("value %1 ").arg(index), QStringLiteral("value n "));
        documented.append(rowText(m.capturedView(1), !index.isEmpty(), where));
    }
    QStringList inCode;
    for (const DescriptionField& f : descriptionFields()) {
        // A text field is named "text", a count "count", and an indexed value "value n − 1".
        const QString part = f.text    ? QStringLiteral("text")
                             : f.count ? QStringLiteral("count")
                                       : QStringLiteral("value n − 1");
        inCode.append(rowText(QString(f.key), f.indexed(), QStringLiteral("%1, %2").arg(int(f.record)).arg(part)));
    }
    // Compared in order, so the document must follow the printer's key order.
    QCOMPARE(documented, inCode);
}

#ifndef Q_OS_WIN
// What a teacher's slips meet: the help, the description given as output, a device or a huge
// file given as input, a link at the output's name, a disk that takes no more bytes.
void TestConfiguration::writerToolGuards()
{
    const QString tool = QStringLiteral(LESSON_LCFWRITER);
    if (!QFile::exists(tool))
        QSKIP("lcfwriter is not built");
    QTemporaryDir dir;
    QByteArray out, err;
    // fileSizeLimit caps the size of any file the child writes; RLIM_INFINITY leaves it open.
    auto run = [&](const QStringList& args, rlim_t fileSizeLimit = RLIM_INFINITY) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C"); // the tool speaks Bulgarian whatever the locale
        p.setProcessEnvironment(env);
        p.setChildProcessModifier([fileSizeLimit] {
            // Runs in the child before the tool starts. SIGXFSZ is ignored, so a write past the
            // limit fails with an error instead of killing the process.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        p.start(tool, args);
        p.waitForFinished(30000);
        out = p.readAllStandardOutput();
        err = p.readAllStandardError();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };
    auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    QCOMPARE(run({"--version"}), 0);
    QCOMPARE(out, QByteArray("lcfwriter 1.0\n"));
    QCOMPARE(run({"--help"}), 0);
    QVERIFY(out.startsWith("Употреба: lcfwriter write ОПИСАНИЕ ИЗХОД.LCF\n          lcfwriter print ФАЙЛ.LCF\n"));
    QVERIFY(out.contains("Windows-1251"));
    // An unknown option exits with 2 and prints the usage on standard error.
    QCOMPARE(run({"--frobnicate"}), 2);
    QVERIFY(err.startsWith("Употреба: lcfwriter"));

    // The description given as the output, by its name or through a link.
    const QString conf = dir.filePath("my-class.conf");
    const QByteArray description = describe(kMinimalDescription);
    writeFileBytes(conf, description);
    QVERIFY(QFile::link(conf, dir.filePath("link.LCF")));
    // Both the description's own name and a link to it are refused as the output, and the
    // description is left unchanged.
    for (const QString& output : {conf, dir.filePath("link.LCF")}) {
        QCOMPARE(run({"write", conf, output}), 1);
        QCOMPARE(QString::fromUtf8(err), output + ": това е самото описание; настройката, записана там, би го "
                                                  "заменила\n");
        QCOMPARE(bytesOf(conf), description);
    }

    // Reading stops at 1 MiB, whatever the input.
    const QString huge = dir.filePath("huge.conf");
    // 3 MiB of '#', far over the 1 MiB read limit.
    writeFileBytes(huge, QByteArray(3 << 20, '#'));
    const QString lcf = dir.filePath("LINPROG.LCF");
    // /dev/zero never ends and the huge file is too long, so both stop at 1048576 bytes, for both
    // write and print.
    for (const QString& input : {QStringLiteral("/dev/zero"), huge}) {
        for (const QStringList& args : {QStringList{"write", input, lcf}, QStringList{"print", input}}) {
            QCOMPARE(run(args), 1);
            QCOMPARE(QString::fromUtf8(err), input + ": четенето спря след 1048576 байта; описанието и файлът с "
                                                     "настройка са много по-малки\n");
        }
    }
    // No output file was made by any of the failed runs.
    QVERIFY(!QFile::exists(lcf));

    // A link at the output's name is replaced, its target stays as it was.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("other.LCF");
    writeFileBytes(target, "someone else's file");
    // A link to a file in another folder is put at the output's name.
    QVERIFY(QFile::link(target, lcf));
    QCOMPARE(run({"write", conf, lcf}), 0);
    // The link is replaced by a regular file, and the file it pointed to stays as it was.
    QVERIFY(!QFileInfo(lcf).isSymLink());
    const QByteArray written = encodeConfiguration(parsed(description));
    QCOMPARE(bytesOf(lcf), written);
    QCOMPARE(bytesOf(target), QByteArray("someone else's file"));

    // A disk that takes only 100 bytes: told, and the old file stays whole.
    writeFileBytes(conf, describe(QStringList(kMinimalDescription) << "switch.1 = 1"));
    // A limit of 100 bytes is below the 600 the file needs, so the write fails.
    QCOMPARE(run({"write", conf, lcf}, 100), 1);
    QCOMPARE(QString::fromUtf8(err), lcf + ": не може да бъде записан: файлът е по-голям, отколкото е разрешено\n");
    // The earlier contents remain, and the listing below shows that no partial file was left.
    QCOMPARE(bytesOf(lcf), written);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QCOMPARE(left, QStringList({"LINPROG.LCF", "huge.conf", "link.LCF", "my-class.conf"}));

    // A standard output that takes nothing, as a full disk: what could not be printed fails the run.
    for (const QStringList& args : {QStringList{"print", lcf}, QStringList{"--help"}, QStringList{"--version"}}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C");
        p.setProcessEnvironment(env);
        // /dev/full takes no bytes, so every write to standard output fails for lack of space.
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start(tool, args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                 QStringLiteral("lcfwriter: стандартният изход не може да бъде записан: на диска няма свободно място\n"));
    }
}
#endif

void TestConfiguration::leadingZerosAreANumberLikeAnyOther_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("version");
    // Leading zeros, a sign, or many digits still give the plain number, so "0000000000000100" is
    // 100.
    QTest::newRow("sixteen digits") << "0000000000000100" << 100;
    QTest::newRow("signed") << "-000000000000000000000042" << -42;
    QTest::newRow("zeros only") << "+00000000000000000000" << 0;
    QTest::newRow("the largest") << "0000000002147483647" << 2147483647;
}

void TestConfiguration::leadingZerosAreANumberLikeAnyOther()
{
    QFETCH(QString, value);
    QFETCH(int, version);
    QStringList lines = kMinimalDescription;
    lines[1] = "version = " + value;
    ConfigDescription d;
    QList<DescriptionError> errors;
    QVERIFY(parseConfigDescription(describe(lines), &d, &errors));
    QCOMPARE(d.version, version);
}

// A description saved on a Bulgarian Windows machine: Windows-1251, CR LF, Cyrillic in the
// comments and the identifier. It gives the same values as the UTF-8 text; a text that is
// UTF-8 (a byte-order mark in front or not) stays UTF-8.
void TestConfiguration::windows1251Description()
{
    QStringList lines = kMinimalDescription;
    lines[0] = "identifier = УРОК # името на урока";
    lines << "# Превключватели" << "switch.3 = 1";
    const QString text = lines.join("\r\n") + "\r\n";
    const ConfigDescription fromUtf8 = parsed(text.toUtf8());
    QCOMPARE(fromUtf8.identifier, QString("УРОК"));
    QCOMPARE(fromUtf8.switches[2], std::int16_t(1));
    // The Windows-1251 bytes of the same text give the same description.
    QCOMPARE(parsed(Windows1251::encode(text)), fromUtf8);
    // With the UTF-8 byte order mark in front, the text is still read as UTF-8.
    QCOMPARE(parsed("\xEF\xBB\xBF" + text.toUtf8()), fromUtf8);
}

int main(int argc, char* argv[])
{
    // The child modes are chosen before QCoreApplication and before any test runs, so a child
    // prints only its own lines.
    if (argc == 3 && std::strcmp(argv[1], "--viewing-times-in") == 0)
        return viewingTimesChild(argv[2]);
#ifndef Q_OS_WIN
    if (argc == 4 && std::strcmp(argv[1], "--swapped-reads-in") == 0)
        return swappedReadsChild(argv[2], std::atoi(argv[3]));
#endif
    QCoreApplication app(argc, argv);
    TestConfiguration test;
    // Sets the source path that QFINDTESTDATA uses, which a custom main must set for itself.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_configuration.moc"
