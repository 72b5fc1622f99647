#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>

namespace lesson {

// The lesson that holds a folder, as its lock file tells.
struct LockHolder {
    enum class Where {
        Nobody,        // the folder is free
        ThisComputer,  // a lesson runs in it on this computer (or on one its lock file does not name)
        OtherComputer, // a lesson runs in it on the computer named
    };
    Where where = Where::Nobody;
    QString computer; // as the lock file names it; empty when it names none
    qint64 process = 0;
    QDateTime refreshed; // UTC; invalid when the lock file names no time

    bool held() const { return where != Where::Nobody; }
};

// The computer a lock is taken on and its clock; tests give their own.
struct LockSurroundings {
    QString computer;
    std::function<QDateTime()> now; // UTC
    // Whether a process of this computer has ended; none: no lock is judged by its process.
    std::function<bool(qint64 process)> processEnded{};

    static LockSurroundings thisComputer();
};

// One lesson per folder: two lessons side by side would overwrite each other's answer files and
// exit summary. The lock file ".<lesson identifier>.lock" records the computer, the process and
// when the lesson last said it was alive; the lesson refreshes it every kRefreshInterval while
// it runs and removes it at its end. On the lock file the lesson holds an OS lock (an open file
// description lock on POSIX, LockFileEx on Windows): on one computer that lock alone tells a
// live lesson, whatever process id the file names, so a lock left by a crash is taken over at
// once; where the file system has no OS locks (a share through FUSE), a lock naming this
// computer and a process that has ended is taken over at once as well. A lock written on
// another computer (a network folder, whose OS locks may not reach here) is believed until that
// computer has not refreshed it for kSilenceLimit. The refreshes run on a thread of the lock's
// own: a share whose server does not answer never holds a window.
//
// Whatever stands at the name and is not a live lesson's lock is taken over and never shuts a
// student out: an empty file, garbage, a read-only file, a symbolic link (replaced, never
// followed), a FIFO or any other non-regular file (never opened in a way that can block).
class FolderLock : public QObject {
public:
    static constexpr std::chrono::minutes kRefreshInterval{1};
    static constexpr std::chrono::minutes kSilenceLimit{3};

    FolderLock(const QString& folder, const QString& identifier,
               LockSurroundings surroundings = LockSurroundings::thisComputer());
    // Gives the folder back: the lock file goes, on a share too (see release()).
    ~FolderLock() override;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    static QString fileName(const QString& identifier);

    // Takes the folder for this lesson, or tells who holds it (held()). A folder in which no
    // lock file can be made (read-only) is not held by anyone: the lesson runs without a lock.
    // Once taken, the temporary lock files left by starts that crashed meanwhile are removed.
    LockHolder take();
    bool isTaken() const;

    // Tells the lock file the lesson is alive, waiting for the disk. A failed refresh is only
    // reported (false): the lesson goes on. A lock another computer took over after this one
    // fell silent is left to it, and refreshing stops. A lock file that was removed while the
    // lesson runs is made again: without it a second start would run a second lesson here.
    // Never while startRefresh's refresh is under way.
    bool refresh();
    // The same on the lock's own thread, returning at once; the lock's timer calls it. False,
    // and nothing started, while the last one is still under way or the folder is not taken.
    bool startRefresh();
    bool refreshInFlight() const;

    // The step that removes the lock file by its name (unlink; DeleteFile on Windows), returning
    // 0 or the system's error code. Tests put a failing one in its place; nullptr puts the
    // system's back.
    using RemoveFile = int (*)(const QString& path);
    static void setRemoveFile(RemoveFile remove);

    // Whether this computer's process of that id has ended.
    static bool processEnded(qint64 process);

    // Clears what saves cut off by a killed lesson left in the folder (lesson::removeInterruptedSaves):
    // the hidden temporary files ".<name>.<random>.tmp" beside the files whose names match one
    // of fileNamePatterns (regular expressions of a whole name), a missing file's copy renamed
    // into its place. Nothing without the lock: another lesson might be saving there.
    void removeInterruptedSaves(const QStringList& fileNamePatterns) const;

    // Whether a lesson holds the folder now and on which computer, read without touching
    // anything in the folder: for a view of a class's folders while lessons run in them.
    static LockHolder holder(const QString& folder, const QString& identifier,
                             const LockSurroundings& surroundings = LockSurroundings::thisComputer());

    // The OS lock on a lock file: Unknown where the file system has none.
    enum class OsLock { Free, Busy, Unknown };

private:
    enum class Attempt { Taken, Refused, Again, NoLockFile };
    enum class Refreshed { Written, Failed, TakenOver };

    // The platform's part: FolderLock_posix.cpp, FolderLock_windows.cpp.
    Attempt tryTake(LockHolder* refusedBy);
    bool writeRecord(const QByteArray& record);
    QByteArray readOwnFile() const;
    // Removes the lock file and closes it. Where the file system will not remove an open file
    // (an SMB client answers EBUSY), it is removed again once closed.
    void release();
    bool lockFileGone() const;
    static void closeFile(qintptr file);
    static int systemRemoveFile(const QString& path);
    static int removeFile(const QString& path);
    // The contents of the lock file at path and the state of its OS lock, without taking it;
    // false when no live lesson's lock file can stand there (none, not a regular file).
    static bool peek(const QString& path, QByteArray* contents, OsLock* os);

    // What the lock file's contents and OS lock say of its holder, here and now.
    static LockHolder judge(const QByteArray& contents, OsLock os, const LockSurroundings& surroundings);
    QByteArray record() const;
    Refreshed refreshFile();
    Refreshed remakeLockFile();
    void refreshEnded(Refreshed refreshed);
    void removeClosedLockFile() const;
    // Removes the temporary lock files of starts that crashed while replacing the lock file.
    void removeLeftoverLocks() const;

    QString m_folder;
    QString m_path;
    LockSurroundings m_surroundings;
    // The open lock file while this lesson holds it: a file descriptor or a HANDLE.
    static constexpr qintptr kNoFile = -1;
    std::atomic<qintptr> m_file = kNoFile;
    QTimer m_refreshTimer;
    QThreadPool m_refresher;
    std::atomic<bool> m_refreshing = false;
};

} // namespace lesson
