// A student's folder in a class folder that others can write: the launcher never enters a link
// or a folder that resolves elsewhere, keeps the folder private, and takes no relative class folder.
#include "launcher/StudentFolderEntry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

class TestStudentFolder : public QObject {
    Q_OBJECT

private slots:
    void aRelativeClassFolderIsRefused_data();
    void aRelativeClassFolderIsRefused();
    void aLinkIsNeverEntered_data();
    void aLinkIsNeverEntered();
    void theFolderAndItsFilesAreMadePrivate();
};

void TestStudentFolder::aRelativeClassFolderIsRefused_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("refused");
    QTest::newRow("relative") << QStringLiteral("klas/7a") << true;
    QTest::newRow("dot") << QStringLiteral("./7a") << true;
    QTest::newRow("absolute") << QDir::tempPath() << false;
}

void TestStudentFolder::aRelativeClassFolderIsRefused()
{
    QFETCH(QString, folder);
    QFETCH(bool, refused);
    const QString fault = launcher::classFolderFault(folder);
    QCOMPARE(!fault.isEmpty(), refused);
    if (refused)
        QVERIFY(fault.contains(QStringLiteral("не е пълен път")));
}

void TestStudentFolder::aLinkIsNeverEntered_data()
{
    QTest::addColumn<QString>("target"); // relative to a temporary folder holding the class folder
    QTest::newRow("a classmate's folder") << QStringLiteral("7a/01 Анна Георгиева");
    QTest::newRow("outside the class folder") << QStringLiteral("elsewhere");
    QTest::newRow("nothing") << QStringLiteral("gone");
}

void TestStudentFolder::aLinkIsNeverEntered()
{
    QFETCH(QString, target);
#ifdef Q_OS_WIN
    QSKIP("QFile::link makes a shortcut file on Windows, not a link the system follows");
#endif
    QTemporaryDir root;
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("7a/01 Анна Георгиева")));
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("elsewhere")));
    const QString classFolder = root.filePath(QStringLiteral("7a"));
    const QString trap = QDir(classFolder).filePath(QStringLiteral("08 Мария Иванова"));
    QVERIFY(QFile::link(root.filePath(target), trap));

    const QString refused = launcher::enterStudentFolder(classFolder, trap);
    QVERIFY2(refused.contains(QStringLiteral("връзка към друго място")), qPrintable(refused));
    QVERIFY(!refused.contains(u'\n'));
    // Nothing was put where the link leads.
    QCOMPARE(QDir(root.filePath(QStringLiteral("7a/01 Анна Георгиева"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());

    // A real folder in a class folder reached through a link of its own is the class's.
    const QString viaLink = root.filePath(QStringLiteral("class-link"));
    QVERIFY(QFile::link(classFolder, viaLink));
    QCOMPARE(launcher::enterStudentFolder(viaLink, QDir(viaLink).filePath(QStringLiteral("01 Анна Георгиева"))), QString());
}

void TestStudentFolder::theFolderAndItsFilesAreMadePrivate()
{
#ifdef Q_OS_WIN
    QSKIP("NTFS inheritance keeps the folder private; the permission bits are POSIX");
#else
    QTemporaryDir classFolder;
    const QString folder = classFolder.filePath(QStringLiteral("01 Анна Георгиева"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    QFile answer(folder + QStringLiteral("/LINPROG_01.TXT"));
    QVERIFY(answer.open(QIODevice::WriteOnly));
    answer.close();
    // As an older launcher left them: the folders drwxr-sr-x, the files -rw-r--r--.
    for (const char* path : {"", "/sub"})
        ::chmod(QFile::encodeName(folder + QLatin1String(path)).constData(), 02755);
    ::chmod(QFile::encodeName(answer.fileName()).constData(), 0644);

    QCOMPARE(launcher::enterStudentFolder(classFolder.path(), folder), QString());
    for (const auto& [path, owner] : {std::pair{folder, 0700}, std::pair{folder + QStringLiteral("/sub"), 0700},
                                      std::pair{answer.fileName(), 0600}}) {
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), owner);
    }
#endif
}

QTEST_GUILESS_MAIN(TestStudentFolder)
#include "test_student_folder.moc"
