#include "permissions/ClassFolderPermissions.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <acl/libacl.h>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <optional>
#include <pwd.h>
#include <sys/acl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace permissions {
namespace {

// A group or an account of the system, as an ACL entry's qualifier ("g:1001", "u:1002").
struct Principal {
    bool group = false;
    unsigned id = 0;
    QString entry(const char* perms) const
    {
        return QStringLiteral("%1:%2:%3").arg(group ? QChar(u'g') : QChar(u'u')).arg(id).arg(QLatin1String(perms));
    }
};

std::optional<Principal> principal(const QString& name)
{
    const QByteArray local = name.toLocal8Bit();
    if (name.isEmpty())
        return std::nullopt;
    if (const group* g = getgrnam(local.constData()))
        return Principal{true, unsigned(g->gr_gid)};
    if (const passwd* p = getpwnam(local.constData()))
        return Principal{false, unsigned(p->pw_uid)};
    return std::nullopt;
}

// In the window's language; the C library's words are English on most classroom machines.
QString reasonFor(int error)
{
    switch (error) {
    case EPERM:
        return QStringLiteral("правата се задават само от собственика или от администратора");
    case EACCES:
        return QStringLiteral("достъпът е отказан");
    case ENOENT:
        return QStringLiteral("няма го");
    case EROFS:
        return QStringLiteral("дискът е само за четене");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

bool notSupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS; }

struct Fault {
    QString path;
    int error = 0;
};

struct AclFree {
    void operator()(void* acl) const { acl_free(acl); }
};
using Acl = std::unique_ptr<std::remove_pointer_t<acl_t>, AclFree>;

// Opened without following a link at the last step, nor waiting on a FIFO or a device.
int openEntry(const QString& path, bool directory)
{
    return ::open(QFile::encodeName(path).constData(),
                  O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (directory ? O_DIRECTORY : 0));
}

std::optional<Fault> setAcl(const QString& path, bool directory, const QString& access, const QString& inherited = {})
{
    const int fd = openEntry(path, directory);
    if (fd < 0)
        return Fault{path, errno};
    int error = 0;
    const Acl acl(acl_from_text(access.toLatin1().constData()));
    if (!acl || acl_set_fd(fd, acl.get()) != 0)
        error = errno;
    if (!error && !inherited.isEmpty()) {
        // A default ACL has no call on a descriptor: through /proc, the folder just opened.
        const Acl defaults(acl_from_text(inherited.toLatin1().constData()));
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        if (!defaults || acl_set_file(self.constData(), ACL_TYPE_DEFAULT, defaults.get()) != 0)
            error = errno;
    }
    ::close(fd);
    return error ? std::optional<Fault>(Fault{path, error}) : std::nullopt;
}

std::optional<Fault> addModeBits(const QString& path, mode_t bits)
{
    struct stat st {};
    const QByteArray local = QFile::encodeName(path);
    if (::lstat(local.constData(), &st) != 0 || ::chmod(local.constData(), (st.st_mode & 07777) | bits) != 0)
        return Fault{path, errno};
    return std::nullopt;
}

// Every entry of a folder but . and .., links included, with whether it is a real folder.
QList<std::pair<QString, bool>> entries(const QString& folder, int* error)
{
    QList<std::pair<QString, bool>> found;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        *error = errno;
        return found;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QString path = QDir(folder).filePath(QFile::decodeName(name));
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISLNK(st.st_mode))
            continue; // a link is never followed, nor changed: what it points to is not ours
        found.append({path, S_ISDIR(st.st_mode)});
    }
    ::closedir(dir);
    return found;
}

// A student's folder and everything in it: the owner, the teachers reading, nobody else.
std::optional<Fault> makePrivate(const QString& path, bool directory, const Principal& teachers)
{
    if (!directory)
        return setAcl(path, false, QStringLiteral("u::rw-,g::---,o::---,%1,m::r--").arg(teachers.entry("r--")));
    const QString acl = QStringLiteral("u::rwx,g::---,o::---,%1,m::r-x").arg(teachers.entry("r-x"));
    if (auto fault = setAcl(path, true, acl, acl))
        return fault;
    int error = 0;
    for (const auto& [inside, isFolder] : entries(path, &error))
        if (auto fault = makePrivate(inside, isFolder, teachers))
            return fault;
    return error ? std::optional<Fault>(Fault{path, error}) : std::nullopt;
}

std::optional<Fault> ownForTeachers(const QString& path, const Principal& teachers)
{
    // Only the administrator may give a file away; a teacher preparing their own folder keeps it.
    if (::geteuid() != 0)
        return std::nullopt;
    const uid_t owner = teachers.group ? uid_t(-1) : uid_t(teachers.id);
    const gid_t group = teachers.group ? gid_t(teachers.id) : gid_t(-1);
    if (::lchown(QFile::encodeName(path).constData(), owner, group) != 0)
        return Fault{path, errno};
    return std::nullopt;
}

std::optional<Fault> prepare(const QString& folder, const Principal& teachers, const Principal& students)
{
    if (auto fault = ownForTeachers(folder, teachers))
        return fault;
    // Students list the top (the names of the folders: a returning student is recognised) and
    // make their folder there; the sticky bit keeps anyone but its owner from removing or
    // renaming a folder, setgid gives the folders the teachers' group.
    const QString top = QStringLiteral("u::rwx,g::%1,o::---,%2,%3,m::rwx")
                            .arg(teachers.group ? QStringLiteral("rwx") : QStringLiteral("---"),
                                 teachers.entry("rwx"), students.entry("rwx"));
    const QString inherited = QStringLiteral("u::rwx,g::---,o::---,%1,m::r-x").arg(teachers.entry("r-x"));
    if (auto fault = setAcl(folder, true, top, inherited))
        return fault;
    if (auto fault = addModeBits(folder, S_ISVTX | S_ISGID))
        return fault;
    int error = 0;
    for (const auto& [path, isFolder] : entries(folder, &error)) {
        if (isFolder) {
            if (auto fault = makePrivate(path, true, teachers))
                return fault;
            continue;
        }
        if (auto fault = ownForTeachers(path, teachers))
            return fault;
        const QString file = QStringLiteral("u::rw-,g::%1,o::---,%2,%3,m::rw-")
                                 .arg(teachers.group ? QStringLiteral("rw-") : QStringLiteral("---"),
                                      teachers.entry("rw-"), students.entry("r--"));
        if (auto fault = setAcl(path, false, file))
            return fault;
    }
    return error ? std::optional<Fault>(Fault{folder, error}) : std::nullopt;
}

} // namespace

Preparation prepareClassFolder(const QString& folder, const QString& teachers, const QString& students)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {false, QStringLiteral("„%1“ не е папка.").arg(folder)};
    const auto teacherIds = principal(teachers);
    const auto studentIds = principal(students);
    for (const auto& [name, found] : {std::pair{teachers, teacherIds}, std::pair{students, studentIds}})
        if (!found)
            return {false, QStringLiteral("В системата няма група или акаунт „%1“.").arg(name)};
    if (teacherIds->group == studentIds->group && teacherIds->id == studentIds->id)
        return {false, QStringLiteral("Учителите и учениците трябва да са различни групи или акаунти.")};
    if (const auto fault = prepare(folder, *teacherIds, *studentIds)) {
        if (notSupported(fault->error))
            return {false, serverRecipe(folder, teachers, students)};
        return {false, QStringLiteral("Правата на „%1“ не могат да бъдат зададени: %2.")
                           .arg(fault->path, reasonFor(fault->error))};
    }
    return {true, preparedReport(folder, teachers, students)};
}

QString accountName()
{
    const passwd* account = getpwuid(::geteuid());
    return account ? QString::fromLocal8Bit(account->pw_name) : QString::number(::geteuid());
}

QByteArray accessOf(const QString& file)
{
    const Acl acl(acl_get_file(QFile::encodeName(file).constData(), ACL_TYPE_ACCESS));
    if (!acl)
        return {};
    char* text = acl_to_any_text(acl.get(), nullptr, ',', TEXT_NUMERIC_IDS);
    const QByteArray access(text);
    acl_free(text);
    return access;
}

QString restoreAccess(const QString& file, const QByteArray& access)
{
    if (access.isEmpty())
        return {};
    if (const auto fault = setAcl(file, false, QString::fromLatin1(access)))
        return reasonFor(fault->error);
    return {};
}

QString makeStudentFolderPrivate(const QString& folder)
{
    // The teachers' entries came with the folder from the class folder's default ACL: each is
    // kept, only the owning group and everyone else lose their access.
    std::function<std::optional<Fault>(const QString&, bool)> keepPrivate = [&](const QString& path, bool directory) {
        const int fd = openEntry(path, directory);
        if (fd < 0)
            return std::optional<Fault>(Fault{path, errno});
        int error = 0;
        const Acl acl(acl_get_fd(fd));
        if (!acl)
            error = errno;
        acl_entry_t entry;
        for (int which = ACL_FIRST_ENTRY; !error && acl_get_entry(acl.get(), which, &entry) == 1; which = ACL_NEXT_ENTRY) {
            acl_tag_t tag;
            acl_get_tag_type(entry, &tag);
            acl_permset_t perms;
            acl_get_permset(entry, &perms);
            if (tag == ACL_GROUP_OBJ || tag == ACL_OTHER)
                acl_clear_perms(perms);
            else if (!directory && (tag == ACL_USER || tag == ACL_GROUP))
                acl_delete_perm(perms, ACL_EXECUTE); // the folders' "search" means nothing on a file
        }
        if (!error) {
            acl_t raw = acl.get();
            if (acl_calc_mask(&raw) != 0 || acl_set_fd(fd, raw) != 0)
                error = errno;
        }
        if (notSupported(error)) {
            // No ACLs here: the mode bits alone, which say the same for the owner.
            struct stat st {};
            error = ::fstat(fd, &st) == 0 && ::fchmod(fd, st.st_mode & 07700) == 0 ? 0 : errno;
        }
        ::close(fd);
        if (error)
            return std::optional<Fault>(Fault{path, error});
        if (!directory)
            return std::optional<Fault>();
        for (const auto& [inside, isFolder] : entries(path, &error))
            if (auto fault = keepPrivate(inside, isFolder))
                return fault;
        return error ? std::optional<Fault>(Fault{path, error}) : std::nullopt;
    };
    if (const auto fault = keepPrivate(folder, true))
        return QStringLiteral("„%1“ не може да бъде затворена за другите ученици: %2")
            .arg(QDir::toNativeSeparators(fault->path), reasonFor(fault->error));
    return {};
}

} // namespace permissions
