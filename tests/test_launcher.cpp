// The installed lesson-player-start, run as a student runs it from the menu, with a player that
// only records where it was started. Each case is a home folder in a state met in a classroom.
#include "FileBytes.h"
#include "lesson/LessonFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Root writes anywhere: run as root, the launcher runs as the user "nobody" instead, so that
// file permissions apply as they do to a student.
constexpr uid_t kStudent = 65534;
bool asRoot() { return ::geteuid() == 0; }
// The uid the launched process runs as: kStudent when the tests run as root, since launch() then
// switches the child to it, otherwise the caller's own uid. start() compares the copied
// configuration's owner with it, and inTemporary() names the per-user temporary folder after it.
uid_t studentUid() { return asRoot() ? kStudent : ::getuid(); }

// Hands a whole tree to kStudent after a case has built it as root. Links are changed with lchown
// and never followed, so a dangling or looping link made by a case neither stops the walk nor
// reaches outside the tree. Without root it does nothing, because the files already belong to the
// one running.
void giveToStudent(const QString& path)
{
    if (!asRoot())
        return;
    QVERIFY(::lchown(QFile::encodeName(path).constData(), kStudent, kStudent) == 0);
    if (QFileInfo(path).isSymLink() || !QFileInfo(path).isDir())
        return;
    // Hidden is needed to list .config. System is what makes QDir also list links whose target is
    // gone, which some cases create.
    for (const QString& entry : QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        giveToStudent(QDir(path).filePath(entry));
}

// Leaves only owner read and search, so the owner can enter and list the folder but can create,
// rename or delete nothing in it. lchown in giveToStudent keeps modes, so this still holds once
// the folder is the student's.
void makeReadOnly(const QString& folder) { QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner); }

// One student's account: HOME, its configuration folder, a temporary folder and the place the
// stand-in player writes to.
struct Account {
    // Lays out root/home, root/tmp and root/record. Only the record's folder is made, not the file
    // itself, so only the player brings that file into being.
    explicit Account(const QString& root)
        : home(root + QStringLiteral("/home")), temporary(root + QStringLiteral("/tmp")),
          record(root + QStringLiteral("/record/started-in"))
    {
        // .config is made even when no user-dirs file is written, because launch() always points
        // XDG_CONFIG_HOME at it.
        QDir().mkpath(home + QStringLiteral("/.config"));
        QDir().mkpath(temporary);
        QDir().mkpath(root + QStringLiteral("/record"));
    }
    // Detaches each file system a case mounted; MNT_DETACH lets it go even if something still
    // holds it open. In start() the account is declared after the QTemporaryDir, so this runs
    // before the temporary tree is removed.
    ~Account()
    {
        for (const QString& mounted : mounts)
            ::umount2(QFile::encodeName(mounted).constData(), MNT_DETACH);
    }
    // The folder the launcher uses when no user-dirs file names one, as the "first start" row
    // shows.
    QString documents() const { return home + QStringLiteral("/Documents"); }
    QString inDocuments() const { return documents() + QLatin1Char('/') + lesson::lessonFolderName(); }
    QString inHome() const { return home + QLatin1Char('/') + lesson::lessonFolderName(); }
    // Per-user folder under TMPDIR, named with the launcher's uid. For example, run as root it is
    // root/tmp/lesson-player-65534/ followed by the lesson folder name.
    QString inTemporary() const
    {
        return temporary + QStringLiteral("/lesson-player-%1/").arg(studentUid()) + lesson::lessonFolderName();
    }
    // The value is written quoted and as given, with $HOME not expanded, so the launcher must do
    // the expansion against HOME itself.
    void userDirs(const QByteArray& documentsLine) const
    {
        writeFileBytes(home + QStringLiteral("/.config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"" + documentsLine + "\"\n");
    }

    QString home, temporary, record;
    // False makes launch() leave HOME out of the environment entirely, rather than set it to an
    // empty value.
    bool homeSet = true;
    // Mount points a case's arrange made, detached by the destructor.
    QStringList mounts;
};

// What LINPROG.LCF in the started folder must hold: the installed template, the teacher's bytes
// left in place, or nothing to check because no lesson started.
enum class Expected { Template, Teacher, Nothing };

// One row of the start() table. The trailing members have defaults, so most rows give only their
// first five values.
struct Case {
    const char* name;
    std::function<void(Account&)> arrange;        // run as root before the student owns the tree
    std::function<QString(const Account&)> started; // where the lesson must run; empty: it must not start
    Expected configuration;
    bool notice;                                    // a sentence says where the work goes
    // Checks run after the launch that what the student already had is still there; empty for most
    // rows.
    std::function<void(const Account&)> unchanged = {};
    // Rows that mount a file system or rely on running as nobody are skipped without root.
    bool needsRoot = false;
    QString why = {}; // what the sentence must say of the usual place
};

// initTestCase checks this file is 600 bytes and equal to the installed copy, which the size-based
// rows below rely on.
QByteArray templateBytes() { return fileBytes(QStringLiteral(LESSON_BINARY_DIR "/LINPROG.LCF")); }

// A teacher's configuration: valid, and not the shipped one.
QByteArray teachersBytes()
{
    QByteArray bytes = templateBytes();
    // Flipping one bit keeps all 600 bytes, so the file passes any size check yet differs from the
    // template. That is what lets start() tell a kept file from a fresh copy.
    bytes[0] = char(bytes[0] ^ 1);
    return bytes;
}

const QList<Case>& cases()
{
    // Built once on first call and shared by start_data and start, which address rows by index.
    // The arrange lambdas change only the Account, never the table.
    static const QList<Case> table{
        {"first start",
         [](Account& a) { QDir().mkpath(a.documents()); },
         [](const Account& a) { return a.inDocuments(); }, Expected::Template, false},
        {"no documents folder: the home folder",
         [](Account&) {},
         [](const Account& a) { return a.inHome(); }, Expected::Template, false},
        {"a Bulgarian desktop's documents folder",
         [](Account& a) {
             // Both folders exist, so the Cyrillic one being chosen shows that the user-dirs line
             // is read, rather than Documents being taken because it exists.
             QDir().mkpath(a.home + QStringLiteral("/Документи"));
             QDir().mkpath(a.documents());
             a.userDirs("$HOME/Документи");
         },
         [](const Account& a) { return a.home + QStringLiteral("/Документи/") + lesson::lessonFolderName(); },
         Expected::Template, false},
        {"second start: the teacher's file is kept",
         [](Account& a) {
             QDir().mkpath(a.inDocuments());
             writeFileBytes(a.inDocuments() + QStringLiteral("/LINPROG.LCF"), teachersBytes());
         },
         [](const Account& a) { return a.inDocuments(); }, Expected::Teacher, false},
        {"a 0-byte read-only file from a full disk is replaced",
         [](Account& a) {
             // Owner-read only, so the launcher cannot write into the file and has to replace it;
             // an empty file is what a write cut off by a full disk leaves.
             QDir().mkpath(a.inDocuments());
             writeFileBytes(a.inDocuments() + QStringLiteral("/LINPROG.LCF"), {});
             QFile::setPermissions(a.inDocuments() + QStringLiteral("/LINPROG.LCF"), QFile::ReadOwner);
         },
         [](const Account& a) { return a.inDocuments(); }, Expected::Template, false},
        {"a file of the wrong size is replaced",
         [](Account& a) {
             QDir().mkpath(a.inDocuments());
             // 300 of the 600 bytes: a file cut short anywhere also counts as broken.
             writeFileBytes(a.inDocuments() + QStringLiteral("/LINPROG.LCF"), templateBytes().left(300));
         },
         [](const Account& a) { return a.inDocuments(); }, Expected::Template, false},
        {"HOME unset",
         [](Account& a) { a.homeSet = false; },
         // The user database names nobody's home /nonexistent.
         [](const Account& a) { return a.inTemporary(); }, Expected::Template, true, {}, true},
        {"HOME read-only",
         [](Account& a) { makeReadOnly(a.home); },
         [](const Account& a) { return a.inTemporary(); }, Expected::Template, true},
        {"documents read-only: the home folder",
         [](Account& a) {
             // Documents exists, but the student cannot create anything in it, so the lesson goes
             // to home and a notice is due.
             QDir().mkpath(a.documents());
             makeReadOnly(a.documents());
         },
         [](const Account& a) { return a.inHome(); }, Expected::Template, true},
        {"documents on a share not mounted: the home folder",
         [](Account& a) {
             // Only the mount point exists and the named folder lies below it. Creating that path
             // would write onto the mount point, which the unchanged check forbids.
             QDir().mkpath(a.home + QStringLiteral("/share"));
             a.userDirs("$HOME/share/Документи");
         },
         [](const Account& a) { return a.inHome(); }, Expected::Template, true,
         [](const Account& a) {
             QVERIFY2(QDir(a.home + QStringLiteral("/share")).isEmpty(), "something was made on the mount point");
         }},
        {"documents a loop of links: said as such, not as missing",
         [](Account& a) {
             QDir().mkpath(a.home + QStringLiteral("/share"));
             // A link to itself: opening the path fails with a loop error rather than not-found,
             // and the row's why text requires the notice to give that reason.
             QVERIFY(QFile::link(a.home + QStringLiteral("/share/Документи"), a.home + QStringLiteral("/share/Документи")));
             a.userDirs("$HOME/share/Документи");
         },
         [](const Account& a) { return a.inHome(); }, Expected::Template, true, {}, false,
         QStringLiteral("не може да бъде отворена: връзките в пътя водят в кръг")},
        {"a file where the folder goes",
         [](Account& a) {
             QDir().mkpath(a.documents());
             // A plain file takes the lesson folder's name; the launcher must go elsewhere and
             // leave its bytes as they were.
             writeFileBytes(a.inDocuments(), "a student's file");
         },
         [](const Account& a) { return a.inHome(); }, Expected::Template, true,
         [](const Account& a) { QCOMPARE(fileBytes(a.inDocuments()), QByteArray("a student's file")); }},
        {"a dangling link where the folder goes",
         [](Account& a) {
             QDir().mkpath(a.documents());
             // The link's target is never made. The checks after the launch confirm that the
             // launcher neither replaced the link nor created its target.
             QVERIFY(QFile::link(a.home + QStringLiteral("/gone"), a.inDocuments()));
         },
         [](const Account& a) { return a.inHome(); }, Expected::Template, true,
         [](const Account& a) {
             QCOMPARE(QFileInfo(a.inDocuments()).symLinkTarget(), a.home + QStringLiteral("/gone"));
             QVERIFY(!QFileInfo::exists(a.home + QStringLiteral("/gone")));
         }},
        {"no documents folder and a file where the folder goes in home",
         [](Account& a) { writeFileBytes(a.inHome(), "a student's file"); },
         [](const Account& a) { return a.inTemporary(); }, Expected::Template, true,
         [](const Account& a) { QCOMPARE(fileBytes(a.inHome()), QByteArray("a student's file")); }},
        {"a full home: no cut-off file, the work goes elsewhere",
         [](Account& a) {
             // A 64 KiB tmpfs over home, filled to the last block, so writing the copy fails part
             // way. Mounting needs root, and the Account's destructor unmounts it.
             QVERIFY(::mount("tmpfs", QFile::encodeName(a.home).constData(), "tmpfs", 0, "size=64k") == 0);
             a.mounts.append(a.home);
             QDir().mkpath(a.documents());
             QFile filler(a.home + QStringLiteral("/filler"));
             QVERIFY(filler.open(QIODevice::WriteOnly));
             // Writes 4 KiB blocks until a write or flush fails, that is, until the file system is
             // full. flush is needed because QFile buffers writes and would otherwise report
             // success.
             while (filler.write(QByteArray(4096, 'x')) > 0 && filler.flush()) {
             }
         },
         [](const Account& a) { return a.inTemporary(); }, Expected::Template, true,
         [](const Account& a) { QVERIFY(!QFileInfo::exists(a.inDocuments() + QStringLiteral("/LINPROG.LCF"))); }, true},
        {"nothing writable: the lesson does not start",
         [](Account& a) {
             // With both home and TMPDIR read-only no folder is left, so the player must not start
             // and the exit code must be 1.
             makeReadOnly(a.home);
             makeReadOnly(a.temporary);
         },
         [](const Account&) { return QString(); }, Expected::Nothing, true},
    };
    return table;
}

} // namespace

// The launcher component is installed once into m_prefix and started once per row. Slots share
// that prefix, so any slot that alters it must restore it for the slots that follow.
class TestLauncher : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void start_data();
    void start();
    void withoutTemplateTheLessonStillStarts();
    void helpStartsNothing();

private:
    // exitCode stays -1 and the strings stay empty when the process does not finish within the
    // time limit.
    struct Run {
        int exitCode = -1;
        QString started; // what the player recorded
        QString said;    // the launcher's standard error
        QString output;  // its standard output
    };
    Run launch(const Account& account, const QStringList& arguments = {});

    // Made readable and searchable by others so kStudent can reach bin and share inside it.
    QTemporaryDir m_prefix;
    QString m_launcher;
};

void TestLauncher::initTestCase()
{
    QVERIFY(m_prefix.isValid());
    // QTemporaryDir creates the folder owner-only, and a launcher running as kStudent could not
    // reach the installed files without these bits.
    QFile::setPermissions(m_prefix.path(), QFile::permissions(m_prefix.path()) | QFile::ExeOther | QFile::ReadOther);
    QProcess install;
    // Only the launcher component is installed through cmake, so the test runs the installed
    // script and data layout rather than the build tree.
    install.start(QStringLiteral(CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(LESSON_BINARY_DIR),
                                                  QStringLiteral("--prefix"), m_prefix.path(),
                                                  QStringLiteral("--component"), QStringLiteral("launcher")});
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
    m_launcher = m_prefix.filePath(QStringLiteral("bin/lesson-player-start"));
    QVERIFY(QFileInfo(m_launcher).isExecutable());
    // The recording player is placed beside the launcher under the name the launcher starts.
    QVERIFY(QFile::copy(QStringLiteral(LAUNCHER_STAND_IN), m_prefix.filePath(QStringLiteral("bin/lesson-player"))));
    // Pinning the size keeps the 300-byte and flipped-byte rows meaningful.
    QCOMPARE(templateBytes().size(), 600);
    QCOMPARE(fileBytes(m_prefix.filePath(QStringLiteral("share/lesson-player/LINPROG.LCF"))), templateBytes());
}

TestLauncher::Run TestLauncher::launch(const Account& account, const QStringList& arguments)
{
    // Starts from an empty environment, so none of the caller's HOME, XDG or locale settings
    // reaches the launcher; only the variables listed here exist.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
    if (account.homeSet)
        environment.insert(QStringLiteral("HOME"), account.home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), account.home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("TMPDIR"), account.temporary);
    // Offscreen platform and the no-window switch let the launcher run without a display; the
    // checks read its notices from standard error.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LESSON_PLAYER_START_NO_WINDOW"), QStringLiteral("1"));
    // Tells the player which file to write the folder it was started in.
    environment.insert(QStringLiteral("LESSON_STAND_IN_RECORD"), account.record);
    // A machine with no class folder set, whatever this computer's own settings say.
    environment.insert(QStringLiteral("LESSON_PLAYER_MACHINE_SETTINGS"),
                       m_prefix.filePath(QStringLiteral("no-machine-settings.conf")));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QStringLiteral("/"));
    if (asRoot()) {
        // Runs in the child between fork and exec. Supplementary groups, then gid, then uid are
        // dropped in that order, because once the uid is no longer root the other calls would be
        // refused. Exit code 125 marks a failed switch, so it cannot be mistaken for the
        // launcher's own 0 or 1.
        process.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kStudent) != 0 || ::setuid(kStudent) != 0)
                ::_exit(125);
        });
    }
    process.start(m_launcher, arguments);
    Run run;
    // On timeout the Run keeps its defaults, so the comparisons in the caller fail on exit code
    // -1. QProcess's destructor stops the process.
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitCode();
    // Read only after the process has exited. It is compared as text with the path a row expects,
    // and it stays unwritten when the lesson is not started.
    run.started = QString::fromUtf8(fileBytes(account.record));
    run.said = QString::fromUtf8(process.readAllStandardError());
    run.output = QString::fromUtf8(process.readAllStandardOutput());
    return run;
}

// The man page promises --help and nothing else: it starts no lesson and makes no folder.
void TestLauncher::helpStartsNothing()
{
    QTemporaryDir root;
    // ExeOther only, not ReadOther: the student may pass through root to home but cannot list
    // root.
    QFile::setPermissions(root.path(), QFile::permissions(root.path()) | QFile::ExeOther);
    Account account(root.path());
    giveToStudent(root.path());
    const Run run = launch(account, {QStringLiteral("--help")});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.output.startsWith(QStringLiteral("Usage: lesson-player-start")));
    QVERIFY(run.started.isEmpty());
    // home has no Documents folder here, so this is the folder a normal start would have made.
    QVERIFY(!QFileInfo::exists(account.inHome()));
}

void TestLauncher::start_data()
{
    QTest::addColumn<int>("index");
    // Rows carry only the index; start() reaches the whole Case, lambdas included, from the shared
    // table.
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases().at(i).name) << i;
}

void TestLauncher::start()
{
    QFETCH(int, index);
    const Case& c = cases().at(index);
    if (c.needsRoot && !asRoot())
        QSKIP("needs root: to mount a file system, or to be a user whose home is not this one");

    QTemporaryDir root;
    QFile::setPermissions(root.path(), QFile::permissions(root.path()) | QFile::ExeOther);
    Account account(root.path());
    // arrange runs as the caller, usually root, before ownership moves. A failed QVERIFY inside it
    // only leaves the lambda, hence the check of currentTestFailed.
    c.arrange(account);
    if (QTest::currentTestFailed())
        return;
    // Ownership moves only after arrange, so everything arrange made, the contents of a mount
    // included, belongs to kStudent. Modes set by makeReadOnly survive the change.
    giveToStudent(root.path());

    const Run run = launch(account);
    const QString expected = c.started(account);
    QCOMPARE(run.started, expected);
    // Exit code 1 is required for a refused start and 0 for any start.
    QCOMPARE(run.exitCode, expected.isEmpty() ? 1 : 0);

    // Built even when expected is empty; the Nothing case then reads and stats nothing.
    const QString configuration = expected + QStringLiteral("/LINPROG.LCF");
    switch (c.configuration) {
    case Expected::Template:
        QCOMPARE(fileBytes(configuration), templateBytes());
        break;
    case Expected::Teacher:
        QCOMPARE(fileBytes(configuration), teachersBytes());
        break;
    case Expected::Nothing:
        break;
    }
    // The copy must belong to the launcher's uid and be writable by it, so a read-only file that
    // is left behind, or a copy made with that file's mode, fails here.
    if (c.configuration != Expected::Nothing) {
        struct stat status {};
        QVERIFY(::stat(QFile::encodeName(configuration).constData(), &status) == 0);
        QCOMPARE(status.st_uid, studentUid());
        QVERIFY2(status.st_mode & S_IWUSR, "the student cannot change the copy");
    }

    // There are three outcomes. A refused start must contain the fixed refusal phrase. A start
    // moved elsewhere must give the fixed sentence naming the expected folder, and the row's why.
    // A plain start must write nothing to standard error.
    if (c.notice && expected.isEmpty()) {
        QVERIFY2(run.said.contains(QStringLiteral("Урокът не може да започне")), qPrintable(run.said));
    } else if (c.notice) {
        QVERIFY2(run.said.contains(QStringLiteral("„%1“ и работата ви ще се записва там.").arg(expected)),
                 qPrintable(run.said));
        QCOMPARE(run.said.count(QLatin1Char('\n')), 1); // one sentence, on one line
        // An empty why is contained in any string, so only rows that set why check the reason.
        QVERIFY2(run.said.contains(c.why), qPrintable(run.said));
    } else {
        QCOMPARE(run.said, QString());
    }
    if (c.unchanged)
        c.unchanged(account);
}

// The lesson's own message then tells that the configuration is missing.
void TestLauncher::withoutTemplateTheLessonStillStarts()
{
    // Moves the installed template aside in the shared prefix. It is renamed back right after the
    // launch and before any check, so a failing check cannot leave later slots without it.
    const QString installed = m_prefix.filePath(QStringLiteral("share/lesson-player/LINPROG.LCF"));
    const QString aside = m_prefix.filePath(QStringLiteral("LINPROG.LCF"));
    QVERIFY(QFile::rename(installed, aside));
    QTemporaryDir root;
    QFile::setPermissions(root.path(), QFile::permissions(root.path()) | QFile::ExeOther);
    Account account(root.path());
    giveToStudent(root.path());
    const Run run = launch(account);
    QVERIFY(QFile::rename(aside, installed));
    // With no Documents folder the home folder is taken, and no configuration file may be made
    // there.
    QCOMPARE(run.started, account.inHome());
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!QFileInfo::exists(account.inHome() + QStringLiteral("/LINPROG.LCF")));
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "test_launcher.moc"
