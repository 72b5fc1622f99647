#include "files/FolderLock.h"

#include "files/ReadFile.h"
#include "files/SaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QThread>

#include <cstdlib>
#include <optional>

namespace lesson {
namespace {

// Starts racing over a lock file that keeps changing under them try again; a few rounds settle it.
constexpr int kAttempts = 16;
constexpr qsizetype kLongestRecord = 4096;
// A racing start's temporary lock file lives for microseconds; one older than this is a crashed start's.
constexpr std::chrono::seconds kLeftoverLockAge{10};
// A FUSE client closes a file in the background: a removal right after the close may still find
// it open. Only at the end of a lesson, and only while the removal fails.
constexpr int kRemovalAttempts = 10;
constexpr std::chrono::milliseconds kRemovalPause{100};
constexpr FileKind kLockFileKind{kLongestRecord, true};

FolderLock::RemoveFile replacedRemoval = nullptr;

struct Record {
    QString computer;
    qint64 process = 0;
    QDateTime refreshed;
};

// "computer=…", "process=…", "refreshed=…" lines; anything else is not a lock of this program.
std::optional<Record> parseRecord(const QByteArray& contents)
{
    if (contents.size() > kLongestRecord)
        return std::nullopt;
    Record record;
    for (const QByteArray& line : contents.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        const QByteArray key = line.left(equals);
        const QString value = QString::fromUtf8(line.mid(equals + 1)).trimmed();
        if (key == "computer")
            record.computer = value;
        else if (key == "process")
            record.process = value.toLongLong();
        else if (key == "refreshed")
            record.refreshed = QDateTime::fromString(value, Qt::ISODate);
    }
    if (record.computer.isEmpty() || record.process <= 0 || !record.refreshed.isValid())
        return std::nullopt;
    return record;
}

// Against a clock that runs far ahead of this one nothing can be told: a time beyond the limit
// either way counts as silence, so that no skewed clock shuts the folder for good.
bool fellSilent(const QDateTime& refreshed, const QDateTime& now)
{
    const auto limit = std::chrono::milliseconds(FolderLock::kSilenceLimit).count();
    return std::abs(refreshed.msecsTo(now)) > limit;
}

} // namespace

LockSurroundings LockSurroundings::thisComputer()
{
    return {QSysInfo::machineHostName(), [] { return QDateTime::currentDateTimeUtc(); }, &FolderLock::processEnded};
}

FolderLock::FolderLock(const QString& folder, const QString& identifier, LockSurroundings surroundings)
    : m_folder(folder), m_path(QDir(folder).filePath(fileName(identifier))), m_surroundings(std::move(surroundings)),
      m_refreshTimer(this)
{
    m_refreshTimer.setInterval(kRefreshInterval);
    connect(&m_refreshTimer, &QTimer::timeout, this, [this] { startRefresh(); });
    m_refresher.setMaxThreadCount(1);
}

FolderLock::~FolderLock()
{
    m_refresher.waitForDone();
    if (isTaken())
        release();
}

void FolderLock::setRemoveFile(RemoveFile remove) { replacedRemoval = remove; }

int FolderLock::removeFile(const QString& path)
{
    return replacedRemoval ? replacedRemoval(path) : systemRemoveFile(path);
}

void FolderLock::removeClosedLockFile() const
{
    for (int attempt = 0; attempt < kRemovalAttempts; ++attempt) {
        // Only while it still names this lesson: another start may have taken the folder since.
        const std::optional<Record> standing = parseRecord(readFile(m_path, kLockFileKind).bytes);
        if (!standing || standing->computer != m_surroundings.computer
            || standing->process != QCoreApplication::applicationPid() || removeFile(m_path) == 0)
            return;
        QThread::msleep(kRemovalPause.count());
    }
}

QString FolderLock::fileName(const QString& identifier)
{
    return QStringLiteral(".") + identifier + QStringLiteral(".lock");
}

LockHolder FolderLock::take()
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        LockHolder refusedBy;
        switch (tryTake(&refusedBy)) {
        case Attempt::Taken:
            m_refreshTimer.start();
            removeLeftoverLocks();
            return {};
        case Attempt::Refused:
            return refusedBy;
        case Attempt::NoLockFile:
            return {};
        case Attempt::Again:
            break;
        }
    }
    // A lock file that never holds still is no lesson's: better a lesson without a lock than none.
    return {};
}

bool FolderLock::isTaken() const { return m_file != kNoFile; }

bool FolderLock::refresh()
{
    const Refreshed refreshed = refreshFile();
    refreshEnded(refreshed);
    return refreshed == Refreshed::Written;
}

bool FolderLock::startRefresh()
{
    if (!isTaken() || m_refreshing.exchange(true))
        return false;
    m_refresher.start([this] {
        const Refreshed refreshed = refreshFile();
        QMetaObject::invokeMethod(
            this, [this, refreshed] {
                refreshEnded(refreshed);
                m_refreshing = false;
            },
            Qt::QueuedConnection);
    });
    return true;
}

bool FolderLock::refreshInFlight() const { return m_refreshing; }

void FolderLock::refreshEnded(Refreshed refreshed)
{
    if (refreshed == Refreshed::TakenOver)
        m_refreshTimer.stop();
}

FolderLock::Refreshed FolderLock::refreshFile()
{
    if (!isTaken())
        return Refreshed::Failed;
    const std::optional<Record> written = parseRecord(readOwnFile());
    if (written && (written->computer != m_surroundings.computer || written->process != QCoreApplication::applicationPid()))
        return Refreshed::TakenOver;
    if (lockFileGone())
        return remakeLockFile();
    return writeRecord(record()) ? Refreshed::Written : Refreshed::Failed;
}

FolderLock::Refreshed FolderLock::remakeLockFile()
{
    // The old file is kept until a new one stands, so that a failure leaves the lesson as it was.
    const qintptr old = m_file;
    m_file = kNoFile;
    LockHolder refusedBy;
    switch (tryTake(&refusedBy)) {
    case Attempt::Taken:
        closeFile(old);
        return Refreshed::Written;
    case Attempt::Refused: // a second start got there first: the folder is its now
        closeFile(old);
        return Refreshed::TakenOver;
    case Attempt::Again:
    case Attempt::NoLockFile:
        break;
    }
    m_file = old;
    return Refreshed::Failed;
}

void FolderLock::removeInterruptedSaves(const QStringList& fileNamePatterns) const
{
    // Under the lock no other lesson saves here: whatever age, a leftover is a dead save's.
    if (isTaken())
        lesson::removeInterruptedSaves(m_folder, fileNamePatterns);
}

void FolderLock::removeLeftoverLocks() const
{
    // The temporary names of tryTake: ".<lock>.<random in base 36>.tmp" (FolderLock_posix.cpp),
    // ".<lock>.<process>.<ticks>.tmp" (FolderLock_windows.cpp).
    const QRegularExpression leftover(QStringLiteral("^%1\\.(?:[0-9a-z]+|[0-9]+\\.[0-9]+)\\.tmp$")
                                          .arg(QRegularExpression::escape(QFileInfo(m_path).fileName())));
    lesson::removeLeftovers(m_folder, leftover, m_surroundings.now().addSecs(-kLeftoverLockAge.count()));
}

LockHolder FolderLock::holder(const QString& folder, const QString& identifier, const LockSurroundings& surroundings)
{
    QByteArray contents;
    OsLock os = OsLock::Unknown;
    if (!peek(QDir(folder).filePath(fileName(identifier)), &contents, &os))
        return {};
    return judge(contents, os, surroundings);
}

LockHolder FolderLock::judge(const QByteArray& contents, OsLock os, const LockSurroundings& surroundings)
{
    const std::optional<Record> record = parseRecord(contents);
    LockHolder holder;
    if (record)
        holder = {LockHolder::Where::Nobody, record->computer, record->process, record->refreshed};
    const bool elsewhere = record && record->computer != surroundings.computer;
    const LockHolder::Where where = elsewhere ? LockHolder::Where::OtherComputer : LockHolder::Where::ThisComputer;
    if (os == OsLock::Busy) {
        holder.where = where;
        return holder;
    }
    // On this computer a free OS lock is the end of its lesson, whatever the file says; without
    // OS locks, so is the end of the process it names.
    const bool endedHere = record && !elsewhere && (os == OsLock::Free || (os == OsLock::Unknown && surroundings.processEnded
                                                                 && surroundings.processEnded(record->process)));
    if (!record || endedHere || fellSilent(record->refreshed, surroundings.now()))
        return {};
    holder.where = where;
    return holder;
}

QByteArray FolderLock::record() const
{
    return "computer=" + m_surroundings.computer.toUtf8() + "\nprocess=" +
           QByteArray::number(QCoreApplication::applicationPid()) + "\nrefreshed=" +
           m_surroundings.now().toUTC().toString(Qt::ISODate).toUtf8() + "\n";
}

} // namespace lesson
