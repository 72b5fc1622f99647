// The rules that decide the lesson folder and its configuration, called directly: where the
// user's lesson folder is, which LINPROG.LCF the launcher replaces with the template, and a
// student's folder in a class folder.
#include "FileBytes.h"
#include "Environment.h"
#include "FileFaults.h"
#include "launcher/LessonStart.h"
#include "lesson/ClassFolder.h"
#include "lesson/LessonFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <functional>
#include <memory>

#ifndef Q_OS_WIN
#include <sys/mount.h>
#include <sys/stat.h>
#endif

namespace {

// The template the launcher copies, read from the build folder. needsTemplate_data expects it to
// be 600 bytes.
QByteArray shippedConfiguration() { return fileBytes(QStringLiteral(LESSON_BINARY_DIR "/LINPROG.LCF")); }

#ifndef Q_OS_WIN
// HOME and XDG_CONFIG_HOME for the lifetime of the object.
class Environment {
public:
    // Saves both variables and whether HOME was set at all. A null home unsets HOME.
    // XDG_CONFIG_HOME is always put, even when empty.
    Environment(const QByteArray& home, const QByteArray& configHome)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")), m_hadHome(qEnvironmentVariableIsSet("HOME"))
    {
        home.isNull() ? qunsetenv("HOME") : qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", configHome);
    }
    ~Environment()
    {
        // HOME is unset again if it was unset before. XDG_CONFIG_HOME is put back as read, which
        // is empty if it had not been set.
        m_hadHome ? qputenv("HOME", m_home) : qunsetenv("HOME");
        qputenv("XDG_CONFIG_HOME", m_config);
    }

private:
    QByteArray m_home, m_config;
    bool m_hadHome;
};

// An empty file system mounted read-only over a folder for the lifetime of the object.
class ReadOnlyMount {
public:
    // The mount succeeds only with the privilege to mount. Otherwise m_mounted is false, the
    // constructor reports nothing, and active() tells the test to skip.
    explicit ReadOnlyMount(const QString& folder)
        : m_folder(QFile::encodeName(folder)),
          m_mounted(::mount("tmpfs", m_folder.constData(), "tmpfs", MS_RDONLY, "size=64k") == 0)
    {
    }
    ~ReadOnlyMount()
    {
        // MNT_DETACH detaches the mount even if something still holds a file in it.
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    // Not copyable, so a copy cannot unmount the folder a second time.
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;
    bool active() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted;
};
#else
// A folder's read-only mark binds nobody on Windows and Wine keeps no access lists: no share is
// read-only here.
class ReadOnlyMount {
public:
    // Never active, so the read-only row is skipped on Windows.
    explicit ReadOnlyMount(const QString&) {}
    bool active() const { return false; }
};
#endif

} // namespace

// Calls the folder rules directly. Rows that change the environment put it back through
// Environment, or by unsetting the variable, before the next row runs.
class TestLessonFolder : public QObject {
    Q_OBJECT

private slots:
#ifdef Q_OS_WIN
    void lessonFolderInTheProfilesDocuments();
#else
    void lessonFolder_data();
    void lessonFolder();
    void noHomeNoFolder();
#endif
    void needsTemplate_data();
    void needsTemplate();
    void classFolderSetting_data();
    void classFolderSetting();
    void studentFolderName_data();
    void studentFolderName();
    void aStudentWhoComesBackGetsTheSameFolder();
    void theTeachersConfigurationWinsAtEveryStart();
    void aClassConfigurationThatIsNoFileGivesTheTemplate();
    void anUnusableClassFolderStartsTheLessonLocally_data();
    void anUnusableClassFolderStartsTheLessonLocally();
};

#ifdef Q_OS_WIN
// Windows names the documents folder of the user's profile whatever the environment says.
void TestLessonFolder::lessonFolderInTheProfilesDocuments()
{
    const QString documents = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY(QFileInfo(documents).isDir());
    QCOMPARE(lesson::documentsFolder(), documents);
    QCOMPARE(lesson::lessonFolder(), documents + QStringLiteral("/Електронен урок - линейни програми"));
    const QList<launcher::Place> places = launcher::lessonPlaces();
    QCOMPARE(places.first().folder, lesson::lessonFolder());
    // The last place the launcher tries is a temporary one.
    QVERIFY(places.last().temporary);
}
#else
void TestLessonFolder::lessonFolder_data()
{
    QTest::addColumn<QStringList>("folders");   // made under HOME
    QTest::addColumn<QByteArray>("userDirs");   // XDG_DOCUMENTS_DIR in user-dirs.dirs; none when empty
    QTest::addColumn<QString>("documents");     // expected, relative to HOME

    QTest::newRow("Documents") << QStringList{"Documents"} << QByteArray() << "Documents";
    QTest::newRow("no documents folder: home") << QStringList{} << QByteArray() << "";
    QTest::newRow("user-dirs.dirs") << QStringList{"Documents", "Документи"} << QByteArray("$HOME/Документи")
                                    << "Документи";
    // "$HOME/" names the home folder itself, so the expected documents folder is home.
    QTest::newRow("documents set to home") << QStringList{"Documents"} << QByteArray("$HOME/") << "";
    // A share not mounted yet is still the user's documents folder; the launcher does not make it.
    QTest::newRow("set up but missing") << QStringList{} << QByteArray("$HOME/share/Документи") << "share/Документи";
}

void TestLessonFolder::lessonFolder()
{
    QFETCH(QStringList, folders);
    QFETCH(QByteArray, userDirs);
    QFETCH(QString, documents);

    // Folders and user-dirs.dirs are made before the environment is switched, so the rules read a
    // complete home.
    QTemporaryDir home;
    for (const QString& folder : folders)
        QVERIFY(QDir(home.path()).mkpath(folder));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral(".config")));
    if (!userDirs.isEmpty())
        writeFileBytes(home.filePath(QStringLiteral(".config/user-dirs.dirs")), "XDG_DOCUMENTS_DIR=\"" + userDirs + "\"\n");
    const Environment environment(QFile::encodeName(home.path()), QFile::encodeName(home.filePath(QStringLiteral(".config"))));

    // An empty expected path gives cleanPath(home + "/"), which is home itself.
    const QString expectedDocuments = QDir::cleanPath(home.path() + QLatin1Char('/') + documents);
    QCOMPARE(lesson::documentsFolder(), expectedDocuments);
    QCOMPARE(lesson::lessonFolder(), expectedDocuments + QStringLiteral("/Електронен урок - линейни програми"));
    // The launcher tries the usual folder first.
    QCOMPARE(launcher::lessonPlaces().first().folder, lesson::lessonFolder());
}

void TestLessonFolder::noHomeNoFolder()
{
    // No HOME and an empty XDG_CONFIG_HOME: no lesson folder at all. The launcher still offers two
    // places, the first with an empty folder and the last temporary.
    const Environment environment{QByteArray(), QByteArray()};
    QCOMPARE(lesson::lessonFolder(), QString());
    const QList<launcher::Place> places = launcher::lessonPlaces();
    QCOMPARE(places.size(), 2);
    QCOMPARE(places.first().folder, QString());
    QVERIFY(places.last().temporary);
}
#endif

void TestLessonFolder::needsTemplate_data()
{
    using Arrange = std::function<void(const QString& path)>;
    QTest::addColumn<Arrange>("arrange");
    QTest::addColumn<bool>("replaced");

    const QByteArray valid = shippedConfiguration();
    QVERIFY(valid.size() == 600);
    QByteArray teachers = valid;
    // Flipping the low bit of the first byte gives a file that differs from the template. The rows
    // expect it to be kept, as a teacher's own settings.
    teachers[0] = char(teachers[0] ^ 1);
    QByteArray longText = valid;
    // Records are 100 bytes long here, so 3 * 100 + 84 = 384 is a byte inside the fourth record.
    longText[3 * 100 + 84] = char(200); // record 4's text length
    QByteArray otherLesson = valid;
    // XOR with ('L' ^ 'M') turns an 'L' into an 'M', so the file reads as another lesson's.
    otherLesson[3 * 100 + 85] = char(otherLesson[3 * 100 + 85] ^ ('L' ^ 'M')); // "MINPROG"

    // The template goes in for a missing file, a size other than 600, 600 bytes the reader
    // refuses, a dangling link or a FIFO. A teacher's file, even read-only, another lesson's file
    // or a folder of that name is left alone.
    QTest::newRow("nothing") << Arrange([](const QString&) {}) << true;
    QTest::newRow("a teacher's file") << Arrange([teachers](const QString& p) { writeFileBytes(p, teachers); }) << false;
    QTest::newRow("a teacher's read-only file")
        << Arrange([teachers](const QString& p) {
               writeFileBytes(p, teachers);
               QFile::setPermissions(p, QFile::ReadOwner);
           })
        << false;
    QTest::newRow("0 bytes") << Arrange([](const QString& p) { writeFileBytes(p, {}); }) << true;
    QTest::newRow("599 bytes") << Arrange([valid](const QString& p) { writeFileBytes(p, valid.left(599)); }) << true;
    QTest::newRow("601 bytes") << Arrange([valid](const QString& p) { writeFileBytes(p, valid + 'x'); }) << true;
    QTest::newRow("600 bytes the reader refuses") << Arrange([longText](const QString& p) { writeFileBytes(p, longText); }) << true;
    QTest::newRow("another lesson's file") << Arrange([otherLesson](const QString& p) { writeFileBytes(p, otherLesson); }) << false;
    QTest::newRow("a folder of that name") << Arrange([](const QString& p) { QVERIFY(QDir().mkdir(p)); }) << false;
    QTest::newRow("a link to nothing") << Arrange([](const QString& p) { QVERIFY(makeSymbolicLink(p + ".gone", p)); }) << true;
#ifndef Q_OS_WIN // a Windows pipe stands in \\.\pipe\ only, never in a folder
    QTest::newRow("a FIFO") << Arrange([](const QString& p) { QVERIFY(::mkfifo(QFile::encodeName(p).constData(), 0600) == 0); })
                            << true;
#endif
}

void TestLessonFolder::needsTemplate()
{
    using Arrange = std::function<void(const QString& path)>;
    QFETCH(Arrange, arrange);
    QFETCH(bool, replaced);
    QTemporaryDir folder;
    // The arrangement is made at the path needsTemplate will look at, inside a fresh temporary
    // folder.
    arrange(folder.filePath(QStringLiteral("LINPROG.LCF")));
    QCOMPARE(launcher::needsTemplate(folder.path()), replaced);
}

void TestLessonFolder::classFolderSetting_data()
{
    QTest::addColumn<QByteArray>("file"); // the machine's settings file; no file when null
    QTest::addColumn<QString>("folder");
    QTest::newRow("no file") << QByteArray() << "";
    QFile shipped(QStringLiteral(LESSON_SOURCE_DIR "/packaging/lesson-player.conf"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    // The settings file as packaged names no class folder.
    QTest::newRow("as the package ships it") << shipped.readAll() << "";
    // The value is trimmed of the blanks around it, and the comment line is skipped.
    QTest::newRow("set, with a comment and blanks") << QByteArray("[class]\n# a comment\nfolder = /srv/7a \n") << "/srv/7a";
    QTest::newRow("empty") << QByteArray("[class]\nfolder=\n") << "";
    QTest::newRow("set") << QByteArray("[class]\nfolder=/srv/училище/7а\n") << "/srv/училище/7а";
    QTest::newRow("a Windows share") << QByteArray("[class]\nfolder=//server/class/7a\n") << "//server/class/7a";
}

void TestLessonFolder::classFolderSetting()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, folder);
    QTemporaryDir machine;
    const QString path = machine.filePath(QStringLiteral("lesson-player.conf"));
    if (!file.isNull())
        writeFileBytes(path, file);
    // The variable points the rules at this file, whether or not the row wrote it. Unsetting it
    // afterwards must restore the system's own path.
    putPathInEnvironment("LESSON_PLAYER_MACHINE_SETTINGS", path);
    QCOMPARE(lesson::machineSettingsFile(), path);
    QCOMPARE(lesson::classFolder(), folder);
    qunsetenv("LESSON_PLAYER_MACHINE_SETTINGS");
    QCOMPARE(lesson::machineSettingsFile(), lesson::systemMachineSettingsFile());
}

void TestLessonFolder::studentFolderName_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");
    // The name is the number in two digits and the name with its blanks collapsed. Characters a
    // share refuses become single spaces, and dots at the end go. A name with nothing usable, or a
    // number of 0 or 100, gives an empty name.
    QTest::newRow("plain") << 7 << "Иван Петров" << "07 Иван Петров";
    QTest::newRow("blanks around and between") << 7 << "  Иван \t  Петров " << "07 Иван Петров";
    QTest::newRow("characters a share refuses") << 12 << "Иван: \"Петров\" <a|b> *?/\\" << "12 Иван Петров a b";
    QTest::newRow("control characters") << 3 << QString("Мария\x01\nИванова") << "03 Мария Иванова";
    QTest::newRow("dots at the end") << 3 << "Мария Иванова..." << "03 Мария Иванова";
    QTest::newRow("a reserved name stays behind the number") << 5 << "CON" << "05 CON";
    QTest::newRow("nothing usable") << 5 << " ?. " << "";
    QTest::newRow("no number") << 0 << "Иван Петров" << "";
    QTest::newRow("beyond a register") << 100 << "Иван Петров" << "";
}

void TestLessonFolder::studentFolderName()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QCOMPARE(lesson::studentFolderName(number, name), folder);
}

// Another period, another computer, the name typed in small letters.
void TestLessonFolder::aStudentWhoComesBackGetsTheSameFolder()
{
    QTemporaryDir classFolder;
    QVERIFY(QDir(classFolder.path()).mkdir(QStringLiteral("07 Иван Петров")));
    // The lowercase name finds the folder already made with capitals. A folder that does not exist
    // yet comes back as given.
    const QString again = lesson::studentFolderName(7, QStringLiteral("иван петров"));
    QCOMPARE(lesson::studentFolder(classFolder.path(), again), classFolder.filePath(QStringLiteral("07 Иван Петров")));
    QCOMPARE(lesson::studentFolder(classFolder.path(), QStringLiteral("08 Мария Иванова")),
             classFolder.filePath(QStringLiteral("08 Мария Иванова")));
}

// A student who saved a 3000 s allowance into the copy in the student's folder loses it at the
// next start: the class's file replaces it.
void TestLessonFolder::theTeachersConfigurationWinsAtEveryStart()
{
    // The class's file differs from the template in its first byte, so a copy of it can be told
    // apart.
    QTemporaryDir classFolder;
    QByteArray teachers = shippedConfiguration();
    teachers[0] = char(teachers[0] ^ 1);
    writeFileBytes(classFolder.filePath(QStringLiteral("LINPROG.LCF")), teachers);
    const QString student = classFolder.filePath(QStringLiteral("07 Иван Петров"));
    const QList<launcher::Place> places{launcher::studentPlace(classFolder.path(), student)};

    // One pass with no copy in the student's folder and one with the template already there. Both
    // times the class's file must end up in the student's folder, with no notice.
    for (const QByteArray& before : {QByteArray(), shippedConfiguration()}) {
        if (!before.isNull())
            writeFileBytes(student + QStringLiteral("/LINPROG.LCF"), before);
        const launcher::Preparation prepared =
            launcher::prepareLessonFolder(places, QStringLiteral(LESSON_BINARY_DIR "/LINPROG.LCF"));
        QCOMPARE(prepared.folder, student);
        QCOMPARE(prepared.notice, QString());
        QFile copy(student + QStringLiteral("/LINPROG.LCF"));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), teachers);
    }
}

// A class configuration that is no file to read: never waited on nor read whole, the template
// goes in instead.
void TestLessonFolder::aClassConfigurationThatIsNoFileGivesTheTemplate()
{
#ifdef Q_OS_WIN
    QSKIP("FIFOs are the POSIX file systems' own");
#else
    for (const auto& [fifo, reason] : {std::pair{true, QStringLiteral("това не е обикновен файл, а устройство или именуван канал")},
                                       std::pair{false, QStringLiteral("файлът е твърде голям (1073741824 байта)")}}) {
        QTemporaryDir classFolder;
        const QString configuration = classFolder.filePath(QStringLiteral("LINPROG.LCF"));
        // Either a FIFO or a 1 GiB file takes the place of the class's configuration. Each has its
        // own reason in the notice.
        if (fifo) {
            QVERIFY(::mkfifo(QFile::encodeName(configuration).constData(), 0644) == 0);
        } else {
            QFile huge(configuration);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // 1 << 30 is 1073741824 bytes, the size quoted in the expected reason.
            QVERIFY(huge.resize(qint64(1) << 30)); // sparse
        }
        const QString student = classFolder.filePath(QStringLiteral("07 Иван Петров"));
        const launcher::Preparation prepared = launcher::prepareLessonFolder(
            {launcher::studentPlace(classFolder.path(), student)}, QStringLiteral(LESSON_BINARY_DIR "/LINPROG.LCF"));
        QCOMPARE(prepared.folder, student);
        QCOMPARE(fileBytes(student + QStringLiteral("/LINPROG.LCF")), shippedConfiguration());
        // The path in the notice is in native separators, so it reads the same as the system
        // writes it.
        QCOMPARE(prepared.notice, QStringLiteral("Файлът на учителя „%1“ не може да бъде използван (%2), затова урокът "
                                                 "започва с настройките, с които е инсталиран.")
                                      .arg(QDir::toNativeSeparators(configuration), reason));
    }
#endif
}

void TestLessonFolder::anUnusableClassFolderStartsTheLessonLocally_data()
{
    // Row "share/7a" names a folder that is never made. Row "7a" is made and mounted read-only, so
    // the student's folder cannot be created in it.
    QTest::addColumn<QString>("classFolder"); // under the test's folder
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("said");
    QTest::newRow("a share not mounted") << "share/7a" << false << "Папката „%1“ не съществува";
    QTest::newRow("a share not writable") << "7a" << true << "Папката „%1/07 Иван Петров“ не може да бъде създадена";
}

void TestLessonFolder::anUnusableClassFolderStartsTheLessonLocally()
{
    QFETCH(QString, classFolder);
    QFETCH(bool, readOnly);
    QFETCH(QString, said);
    QTemporaryDir root;
    const QString share = root.filePath(classFolder);
    const QString local = root.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(local));
    // A share mounted read-only: refused to every user, root too.
    std::unique_ptr<ReadOnlyMount> mounted;
    if (readOnly) {
        QVERIFY(QDir().mkpath(share));
        mounted = std::make_unique<ReadOnlyMount>(share);
        // A failed mount skips the row rather than testing a folder that is still writable.
        if (!mounted->active())
            QSKIP("a share mounted read-only needs root on Linux; Windows has none to make");
    }
    const QString inHome = local + QStringLiteral("/Електронен урок - линейни програми");
    // The student's place on the share comes first and the home folder second. When the first
    // cannot be used, the lesson must start in the second.
    const QList<launcher::Place> places{
        launcher::studentPlace(share, share + QStringLiteral("/07 Иван Петров")), launcher::Place{.folder = inHome}};

    const launcher::Preparation prepared =
        launcher::prepareLessonFolder(places, QStringLiteral(LESSON_BINARY_DIR "/LINPROG.LCF"));
    QVERIFY2(prepared.folder == inHome, qPrintable(prepared.notice));
    // The folders as the system writes them.
    QVERIFY2(prepared.notice.startsWith(said.arg(QDir::toNativeSeparators(share))), qPrintable(prepared.notice));
    QVERIFY2(prepared.notice.endsWith(QStringLiteral("урокът започва в папката „%1“ и работата ви ще се записва там.")
                                          .arg(QDir::toNativeSeparators(inHome))),
             qPrintable(prepared.notice));
    // The fallback folder also gets a configuration file.
    QVERIFY(QFileInfo::exists(inHome + QStringLiteral("/LINPROG.LCF")));
}

QTEST_GUILESS_MAIN(TestLessonFolder)
#include "test_lesson_folder.moc"
