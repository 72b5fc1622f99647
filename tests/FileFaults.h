#pragma once

// Real faults of the file system, made for the lifetime of one object in the test process.
// Where Windows has no way to make one, its object is not active() and the test is skipped.

#include "files/SaveFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>

// The system's codes the tests make faults with.
#ifdef Q_OS_WIN
inline constexpr int kDiskFaultError = 29; // ERROR_WRITE_FAULT
inline constexpr int kDiskFullError = 112; // ERROR_DISK_FULL
#else
inline constexpr int kDiskFaultError = EIO;
inline constexpr int kDiskFullError = ENOSPC;
#endif

// The disk takes the bytes but cannot put them down: the flush before the rename fails.
class FailingFlush {
public:
    FailingFlush()
    {
        lesson::setFlushToDisk([](std::intptr_t) { return kDiskFaultError; });
    }
    ~FailingFlush() { lesson::setFlushToDisk(nullptr); }
    FailingFlush(const FailingFlush&) = delete;
    FailingFlush& operator=(const FailingFlush&) = delete;
};

#ifdef Q_OS_WIN

#include <windows.h>
#undef MessageBox // ours is ui::MessageBox

// A symbolic link to a file; Windows lets an ordinary user make one in developer mode only.
inline bool makeSymbolicLink(const QString& target, const QString& link)
{
    return ::CreateSymbolicLinkW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(link).utf16()),
                                 reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(target).utf16()),
                                 0x2 /* SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE */);
}

// A pipe nobody writes to: a read from it would wait for ever. Windows keeps its named pipes in
// \\.\pipe\ only, so the pipe does not stand at the name asked for: path() tells where it is.
class PipeNobodyWritesTo {
public:
    explicit PipeNobodyWritesTo(const QString&)
    {
        static int made = 0;
        m_path = QStringLiteral("\\\\.\\pipe\\lesson-test-%1-%2").arg(::GetCurrentProcessId()).arg(++made);
        m_pipe = ::CreateNamedPipeW(reinterpret_cast<const wchar_t*>(m_path.utf16()), PIPE_ACCESS_DUPLEX,
                                    PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0, nullptr);
    }
    ~PipeNobodyWritesTo()
    {
        if (active())
            ::CloseHandle(m_pipe);
    }
    PipeNobodyWritesTo(const PipeNobodyWritesTo&) = delete;
    PipeNobodyWritesTo& operator=(const PipeNobodyWritesTo&) = delete;

    bool active() const { return m_pipe != INVALID_HANDLE_VALUE; }
    QString path() const { return m_path; }

private:
    QString m_path;
    HANDLE m_pipe = INVALID_HANDLE_VALUE;
};

// A device, not a file: the one every process can open (the console opens only in a program
// that has one).
inline const QString kDevice = QStringLiteral("NUL");

// Windows has no file-size limit of a process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64) {}
    bool active() const { return false; }
};

// The test's user is the student already: a file's read-only mark binds every user. A folder's
// mark binds nobody, only its access list closes it, so no folder is read-only here.
class ActingAsStudent {
public:
    explicit ActingAsStudent(const QStringList&) {}
    bool active() const { return true; }
    static bool foldersCanBeReadOnly() { return false; }
};

// Mounting a small file system over a folder needs Linux.
class SmallDisk {
public:
    explicit SmallDisk(qint64) {}
    bool active() const { return false; }
    QString path() const { return {}; }
};

#else

#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

inline bool makeSymbolicLink(const QString& target, const QString& link) { return QFile::link(target, link); }

// A FIFO nobody writes to, at the name given: a read from it would wait for ever.
class PipeNobodyWritesTo {
public:
    explicit PipeNobodyWritesTo(const QString& path)
        : m_path(path), m_made(::mkfifo(QFile::encodeName(path).constData(), 0644) == 0)
    {
    }
    ~PipeNobodyWritesTo()
    {
        if (m_made)
            QFile::remove(m_path);
    }
    PipeNobodyWritesTo(const PipeNobodyWritesTo&) = delete;
    PipeNobodyWritesTo& operator=(const PipeNobodyWritesTo&) = delete;

    bool active() const { return m_made; }
    QString path() const { return m_path; }

private:
    QString m_path;
    bool m_made;
};

// A device, not a file: a read from it never ends.
inline const QString kDevice = QStringLiteral("/dev/zero");

// Writes beyond `bytes` fail with EFBIG, as under `ulimit -f`; SIGXFSZ is ignored as the
// program ignores it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool active() const { return true; }

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

// Tests run as root here, and root writes into read-only files and folders. For the lifetime of
// this object the test acts as a student (the user "nobody") who owns the given folders and
// what is in them: both the real user, whom access(2) asks about, and the file-system user,
// which every other call checks, so file permissions apply as they do in a classroom.
class ActingAsStudent {
public:
    explicit ActingAsStudent(const QStringList& ownFolders) : m_folders(ownFolders)
    {
        if (::geteuid() != 0)
            return;
        giveFolders(kStudent);
        m_acting = ::setresuid(kStudent, uid_t(-1), uid_t(-1)) == 0;
        ::setfsuid(kStudent);
    }
    ~ActingAsStudent()
    {
        if (!m_acting)
            return;
        ::setfsuid(0);
        [[maybe_unused]] const int restored = ::setresuid(0, uid_t(-1), uid_t(-1));
        giveFolders(0);
    }
    ActingAsStudent(const ActingAsStudent&) = delete;
    ActingAsStudent& operator=(const ActingAsStudent&) = delete;

    // False when the test could not become another user: a permission test is then skipped.
    bool active() const { return m_acting || ::geteuid() != 0; }
    static bool foldersCanBeReadOnly() { return true; }

private:
    static constexpr uid_t kStudent = 65534;

    void giveFolders(uid_t user) const
    {
        for (const QString& folder : m_folders) {
            [[maybe_unused]] int changed = ::lchown(QFile::encodeName(folder).constData(), user, gid_t(-1));
            QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            while (entries.hasNext())
                changed = ::lchown(QFile::encodeName(entries.next()).constData(), user, gid_t(-1));
        }
    }

    QStringList m_folders;
    bool m_acting = false;
};

// A full disk: a file system of `bytes` (a tmpfs mounted over a folder of its own) that is the
// working directory for the lifetime of this object. Mounting needs root.
class SmallDisk {
public:
    explicit SmallDisk(qint64 bytes)
    {
        const QByteArray options = "size=" + QByteArray::number(bytes);
        m_mounted = m_folder.isValid()
                    && ::mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0, options.constData()) == 0;
        if (m_mounted) {
            m_previous = QDir::currentPath();
            QDir::setCurrent(m_folder.path());
        }
    }
    ~SmallDisk()
    {
        if (!m_mounted)
            return;
        QDir::setCurrent(m_previous);
        ::umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // False when this process may not mount a file system: a full-disk test is then skipped.
    bool active() const { return m_mounted; }
    QString path() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QString m_previous;
    bool m_mounted = false;
};

#endif

#include <QFileDevice>

#include <memory>

// A fault a save meets in a classroom, by its name in a test's table: "limit" (a file-size limit
// of sizeLimit bytes), "flush" (the disk takes the bytes but cannot put them down) or
// "read-only" (the folder, and the test acting as a student). Undone when the object goes.
class SaveFault {
public:
    SaveFault(const QString& fault, const QString& folder, int sizeLimit) : m_folder(folder)
    {
        if (fault == u"limit") {
            m_limit = std::make_unique<FileSizeLimit>(sizeLimit);
            if (!m_limit->active())
                m_unavailable = "this system has no file-size limit";
        } else if (fault == u"flush") {
            m_flush = std::make_unique<FailingFlush>();
        } else if (fault == u"read-only") {
            m_student = std::make_unique<ActingAsStudent>(QStringList{folder});
            if (!m_student->active())
                m_unavailable = "the test cannot act as another user than root, who writes into read-only folders";
            else if (!ActingAsStudent::foldersCanBeReadOnly())
                m_unavailable = "a folder's read-only mark binds nobody on this system";
            else
                m_readOnly = QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        }
    }
    ~SaveFault()
    {
        if (m_readOnly)
            QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    SaveFault(const SaveFault&) = delete;
    SaveFault& operator=(const SaveFault&) = delete;

    // Why the fault could not be made here; null when it is in place.
    const char* unavailable() const { return m_unavailable; }

private:
    QString m_folder;
    std::unique_ptr<FileSizeLimit> m_limit;
    std::unique_ptr<FailingFlush> m_flush;
    std::unique_ptr<ActingAsStudent> m_student;
    const char* m_unavailable = nullptr;
    bool m_readOnly = false;
};
