// The one careful read: whatever stands at a name is told without waiting on it, and never read
// beyond its kind's limit.
#include "files/ReadFile.h"
#include "files/SaveFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using namespace lesson;
using Kind = ReadResult::Kind;

// Registered so that Kind can be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(lesson::ReadResult::Kind)

class TestCarefulRead : public QObject {
    Q_OBJECT

private slots:
    void tellsWhatStandsAtTheName_data();
    void tellsWhatStandsAtTheName();
    void unreadableNamesItsReason();
    void unreachableShareToldAsSuch_data();
    void unreachableShareToldAsSuch();
};

namespace {

// What the case puts at path in folder.
using Make = void (*)(const QString& folder, const QString& path);

// Writes the bytes to path, failing the current test if the file cannot be opened or is written
// short.
void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

void TestCarefulRead::tellsWhatStandsAtTheName_data()
{
    // Each row gives how to set up the name, the kind readFile should report, and the expected
    // reason text, which is empty for a successful read.
    QTest::addColumn<Make>("make");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("an answer") << Make([](const QString&, const QString& path) { write(path, "1\r\nx = sqrt(2);\r\n"); })
                               << Kind::Read << QString();
    QTest::newRow("an empty file") << Make([](const QString&, const QString& path) { write(path, {}); }) << Kind::Read
                                   << QString();
    // Nothing is created, so the name does not exist.
    QTest::newRow("nothing") << Make([](const QString&, const QString&) {}) << Kind::Missing << "няма такъв файл";
    // A plain file is written where a folder of the path should be; the read passes through it as
    // sub/sub, and that also counts as missing.
    QTest::newRow("a folder on the way is a file")
        << Make([](const QString& folder, const QString&) { write(folder + "/sub", "x"); }) << Kind::Missing
        << "няма такъв файл";
    QTest::newRow("a folder") << Make([](const QString&, const QString& path) { QVERIFY(QDir().mkdir(path)); })
                              << Kind::Folder << "на мястото на файла има папка";
    // Opened for reading, a FIFO with no writer would wait for one forever.
    QTest::newRow("a FIFO") << Make([](const QString&, const QString& path) {
        // mkfifo creates the pipe without opening it, so setting up never blocks.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }) << Kind::NotAFile << "това не е обикновен файл, а устройство или именуван канал";
    // Read to its end, /dev/zero has none.
    QTest::newRow("a link to /dev/zero")
        << Make([](const QString&, const QString& path) { QVERIFY(QFile::link("/dev/zero", path)); })
        << Kind::NotAFile << "това не е обикновен файл, а устройство или именуван канал";
    // truncate grows the empty file to 1 << 30 = 1073741824 bytes without writing them, and the
    // reason reports that size.
    QTest::newRow("a sparse gigabyte") << Make([](const QString&, const QString& path) {
        write(path, {});
        QCOMPARE(::truncate(QFile::encodeName(path).constData(), off_t(1) << 30), 0);
    }) << Kind::TooLarge << "файлът е твърде голям (1073741824 байта)";
    // The reason shows the limit plus one as 1048577, so kAnswerFile.limit is 1048576 bytes.
    QTest::newRow("one byte beyond the limit") << Make([](const QString&, const QString& path) {
        write(path, QByteArray(kAnswerFile.limit + 1, 'x'));
    }) << Kind::TooLarge << "файлът е твърде голям (1048577 байта)";
    QTest::newRow("just the limit") << Make([](const QString&, const QString& path) {
        write(path, QByteArray(kAnswerFile.limit, 'x'));
    }) << Kind::Read << QString();
    // Five bytes, among them zero bytes, are enough to be judged not text.
    QTest::newRow("binary") << Make([](const QString&, const QString& path) { write(path, QByteArray("MZ\0\0\x90", 5)); })
                            << Kind::NotText << "файлът не е текст";
    // path links to b and b links back to path, so resolving either never ends.
    QTest::newRow("a loop of links") << Make([](const QString& folder, const QString& path) {
        QVERIFY(QFile::link(folder + "/b", path));
        QVERIFY(QFile::link(path, folder + "/b"));
    }) << Kind::Unreadable << "връзките в пътя водят в кръг";
}

void TestCarefulRead::tellsWhatStandsAtTheName()
{
    QFETCH(Make, make);
    QFETCH(Kind, kind);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The file sits one folder down, so make can put a file where that folder's own subfolder
    // would be.
    const QString path = folder.filePath(QStringLiteral("sub/LINPROG_01.TXT"));
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("sub"))));
    make(folder.filePath(QStringLiteral("sub")), path);
    // Only the folder-on-the-way row reads a different name, one that passes through the file
    // sub/sub.
    const QString atName = QTest::currentDataTag() == QByteArray("a folder on the way is a file")
                               ? folder.filePath(QStringLiteral("sub/sub/LINPROG_01.TXT"))
                               : path;

    const ReadResult read = readFile(atName, kAnswerFile);
    QCOMPARE(read.kind, kind);
    QCOMPARE(readFailureReason(read), reason);
    // ok() holds exactly when the kind is Read.
    QCOMPARE(read.ok(), kind == Kind::Read);
    if (read.ok()) {
        QFile plain(path);
        QVERIFY(plain.open(QIODevice::ReadOnly));
        // A successful read returns the file's whole contents, compared here with a plain Qt read
        // of the same file.
        QCOMPARE(read.bytes, plain.readAll());
    } else {
        // Any failure returns no bytes at all.
        QVERIFY(read.bytes.isEmpty());
    }
}

void TestCarefulRead::unreadableNamesItsReason()
{
    // Root bypasses the permission checks, so the read would succeed.
    if (::geteuid() == 0)
        QSKIP("root reads every file whatever its rights");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("LINPROG_01.TXT"));
    write(path, "1\r\n");
    // Only the owner's write right is left, so opening for reading fails.
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    const ReadResult read = readFile(path, kAnswerFile);
    QCOMPARE(read.kind, Kind::Unreadable);
    QCOMPARE(readFailureReason(read), QStringLiteral("нямате право да го четете"));
}

void TestCarefulRead::unreachableShareToldAsSuch_data()
{
    // Each row carries one errno value, named after its macro.
    QTest::addColumn<int>("error");
    // What a FUSE SMB client or NFS answers while the server or the network is away.
    for (const auto& [name, error] : {std::pair{"ENOTCONN", ENOTCONN}, {"EHOSTDOWN", EHOSTDOWN},
                                      {"EHOSTUNREACH", EHOSTUNREACH}, {"ETIMEDOUT", ETIMEDOUT}, {"ESTALE", ESTALE},
                                      {"ECONNABORTED", ECONNABORTED}, {"ECONNRESET", ECONNRESET},
                                      {"ENETDOWN", ENETDOWN}, {"ENODEV", ENODEV}})
        QTest::newRow(name) << error;
}

void TestCarefulRead::unreachableShareToldAsSuch()
{
    QFETCH(int, error);
    const QString expected =
        QStringLiteral("папката не е достъпна: компютърът, на който е, не отговаря или връзката с него е прекъсната");
    QVERIFY(isUnreachable(error));
    // A read failure and a save failure with the same error give the same reason.
    QCOMPARE(readFailureReason({.kind = Kind::Unreadable, .error = error}), expected);
    QCOMPARE(saveFailureReason(error), expected);
    // Ordinary missing-file and permission errors are not counted as unreachable.
    QVERIFY(!isUnreachable(ENOENT));
    QVERIFY(!isUnreachable(EACCES));
}

// A test main without a GUI application, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestCarefulRead)
#include "test_careful_read.moc"
