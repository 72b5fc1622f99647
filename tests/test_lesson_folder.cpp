// The rules that decide the lesson folder and its configuration, called directly: where the
// user's lesson folder is, and which LINPROG.LCF the launcher replaces with the template.
#include "launcher/LessonStart.h"
#include "lesson/LessonFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

namespace {

QByteArray shippedConfiguration()
{
    QFile file(QStringLiteral(LESSON_BINARY_DIR "/LINPROG.LCF"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// HOME and XDG_CONFIG_HOME for the lifetime of the object.
class Environment {
public:
    Environment(const QByteArray& home, const QByteArray& configHome)
        : m_home(qgetenv("HOME")), m_config(qgetenv("XDG_CONFIG_HOME")), m_hadHome(qEnvironmentVariableIsSet("HOME"))
    {
        home.isNull() ? qunsetenv("HOME") : qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", configHome);
    }
    ~Environment()
    {
        m_hadHome ? qputenv("HOME", m_home) : qunsetenv("HOME");
        qputenv("XDG_CONFIG_HOME", m_config);
    }

private:
    QByteArray m_home, m_config;
    bool m_hadHome;
};

} // namespace

class TestLessonFolder : public QObject {
    Q_OBJECT

private slots:
    void lessonFolder_data();
    void lessonFolder();
    void noHomeNoFolder();
    void needsTemplate_data();
    void needsTemplate();
};

void TestLessonFolder::lessonFolder_data()
{
    QTest::addColumn<QStringList>("folders");   // made under HOME
    QTest::addColumn<QByteArray>("userDirs");   // XDG_DOCUMENTS_DIR in user-dirs.dirs; none when empty
    QTest::addColumn<QString>("documents");     // expected, relative to HOME

    QTest::newRow("Documents") << QStringList{"Documents"} << QByteArray() << "Documents";
    QTest::newRow("no documents folder: home") << QStringList{} << QByteArray() << "";
    QTest::newRow("user-dirs.dirs") << QStringList{"Documents", "Документи"} << QByteArray("$HOME/Документи")
                                    << "Документи";
    QTest::newRow("documents set to home") << QStringList{"Documents"} << QByteArray("$HOME/") << "";
    // A share not mounted yet is still the user's documents folder; the launcher does not make it.
    QTest::newRow("set up but missing") << QStringList{} << QByteArray("$HOME/share/Документи") << "share/Документи";
}

void TestLessonFolder::lessonFolder()
{
    QFETCH(QStringList, folders);
    QFETCH(QByteArray, userDirs);
    QFETCH(QString, documents);

    QTemporaryDir home;
    for (const QString& folder : folders)
        QVERIFY(QDir(home.path()).mkpath(folder));
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral(".config")));
    if (!userDirs.isEmpty())
        write(home.filePath(QStringLiteral(".config/user-dirs.dirs")), "XDG_DOCUMENTS_DIR=\"" + userDirs + "\"\n");
    const Environment environment(QFile::encodeName(home.path()), QFile::encodeName(home.filePath(QStringLiteral(".config"))));

    const QString expectedDocuments = QDir::cleanPath(home.path() + QLatin1Char('/') + documents);
    QCOMPARE(lesson::documentsFolder(), expectedDocuments);
    QCOMPARE(lesson::lessonFolder(), expectedDocuments + QStringLiteral("/Електронен урок - линейни програми"));
    // The launcher tries the usual folder first.
    QCOMPARE(launcher::lessonPlaces().first().folder, lesson::lessonFolder());
}

void TestLessonFolder::noHomeNoFolder()
{
    const Environment environment{QByteArray(), QByteArray()};
    QCOMPARE(lesson::lessonFolder(), QString());
    const QList<launcher::Place> places = launcher::lessonPlaces();
    QCOMPARE(places.size(), 2);
    QCOMPARE(places.first().folder, QString());
    QVERIFY(places.last().temporary);
}

void TestLessonFolder::needsTemplate_data()
{
    using Arrange = std::function<void(const QString& path)>;
    QTest::addColumn<Arrange>("arrange");
    QTest::addColumn<bool>("replaced");

    const QByteArray valid = shippedConfiguration();
    QVERIFY(valid.size() == 600);
    QByteArray teachers = valid;
    teachers[0] = char(teachers[0] ^ 1);
    QByteArray longText = valid;
    longText[3 * 100 + 84] = char(200); // record 4's text length
    QByteArray otherLesson = valid;
    otherLesson[3 * 100 + 85] = char(otherLesson[3 * 100 + 85] ^ ('L' ^ 'M')); // "MINPROG"

    QTest::newRow("nothing") << Arrange([](const QString&) {}) << true;
    QTest::newRow("a teacher's file") << Arrange([teachers](const QString& p) { write(p, teachers); }) << false;
    QTest::newRow("a teacher's read-only file")
        << Arrange([teachers](const QString& p) {
               write(p, teachers);
               QFile::setPermissions(p, QFile::ReadOwner);
           })
        << false;
    QTest::newRow("0 bytes") << Arrange([](const QString& p) { write(p, {}); }) << true;
    QTest::newRow("599 bytes") << Arrange([valid](const QString& p) { write(p, valid.left(599)); }) << true;
    QTest::newRow("601 bytes") << Arrange([valid](const QString& p) { write(p, valid + 'x'); }) << true;
    QTest::newRow("600 bytes the reader refuses") << Arrange([longText](const QString& p) { write(p, longText); }) << true;
    QTest::newRow("another lesson's file") << Arrange([otherLesson](const QString& p) { write(p, otherLesson); }) << false;
    QTest::newRow("a folder of that name") << Arrange([](const QString& p) { QVERIFY(QDir().mkdir(p)); }) << false;
    QTest::newRow("a link to nothing") << Arrange([](const QString& p) { QVERIFY(QFile::link(p + ".gone", p)); }) << true;
    QTest::newRow("a FIFO") << Arrange([](const QString& p) { QVERIFY(::mkfifo(QFile::encodeName(p).constData(), 0600) == 0); })
                            << true;
}

void TestLessonFolder::needsTemplate()
{
    using Arrange = std::function<void(const QString& path)>;
    QFETCH(Arrange, arrange);
    QFETCH(bool, replaced);
    QTemporaryDir folder;
    arrange(folder.filePath(QStringLiteral("LINPROG.LCF")));
    QCOMPARE(launcher::needsTemplate(folder.path()), replaced);
}

QTEST_GUILESS_MAIN(TestLessonFolder)
#include "test_lesson_folder.moc"
