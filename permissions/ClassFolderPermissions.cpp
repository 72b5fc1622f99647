/*
 * Builds the three Bulgarian messages that both platform implementations share: the
 * administrator's recipe for a share whose permissions the program cannot set, the warning about
 * one account shared by every student, and the report on a prepared class folder. Each message
 * fills its placeholders with QString::arg and shows the folder with the platform's native
 * separators. preparedReport always ends with sharedAccountWarning's text, so every successful
 * preparation carries that warning.
 */
#include "permissions/ClassFolderPermissions.h"

#include <QDir>

namespace permissions {

// %2 is the teachers' name and %3 the students'; each appears several times, and the
// three-argument arg fills every occurrence in one pass, so a name that itself contains "%1" is
// not substituted again.
QString serverRecipe(const QString& folder, const QString& teachers, const QString& students)
{
    return QStringLiteral(
               "Файловата система на папката „%1“ не приема такива права: администраторът трябва да ги "
               "зададе на сървъра.\n"
               "Samba (smb.conf, в дял с файлова система с ACL, напр. ext4):\n"
               "    vfs objects = acl_xattr\n"
               "    inherit acls = yes\n"
               "    map acl inherit = yes\n"
               "    nt acl support = yes\n"
               "    create mask = 0600\n"
               "    directory mask = 0700\n"
               "  и на сървъра: chgrp %2 папката; chmod 3770 папката;\n"
               "    setfacl -m g:%2:rwx,g:%3:rwx папката;\n"
               "    setfacl -d -m u::rwx,g::---,o::---,g:%2:r-x папката;\n"
               "    setfacl -m g:%3:r-- папката/LINPROG.LCF\n"
               "Сървър с Windows (NTFS, в свойствата на папката, „Защита“ → „Разширени“, без наследяване):\n"
               "  %2 – пълен достъп за тази папка, подпапките и файловете;\n"
               "  %3 – „Преминаване през папка“, „Показване на съдържанието на папка“, „Четене на атрибути“ и "
               "„Създаване на папки“ само за тази папка, "
               "„Четене“ за файла LINPROG.LCF;\n"
               "  CREATOR OWNER – пълен достъп само за подпапките и файловете;\n"
               "  SYSTEM и администраторите – пълен достъп; никой друг.\n"
               "  В правата на дела: „Промяна“ за %2 и %3.")
        .arg(QDir::toNativeSeparators(folder), teachers, students);
}

QString sharedAccountWarning()
{
    return QStringLiteral("Ако всички ученици влизат с един общ акаунт, системата не може да ги различи: "
                          "тогава всеки ученик може да чете работата на останалите.");
}

// %4 takes the shared-account warning after a newline, so the report and the warning stay two
// paragraphs.
QString preparedReport(const QString& folder, const QString& teachers, const QString& students)
{
    return QStringLiteral("Папката на класа „%1“ е подготвена: файлът на класа и всичко в началото на папката се "
                          "променят само от „%2“; всеки ученик от „%3“ прави своя папка, която четат само той и "
                          "учителите.\n%4")
        .arg(QDir::toNativeSeparators(folder), teachers, students, sharedAccountWarning());
}

} // namespace permissions
