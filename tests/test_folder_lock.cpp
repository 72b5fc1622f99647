// One lesson per folder: a second start in the same folder is told and stops, on this computer
// or naming the other one; whatever else stands at the lock file's name is taken over, never
// followed, never waited on; a lock left by a crashed computer is taken over once it fell silent.
#include "FileFaults.h"
#include "TestSupport.h"

#include "app/LessonFolder.h"
#include "files/FolderLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <sys/stat.h>
#endif

using lesson::FolderLock;
using lesson::LockHolder;
using lesson::LockSurroundings;
using Where = LockHolder::Where;

namespace {

const QString kLesson = QStringLiteral("LINPROG");
const QString kLockName = QStringLiteral(".LINPROG.lock");
const QString kHere = QStringLiteral("pc-12");
const QString kThere = QStringLiteral("pc-07");

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The holder, found from the build folder before a lesson run moves the working directory (on
// Windows the build's path names no drive).
const QString kHolder = QFileInfo(QStringLiteral(FOLDER_LOCK_HOLDER)).absoluteFilePath();

// A file opened as the lesson's own lock file lets others in: on Windows, a live lesson's lock
// file opens only when the opener shares its deletion.
std::unique_ptr<QFile> openShared(const QString& path, QIODevice::OpenMode mode)
{
    auto file = std::make_unique<QFile>();
#ifdef Q_OS_WIN
    const HANDLE handle = ::CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                                        mode & QIODevice::WriteOnly ? GENERIC_WRITE : GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                        mode & QIODevice::WriteOnly ? OPEN_ALWAYS : OPEN_EXISTING, 0, nullptr);
    const int fd = handle == INVALID_HANDLE_VALUE
                       ? -1
                       : ::_open_osfhandle(qintptr(handle), _O_BINARY | (mode & QIODevice::WriteOnly ? 0 : _O_RDONLY));
    if (fd < 0 || !file->open(fd, mode, QFileDevice::AutoCloseHandle))
        return nullptr;
    if (mode & QIODevice::WriteOnly)
        file->resize(0);
#else
    file->setFileName(path);
    if (!file->open(mode))
        return nullptr;
#endif
    return file;
}

// Of a regular file only: the test itself must not hang on a FIFO.
QByteArray bytesOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return {};
    const std::unique_ptr<QFile> file = openShared(path, QIODevice::ReadOnly);
    return file ? file->readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    const std::unique_ptr<QFile> file = openShared(path, QIODevice::WriteOnly);
    QVERIFY(file);
    QCOMPARE(file->write(bytes), bytes.size());
}

// A lock file as a lesson on some computer writes it.
QByteArray lockRecord(const QString& computer, qint64 process, const QDateTime& refreshed)
{
    return "computer=" + computer.toUtf8() + "\nprocess=" + QByteArray::number(process) +
           "\nrefreshed=" + refreshed.toString(Qt::ISODate).toUtf8() + "\n";
}

// The process id of a program that has ended (the holder, told nothing to do).
qint64 deadProcessId()
{
    QProcess ended;
    ended.start(kHolder, {});
    const qint64 id = ended.waitForStarted() ? ended.processId() : 0;
    ended.waitForFinished();
    return id;
}

// A lesson in a second process (tests/folder_lock_holder.cpp), on this or another "computer".
class OtherLesson {
public:
    // --on-go: it waits for go() before taking the lock; --earlier-version: it takes the
    // QLockFile of earlier versions of the lesson.
    OtherLesson(const QString& folder, const QString& computer, const QStringList& options = {})
    {
        m_process.start(kHolder, QStringList{folder, computer} + options);
        QVERIFY(m_process.waitForStarted());
    }
    ~OtherLesson() { end(); }

    void go() { m_process.write("go\n"); }
    // "taken", or "refused <computer>".
    QString answer()
    {
        while (!m_process.canReadLine() && m_process.waitForReadyRead(30000)) {
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }
    qint64 processId() const { return m_process.processId(); }
    // Its end as "Изход" ends a lesson: the lock is given back.
    void end()
    {
        m_process.closeWriteChannel();
        m_process.waitForFinished();
    }
    // A crash: the lock file stays.
    void crash()
    {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

// A lesson folder, a folder beside it, and this computer's clock, which the test sets.
struct Folder {
    QTemporaryDir dir;
    QTemporaryDir outside;
    QDateTime now = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC);
    std::vector<std::unique_ptr<OtherLesson>> others;

    QString path(const QString& name) const { return dir.filePath(name); }
    QString lockPath() const { return path(kLockName); }
    LockSurroundings on(const QString& computer)
    {
        return {computer, [this] { return now; }};
    }
    OtherLesson& startOther(const QString& folder, const QString& computer, const QStringList& options = {})
    {
        others.push_back(std::make_unique<OtherLesson>(folder, computer, options));
        return *others.back();
    }
};

struct LockFileCase {
    const char* name;
    std::function<void(Folder&)> setUp;
    Where told; // Nobody: the start takes the folder
    QString computer = QString();
};

const std::vector<LockFileCase>& lockFileCases()
{
    static const std::vector<LockFileCase> cases{
        {"nothing", [](Folder&) {}, Where::Nobody},
        {"an empty file, left by a power cut an hour ago", [](Folder& f) { writeFile(f.lockPath(), {}); },
         Where::Nobody},
        {"300 bytes of garbage",
         [](Folder& f) {
             QByteArray garbage(300, Qt::Uninitialized);
             QRandomGenerator generator(23);
             for (char& c : garbage)
                 c = char(generator.bounded(256));
             writeFile(f.lockPath(), garbage);
         },
         Where::Nobody},
        {"read-only, naming a dead process of this computer",
         [](Folder& f) {
             writeFile(f.lockPath(), lockRecord(kHere, deadProcessId(), f.now.addSecs(-3600)));
             QVERIFY(QFile::setPermissions(f.lockPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
         },
         Where::Nobody},
        {"this computer's, its process id now another program's",
         [](Folder& f) {
             // A holder waiting to be let go holds no lock.
             const OtherLesson& program = f.startOther(f.outside.path(), kHere, {QStringLiteral("--on-go")});
             writeFile(f.lockPath(), lockRecord(kHere, program.processId(), f.now));
         },
         Where::Nobody},
        {"this computer's, its process id now a lesson in another folder",
         [](Folder& f) {
             OtherLesson& other = f.startOther(f.outside.path(), kHere);
             QCOMPARE(other.answer(), QStringLiteral("taken"));
             writeFile(f.lockPath(), lockRecord(kHere, other.processId(), f.now));
         },
         Where::Nobody},
        {"another computer's, refreshed two minutes ago",
         [](Folder& f) { writeFile(f.lockPath(), lockRecord(kThere, 4242, f.now.addSecs(-120))); },
         Where::OtherComputer, kThere},
        {"another computer's, silent for longer than the limit",
         [](Folder& f) {
             writeFile(f.lockPath(), lockRecord(kThere, 4242, f.now.addSecs(-60 * FolderLock::kSilenceLimit.count() - 1)));
         },
         Where::Nobody},
        {"another computer's, its clock an hour ahead",
         [](Folder& f) { writeFile(f.lockPath(), lockRecord(kThere, 4242, f.now.addSecs(3600))); }, Where::Nobody},
#ifndef Q_OS_WIN // a Windows pipe stands in \\.\pipe\ only, never in a folder
        {"a FIFO", [](Folder& f) { QCOMPARE(mkfifo(QFile::encodeName(f.lockPath()).constData(), 0644), 0); },
         Where::Nobody},
#endif
        {"a symbolic link to a student's file",
         [](Folder& f) { QVERIFY(makeSymbolicLink(f.outside.filePath(QStringLiteral("notes.txt")), f.lockPath())); },
         Where::Nobody},
        {"a dangling symbolic link",
         [](Folder& f) { QVERIFY(makeSymbolicLink(f.outside.filePath(QStringLiteral("nowhere")), f.lockPath())); },
         Where::Nobody},
        {"a folder", [](Folder& f) { QVERIFY(QDir(f.dir.path()).mkdir(kLockName)); }, Where::Nobody},
        {"a live lesson on this computer",
         [](Folder& f) { QCOMPARE(f.startOther(f.dir.path(), kHere).answer(), QStringLiteral("taken")); },
         Where::ThisComputer, kHere},
        // A network folder whose OS locks reach every computer.
        {"a live lesson on another computer",
         [](Folder& f) { QCOMPARE(f.startOther(f.dir.path(), kThere).answer(), QStringLiteral("taken")); },
         Where::OtherComputer, kThere},
    };
    return cases;
}

} // namespace

class TestFolderLock : public QObject {
    Q_OBJECT

private slots:
    void startOverALockFile_data();
    void startOverALockFile();
    void racingStarts_data();
    void racingStarts();
    void crashedComputerIsTakenOverOnceSilent();
    void holderIsReadWithoutTouching();
    void refreshTellsOtherComputers();
    void refreshLeavesALockTakenOver();
    void interruptedSavesAreRemoved();
    void interruptedSaveOfAMissingFileTakesItsPlace();
    void lockGoesWhenTheFirstRemovalFails();
    void removedLockIsWrittenAgainAtRefresh();
    void endedProcessIsTold();
    void leftoverLockFilesAreRemoved();

    void secondStartInTheSameFolder();
    void anotherComputerIsNamed();
    void lockOfACrashedRun();
    void otherFoldersAreFree();
    void endOfTheRunFreesTheFolder();
};

void TestFolderLock::startOverALockFile_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < int(lockFileCases().size()); ++i)
        QTest::newRow(lockFileCases()[i].name) << i;
}

void TestFolderLock::startOverALockFile()
{
    QFETCH(int, index);
    const LockFileCase& c = lockFileCases()[index];
    Folder f;
    const QString notes = f.outside.filePath(QStringLiteral("notes.txt"));
    writeFile(notes, "the student's notes");
    c.setUp(f);
    if (QTest::currentTestFailed())
        return;
    const QByteArray before = bytesOf(f.lockPath());

    {
        FolderLock lock(f.dir.path(), kLesson, f.on(kHere));
        const LockHolder told = lock.take();
        QCOMPARE(int(told.where), int(c.told));
        QCOMPARE(lock.isTaken(), c.told == Where::Nobody);
        if (c.told != Where::Nobody) {
            QCOMPARE(told.computer, c.computer);
            QCOMPARE(bytesOf(f.lockPath()), before);
        } else {
            // A regular file of its own at the name, telling other computers who holds the folder.
            const QFileInfo at(f.lockPath());
            QVERIFY(at.isFile() && !at.isSymLink());
            QVERIFY(at.permissions() & QFile::WriteOwner);
            const LockHolder seen = FolderLock::holder(f.dir.path(), kLesson, f.on(kThere));
            QCOMPARE(int(seen.where), int(Where::OtherComputer));
            QCOMPARE(seen.computer, kHere);
            QCOMPARE(seen.process, QCoreApplication::applicationPid());
            QCOMPARE(seen.refreshed, f.now);
            FolderLock second(f.dir.path(), kLesson, f.on(kHere));
            QCOMPARE(int(second.take().where), int(Where::ThisComputer));
        }
    }
    QCOMPARE(bytesOf(notes), QByteArray("the student's notes"));
    QVERIFY(!QFileInfo::exists(f.outside.filePath(QStringLiteral("nowhere"))));
    if (c.told == Where::Nobody)
        QCOMPARE(filesIn(f.dir.path()), QStringList());
}

// Starts let go at once over the same folder: exactly one lesson runs.
void TestFolderLock::racingStarts_data()
{
    QTest::addColumn<int>("index");
    for (const char* name : {"nothing", "300 bytes of garbage", "read-only, naming a dead process of this computer",
#ifndef Q_OS_WIN
                             "a FIFO",
#endif
                             "a symbolic link to a student's file"}) {
        for (int i = 0; i < int(lockFileCases().size()); ++i)
            if (qstrcmp(lockFileCases()[i].name, name) == 0)
                QTest::newRow(name) << i;
    }
}

void TestFolderLock::racingStarts()
{
    QFETCH(int, index);
    Folder f;
    lockFileCases()[index].setUp(f);
    std::vector<std::unique_ptr<OtherLesson>> starts;
    for (int i = 0; i < 6; ++i)
        starts.push_back(std::make_unique<OtherLesson>(f.dir.path(), kHere, QStringList{QStringLiteral("--on-go")}));
    for (auto& start : starts)
        start->go();
    int taken = 0;
    for (auto& start : starts) {
        const QString answer = start->answer();
        if (answer == QStringLiteral("taken"))
            ++taken;
        else
            QCOMPARE(answer, QStringLiteral("refused ") + kHere);
    }
    QCOMPARE(taken, 1);
    starts.clear();
    QCOMPARE(filesIn(f.dir.path()), QStringList());
}

// A student's computer crashed in a network folder; the student goes on from another one.
void TestFolderLock::crashedComputerIsTakenOverOnceSilent()
{
    Folder f;
    OtherLesson crashed(f.dir.path(), kThere);
    QCOMPARE(crashed.answer(), QStringLiteral("taken"));
    const LockHolder last = FolderLock::holder(f.dir.path(), kLesson, f.on(kHere));
    QCOMPARE(int(last.where), int(Where::OtherComputer));
    QCOMPARE(last.process, crashed.processId());
    crashed.crash();
    QVERIFY(QFileInfo::exists(f.lockPath()));

    f.now = last.refreshed.addSecs(60 * FolderLock::kSilenceLimit.count() - 1);
    {
        FolderLock tooEarly(f.dir.path(), kLesson, f.on(kHere));
        const LockHolder told = tooEarly.take();
        QCOMPARE(int(told.where), int(Where::OtherComputer));
        QCOMPARE(told.computer, kThere);
        QVERIFY(!tooEarly.isTaken());
    }
    f.now = last.refreshed.addSecs(60 * FolderLock::kSilenceLimit.count() + 1);
    FolderLock later(f.dir.path(), kLesson, f.on(kHere));
    QVERIFY(!later.take().held());
    QVERIFY(later.isTaken());
    QCOMPARE(FolderLock::holder(f.dir.path(), kLesson, f.on(kThere)).computer, kHere);
}

void TestFolderLock::holderIsReadWithoutTouching()
{
    Folder f;
    QCOMPARE(int(FolderLock::holder(f.dir.path(), kLesson, f.on(kHere)).where), int(Where::Nobody));
#ifndef Q_OS_WIN
    QCOMPARE(mkfifo(QFile::encodeName(f.lockPath()).constData(), 0644), 0);
    QCOMPARE(int(FolderLock::holder(f.dir.path(), kLesson, f.on(kHere)).where), int(Where::Nobody));
    QVERIFY(QFileInfo(f.lockPath()).exists() && !QFileInfo(f.lockPath()).isFile());
    QVERIFY(QFile::remove(f.lockPath()));
#endif

    OtherLesson other(f.dir.path(), kThere);
    QCOMPARE(other.answer(), QStringLiteral("taken"));
    const QByteArray written = bytesOf(f.lockPath());
    const LockHolder fromHere = FolderLock::holder(f.dir.path(), kLesson, f.on(kHere));
    QCOMPARE(int(fromHere.where), int(Where::OtherComputer));
    QCOMPARE(fromHere.computer, kThere);
    QCOMPARE(fromHere.process, other.processId());
    QVERIFY(qAbs(fromHere.refreshed.secsTo(QDateTime::currentDateTimeUtc())) < 3600);
    QCOMPARE(int(FolderLock::holder(f.dir.path(), kLesson, f.on(kThere)).where), int(Where::ThisComputer));
    QCOMPARE(bytesOf(f.lockPath()), written);

    other.end();
    QCOMPARE(int(FolderLock::holder(f.dir.path(), kLesson, f.on(kHere)).where), int(Where::Nobody));
    QCOMPARE(filesIn(f.dir.path()), QStringList());
}

// The lock's timer writes the time again, off the timer's thread: another computer, whose OS locks do not reach here,
// knows the lesson is alive.
void TestFolderLock::refreshTellsOtherComputers()
{
    Folder f;
    FolderLock lock(f.dir.path(), kLesson, f.on(kHere));
    QVERIFY(!lock.take().held());
    auto* timer = lock.findChild<QTimer*>();
    QVERIFY(timer && timer->isActive());
    QCOMPARE(timer->intervalAsDuration(), FolderLock::kRefreshInterval);

    f.now = f.now.addSecs(3600);
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
    // On the lock's own thread: the caller goes on at once.
    QVERIFY(lock.refreshInFlight());
    QTRY_VERIFY(!lock.refreshInFlight());
    QCOMPARE(FolderLock::holder(f.dir.path(), kLesson, f.on(kThere)).refreshed, f.now);
    QVERIFY(bytesOf(f.lockPath()).contains("refreshed=" + f.now.toString(Qt::ISODate).toUtf8()));
}

// Another computer took the lock over while this lesson was silent (its OS locks do not reach
// here): the lesson leaves the lock to it and goes on without refreshing.
void TestFolderLock::refreshLeavesALockTakenOver()
{
    Folder f;
    FolderLock lock(f.dir.path(), kLesson, f.on(kHere));
    QVERIFY(!lock.take().held());
    QVERIFY(lock.refresh());
    const QByteArray theirs = lockRecord(kThere, 4242, f.now);
    writeFile(f.lockPath(), theirs);

    f.now = f.now.addSecs(60);
    QVERIFY(!lock.refresh());
    QCOMPARE(bytesOf(f.lockPath()), theirs);
    QVERIFY(!lock.findChild<QTimer*>()->isActive());
}

// A lesson killed during a save leaves its hidden temporary file; the next lesson in the folder
// removes those of its answer files and summary, nothing else.
void TestFolderLock::interruptedSavesAreRemoved()
{
    Folder f;
    const QStringList leftovers{QStringLiteral(".LINPROG_01.TXT.3k8fz0q1xj2m.tmp"), QStringLiteral(".LINPROG_24.TXT.a.tmp"),
                                QStringLiteral(".otgovori@example.com.1y2x.tmp")};
    const QStringList others{QStringLiteral(".LINPROG.LCF.3k8fz0q1xj2m.tmp"), QStringLiteral(".LINPROG_1.TXT.abc.tmp"),
                             QStringLiteral(".OTHER_01.TXT.abc.tmp"), QStringLiteral(".LINPROG_01.TXT.abc.tmp.keep"),
                             QStringLiteral(".LINPROG_01.TXT.ABC.tmp"), QStringLiteral(".uchenik@example.com.1y2x.tmp"),
                             QStringLiteral("LINPROG_01.TXT"), QStringLiteral("LINPROG_01.TXT.abc.tmp"), QStringLiteral("notes.tmp")};
    for (const QString& name : leftovers + others)
        writeFile(f.path(name), "x");

    OtherLesson other(f.dir.path(), kHere);
    QCOMPARE(other.answer(), QStringLiteral("taken"));
    FolderLock refused(f.dir.path(), kLesson, f.on(kHere));
    QVERIFY(refused.take().held());
    removeInterruptedSaves(refused, kLesson, QStringLiteral("otgovori@example.com"));
    QCOMPARE(filesIn(f.dir.path()).size(), leftovers.size() + others.size() + 1);
    other.end();

    FolderLock lock(f.dir.path(), kLesson, f.on(kHere));
    QVERIFY(!lock.take().held());
    removeInterruptedSaves(lock, kLesson, QStringLiteral("otgovori@example.com"));
    QStringList expected = others;
    // The two whose files are missing are those files now.
    expected << kLockName << QStringLiteral("LINPROG_24.TXT") << QStringLiteral("otgovori@example.com");
    expected.sort();
    QCOMPARE(filesIn(f.dir.path()), expected);
}

// On a share where a replace is a removal and then a rename, a save cut off between the two
// leaves only its new copy: the next lesson puts the newest copy in the file's place.
void TestFolderLock::interruptedSaveOfAMissingFileTakesItsPlace()
{
    Folder f;
    const QString older = f.path(QStringLiteral(".LINPROG_03.TXT.older.tmp"));
    const QString newer = f.path(QStringLiteral(".LINPROG_03.TXT.newer.tmp"));
    writeFile(older, "3\r\nolder\r\n");
    writeFile(newer, "3\r\nnewer\r\n");
    QFile file(older);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();

    FolderLock lock(f.dir.path(), kLesson, f.on(kHere));
    QVERIFY(!lock.take().held());
    removeInterruptedSaves(lock, kLesson, QStringLiteral("otgovori@example.com"));
    QCOMPARE(filesIn(f.dir.path()), (QStringList{kLockName, QStringLiteral("LINPROG_03.TXT")}));
    QCOMPARE(bytesOf(f.path(QStringLiteral("LINPROG_03.TXT"))), QByteArray("3\r\nnewer\r\n"));
}

// An SMB client refuses to remove a file that is still open (EBUSY): the lock is removed again
// once closed, and the same student starts at once on another computer.
void TestFolderLock::lockGoesWhenTheFirstRemovalFails()
{
#ifdef Q_OS_WIN
    QSKIP("Windows removes the lock through the handle the lesson holds; removing it by name is only the fallback");
#endif
    static int removals = 0;
    removals = 0;
    FolderLock::setRemoveFile([](const QString& path) {
        if (++removals == 1)
            return int(EBUSY);
        return QFile::remove(path) ? 0 : int(EIO);
    });
    Folder f;
    {
        FolderLock lock(f.dir.path(), kLesson, f.on(kHere));
        QVERIFY(!lock.take().held());
    }
    FolderLock::setRemoveFile(nullptr);
    QCOMPARE(removals, 2);
    QVERIFY(filesIn(f.dir.path()).isEmpty());
}

// Where a share has no OS locks, a lock naming this computer is judged by its process.
void TestFolderLock::endedProcessIsTold()
{
    QVERIFY(FolderLock::processEnded(deadProcessId()));
    QVERIFY(!FolderLock::processEnded(QCoreApplication::applicationPid()));
    QVERIFY(LockSurroundings::thisComputer().processEnded);
}

// A lock file removed while the lesson runs (by hand, by a cleaner) is written again at the next
// refresh, which runs off the caller's thread: a second start is refused again.
void TestFolderLock::removedLockIsWrittenAgainAtRefresh()
{
#ifdef Q_OS_WIN
    QSKIP("Windows keeps a lock the lesson holds open from being removed by name");
#endif
    Folder f;
    FolderLock lock(f.dir.path(), kLesson, f.on(kHere));
    QVERIFY(!lock.take().held());
    QVERIFY(QFile::remove(f.lockPath()));

    QVERIFY(lock.startRefresh());
    // Under way until the event loop hears of its end: never started twice.
    QVERIFY(lock.refreshInFlight());
    QVERIFY(!lock.startRefresh());
    QTRY_VERIFY(!lock.refreshInFlight());
    QVERIFY(lock.isTaken());
    QVERIFY(bytesOf(f.lockPath()).contains("computer=" + kHere.toUtf8()));
    FolderLock second(f.dir.path(), kLesson, f.on(kHere));
    QCOMPARE(second.take().where, Where::ThisComputer);
}

// A start killed while it replaced the lock file leaves its temporary lock file: the next start
// that takes the folder removes it, but not one just made (a racing start's) nor anything else.
void TestFolderLock::leftoverLockFilesAreRemoved()
{
    Folder f;
    const QStringList leftovers{QStringLiteral(".LINPROG.lock.3k8fz0q1xj2m.tmp"), QStringLiteral(".LINPROG.lock.a.tmp"),
                                QStringLiteral(".LINPROG.lock.4120.98765432.tmp")};
    const QStringList others{QStringLiteral(".LINPROG.lock.tmp"), QStringLiteral(".LINPROG.lock.abc.tmp.keep"),
                             QStringLiteral(".LINPROG.lock.ABC.tmp"), QStringLiteral(".OTHER.lock.abc.tmp"),
                             QStringLiteral("LINPROG.lock.abc.tmp"), QStringLiteral(".LINPROG.lock.4120.98x.tmp")};
    const QString racing = QStringLiteral(".LINPROG.lock.9zz0x.tmp");
    OtherLesson other(f.dir.path(), kHere);
    QCOMPARE(other.answer(), QStringLiteral("taken"));
    const QDateTime anHourAgo = f.now.addSecs(-3600);
    for (const QString& name : leftovers + others) {
        writeFile(f.path(name), "computer=pc-12\n");
        QFile file(f.path(name));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
    }
    writeFile(f.path(racing), "computer=pc-12\n");

    // Refused: nothing of the folder is touched.
    FolderLock refused(f.dir.path(), kLesson, f.on(kHere));
    QVERIFY(refused.take().held());
    QCOMPARE(filesIn(f.dir.path()).size(), leftovers.size() + others.size() + 2);
    other.end();

    FolderLock lock(f.dir.path(), kLesson, f.on(kHere));
    QVERIFY(!lock.take().held());
    QStringList expected = others;
    expected << racing << kLockName;
    expected.sort();
    QCOMPARE(filesIn(f.dir.path()), expected);
}

void TestFolderLock::secondStartInTheSameFolder()
{
    LessonRun run;
    FolderLock first(QDir::currentPath(), kLesson);
    QVERIFY(takeLessonFolder(first));
    QCOMPARE(filesIn(run.path(QString())), QStringList{kLockName});
    QVERIFY(run.answers.asked().isEmpty());

    FolderLock second(QDir::currentPath(), kLesson);
    QVERIFY(!takeLessonFolder(second));
    QCOMPARE(run.answers.asked().size(), 1);
    const ui::Message& told = run.answers.asked().first();
    QCOMPARE(told.title, QStringLiteral("Електронен урок"));
    QCOMPARE(told.text, QStringLiteral("Урокът вече е отворен в тази папка.\r\n"
                                       "Продължете работата в отворения прозорец на урока."));
    QCOMPARE(told.buttons, ui::Message::Buttons::Ok);
    QCOMPARE(told.icon, ui::Message::Icon::Stop);
    // The second start wrote nothing; the first one's lock is still in place.
    QCOMPARE(filesIn(run.path(QString())), QStringList{kLockName});
    FolderLock third(QDir::currentPath(), kLesson);
    QVERIFY(!takeLessonFolder(third));
}

void TestFolderLock::anotherComputerIsNamed()
{
    LessonRun run;
    OtherLesson other(QDir::currentPath(), kThere);
    QCOMPARE(other.answer(), QStringLiteral("taken"));
    FolderLock here(QDir::currentPath(), kLesson);
    QVERIFY(!takeLessonFolder(here));
    QCOMPARE(run.answers.asked().size(), 1);
    const ui::Message& told = run.answers.asked().first();
    QCOMPARE(told.title, QStringLiteral("Електронен урок"));
    QCOMPARE(told.text, QStringLiteral("Урокът вече е отворен в тази папка на компютъра „pc-07“.\r\n"
                                       "Продължете работата на този компютър. Ако той е изключен, урокът ще може "
                                       "да се отвори тук най-късно след 3 минути."));
    QCOMPARE(told.buttons, ui::Message::Buttons::Ok);
    QCOMPARE(told.icon, ui::Message::Icon::Stop);
}

// A run that ends without unlocking (a crash, a kill) leaves its lock file behind; so did the
// lock of earlier versions of the lesson.
void TestFolderLock::lockOfACrashedRun()
{
    LessonRun run;
    for (const QStringList& version : {QStringList(), QStringList{QStringLiteral("--earlier-version")}}) {
        OtherLesson crashed(QDir::currentPath(), LockSurroundings::thisComputer().computer, version);
        QCOMPARE(crashed.answer(), QStringLiteral("taken"));
        crashed.crash();
        QVERIFY(QFile::exists(run.path(kLockName)));

        FolderLock next(QDir::currentPath(), kLesson);
        QVERIFY(takeLessonFolder(next));
        QVERIFY(run.answers.asked().isEmpty());
    }
}

void TestFolderLock::otherFoldersAreFree()
{
    LessonRun first;
    FolderLock here(QDir::currentPath(), kLesson);
    QVERIFY(takeLessonFolder(here));
    {
        LessonRun elsewhere;
        FolderLock there(QDir::currentPath(), kLesson);
        QVERIFY(takeLessonFolder(there));
        QVERIFY(elsewhere.answers.asked().isEmpty());
    }
}

void TestFolderLock::endOfTheRunFreesTheFolder()
{
    LessonRun run;
    {
        FolderLock first(QDir::currentPath(), kLesson);
        QVERIFY(takeLessonFolder(first));
    }
    QVERIFY(filesIn(run.path(QString())).isEmpty());
    FolderLock again(QDir::currentPath(), kLesson);
    QVERIFY(takeLessonFolder(again));
    QVERIFY(run.answers.asked().isEmpty());
}

QTEST_MAIN(TestFolderLock)
#include "test_folder_lock.moc"
