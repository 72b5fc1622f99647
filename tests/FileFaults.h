#pragma once

// Real faults of the file system, made for the lifetime of one object in the test process.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>

#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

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
