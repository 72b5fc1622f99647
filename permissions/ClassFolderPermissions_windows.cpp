/*
 * Sets a class folder's permissions with NTFS DACLs and carries one file's DACL across a save.
 * prepareClassFolder resolves both names to SIDs, writes one protected DACL on the folder and,
 * when the class file exists, gives the students read on it on top of what it inherits.
 * makeStudentFolderPrivate sets nothing: inheritance from the class folder already does that, so
 * it only checks that the current user owns the folder. accessOf and restoreAccess move a DACL as
 * SDDL text, empty when there is none to carry.
 */
#include "permissions/ClassFolderPermissions.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

#include <aclapi.h>
#include <memory>
#include <optional>
#include <sddl.h>
#include <vector>

namespace permissions {
namespace {

std::wstring wide(const QString& text) { return text.toStdWString(); }

// Two calls: the first, with no buffers, only reports the sizes and leaves sidSize at 0 when the
// name is unknown; the second fills the buffers. The domain buffer gets one extra character for
// its terminator.
std::optional<std::vector<BYTE>> accountSid(const QString& name)
{
    DWORD sidSize = 0;
    DWORD domainSize = 0;
    SID_NAME_USE use;
    const std::wstring account = wide(name);
    LookupAccountNameW(nullptr, account.c_str(), nullptr, &sidSize, nullptr, &domainSize, &use);
    if (sidSize == 0)
        return std::nullopt;
    std::vector<BYTE> sid(sidSize);
    std::vector<wchar_t> domain(domainSize + 1);
    if (!LookupAccountNameW(nullptr, account.c_str(), sid.data(), &sidSize, domain.data(), &domainSize, &use))
        return std::nullopt;
    return sid;
}

// The buffer keeps SECURITY_MAX_SID_SIZE bytes, and the SID is read from its start.
std::vector<BYTE> wellKnownSid(WELL_KNOWN_SID_TYPE type)
{
    DWORD size = SECURITY_MAX_SID_SIZE;
    std::vector<BYTE> sid(size);
    CreateWellKnownSid(type, nullptr, sid.data(), &size);
    return sid;
}

// The entry points into sid's bytes rather than copying them, so the vector must stay alive and
// unchanged until setDacl has used the entry; this is why prepareClassFolder keeps every SID in a
// named local.
EXPLICIT_ACCESS_W grant(std::vector<BYTE>& sid, DWORD rights, DWORD inheritance)
{
    EXPLICIT_ACCESS_W access{};
    access.grfAccessPermissions = rights;
    access.grfAccessMode = GRANT_ACCESS;
    access.grfInheritance = inheritance;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_UNKNOWN;
    access.Trustee.ptstrName = reinterpret_cast<LPWSTR>(sid.data());
    return access;
}

// A new DACL on path: protected (the parent's entries are not inherited) when protect is set,
// else added to what it inherits. Returns the Windows error code, 0 when set.
DWORD setDacl(const QString& path, std::vector<EXPLICIT_ACCESS_W> entries, bool protect)
{
    // With no old ACL given, the new ACL holds only these entries; it is allocated by the call and
    // released with LocalFree below, once it has been set.
    PACL acl = nullptr;
    DWORD error = SetEntriesInAclW(ULONG(entries.size()), entries.data(), nullptr, &acl);
    if (error != ERROR_SUCCESS)
        return error;
    std::wstring name = wide(QDir::toNativeSeparators(path));
    error = SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT,
                                  DACL_SECURITY_INFORMATION
                                      | (protect ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION),
                                  nullptr, nullptr, acl, nullptr);
    LocalFree(acl);
    return error;
}

// Trims the trailing line break that system messages carry; when the system has no text for the
// code, it says "грешка N" with the number.
QString reason(DWORD error)
{
    wchar_t* text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    const QString said = text ? QString::fromWCharArray(text).trimmed() : QStringLiteral("грешка %1").arg(error);
    LocalFree(text);
    return said;
}

} // namespace

Preparation prepareClassFolder(const QString& folder, const QString& teachers, const QString& students)
{
    const QFileInfo info(folder);
    // Links and junctions are refused like files, so the permissions are never written through one
    // onto another folder.
    if (!info.isDir() || info.isSymLink() || info.isJunction())
        return {false, QStringLiteral("„%1“ не е папка.").arg(QDir::toNativeSeparators(folder))};
    auto teacherSid = accountSid(teachers);
    auto studentSid = accountSid(students);
    for (const auto& [name, found] : {std::pair{teachers, bool(teacherSid)}, std::pair{students, bool(studentSid)}})
        if (!found)
            return {false, QStringLiteral("В системата няма група или акаунт „%1“.").arg(name)};
    // One SID for both would give the students the teachers' full control, so the call is refused.
    if (EqualSid(teacherSid->data(), studentSid->data()))
        return {false, QStringLiteral("Учителите и учениците трябва да са различни групи или акаунти.")};
    auto system = wellKnownSid(WinLocalSystemSid);
    auto administrators = wellKnownSid(WinBuiltinAdministratorsSid);
    auto creatorOwner = wellKnownSid(WinCreatorOwnerSid);
    constexpr DWORD everywhere = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
    // Students traverse the top, see the folders' names and make folders there; nothing they
    // make at the top inherits anything of theirs but CREATOR OWNER: the maker's full control.
    const DWORD studentsOnTop = FILE_TRAVERSE | FILE_LIST_DIRECTORY | FILE_ADD_SUBDIRECTORY | FILE_READ_ATTRIBUTES
                                | FILE_READ_EA | READ_CONTROL | SYNCHRONIZE;
    // SYSTEM, the administrators and the teachers get full control here and in everything below.
    // The students get studentsOnTop on this folder alone, with NO_INHERITANCE. CREATOR OWNER is
    // inherit-only, so it grants nothing on the top itself and becomes the maker's full control on
    // each folder a student creates. Protection drops every entry that the parent folder would
    // pass down.
    DWORD error = setDacl(folder,
                          {grant(system, GENERIC_ALL, everywhere), grant(administrators, GENERIC_ALL, everywhere),
                           grant(*teacherSid, GENERIC_ALL, everywhere), grant(*studentSid, studentsOnTop, NO_INHERITANCE),
                           grant(creatorOwner, GENERIC_ALL, everywhere | INHERIT_ONLY)},
                          true);
    // Tracks the path to name in the error message: the folder, or the class file once its step
    // has run.
    QString failed = folder;
    // The class's file at the top: read by the students too.
    const QString classFile = QDir(folder).filePath(QStringLiteral("LINPROG.LCF"));
    if (error == ERROR_SUCCESS && QFileInfo::exists(classFile)) {
        failed = classFile;
        // Unprotected, so the class file keeps the entries it inherits from the top (teachers,
        // SYSTEM, administrators), and the one explicit entry added is the students' read.
        error = setDacl(classFile, {grant(*studentSid, FILE_GENERIC_READ, NO_INHERITANCE)}, false);
    }
    // These codes mean the file system cannot hold the DACL, so the administrator's recipe is
    // returned instead of an error.
    if (error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION)
        return {false, serverRecipe(folder, teachers, students)};
    if (error != ERROR_SUCCESS)
        return {false, QStringLiteral("Правата на „%1“ не могат да бъдат зададени: %2.")
                           .arg(QDir::toNativeSeparators(failed), reason(error))};
    return {true, preparedReport(folder, teachers, students)};
}

// 257 wide characters include the terminator; a failed call gives an empty name.
QString accountName()
{
    wchar_t name[257];
    DWORD size = 257;
    return GetUserNameW(name, &size) ? QString::fromWCharArray(name) : QString();
}

// Returns the DACL as SDDL text in UTF-8, or empty when it cannot be read or converted.
QByteArray accessOf(const QString& file)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring name = wide(QDir::toNativeSeparators(file));
    if (GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, nullptr,
                              nullptr, &descriptor)
        != ERROR_SUCCESS)
        return {};
    wchar_t* text = nullptr;
    QByteArray access;
    if (ConvertSecurityDescriptorToStringSecurityDescriptorW(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                             &text, nullptr))
        access = QString::fromWCharArray(text).toUtf8();
    LocalFree(text);
    LocalFree(descriptor);
    return access;
}

// Empty text puts nothing back and reports success.
QString restoreAccess(const QString& file, const QByteArray& access)
{
    if (access.isEmpty())
        return {};
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring sddl = wide(QString::fromUtf8(access));
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor, nullptr))
        return reason(GetLastError());
    PACL acl = nullptr;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted);
    std::wstring name = wide(QDir::toNativeSeparators(file));
    // When the parsed descriptor has no DACL, nullptr is passed in place of an ACL.
    const DWORD error = SetNamedSecurityInfoW(name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                              present ? acl : nullptr, nullptr);
    LocalFree(descriptor);
    return error == ERROR_SUCCESS ? QString() : reason(error);
}

QString makeStudentFolderPrivate(const QString& folder)
{
    // NTFS keeps it: the folder and its files inherit CREATOR OWNER and the teachers from the
    // class folder. What is left to see is that the folder is the student's own, not one a
    // classmate made beforehand under this name and opened to themselves.
    const std::wstring name = wide(QDir::toNativeSeparators(folder));
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    DWORD error = GetNamedSecurityInfoW(name.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                        nullptr, nullptr, &descriptor);
    if (error != ERROR_SUCCESS)
        return QStringLiteral("„%1“ не може да бъде проверена: %2").arg(QDir::toNativeSeparators(folder), reason(error));
    HANDLE token = nullptr;
    bool mine = false;
    // The token's user is fetched in two calls, size first. When the token cannot be opened or
    // read, mine stays false and the folder is reported as someone else's.
    if (OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        DWORD size = 0;
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<BYTE> user(size);
        if (size && GetTokenInformation(token, TokenUser, user.data(), size, &size))
            mine = EqualSid(reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid, owner);
        CloseHandle(token);
    }
    // owner points into descriptor, so the comparison has to be made before the descriptor is
    // freed.
    LocalFree(descriptor);
    if (!mine)
        return QStringLiteral("„%1“ не е ваша: направил я е друг").arg(QDir::toNativeSeparators(folder));
    return {};
}

} // namespace permissions
