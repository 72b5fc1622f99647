// One lesson per folder: a second start in the same folder is told and stops, a lock left by a
// crashed run does not block, and other folders are free.
#include "TestSupport.h"

#include "app/FolderLock.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kLockName = QStringLiteral(".LINPROG.lock");

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestFolderLock : public QObject {
    Q_OBJECT

private slots:
    void secondStartInTheSameFolder();
    void lockOfACrashedRun();
    void otherFoldersAreFree();
    void endOfTheRunFreesTheFolder();
};

void TestFolderLock::secondStartInTheSameFolder()
{
    LessonRun run;
    FolderLock first(QStringLiteral("LINPROG"));
    QVERIFY(first.take());
    QCOMPARE(filesIn(run.path(QString())), QStringList{kLockName});
    QVERIFY(run.answers.asked().isEmpty());

    FolderLock second(QStringLiteral("LINPROG"));
    QVERIFY(!second.take());
    QCOMPARE(run.answers.asked().size(), 1);
    const ui::Message& told = run.answers.asked().first();
    QCOMPARE(told.title, QStringLiteral("Електронен урок"));
    QCOMPARE(told.text, QStringLiteral("Урокът вече е отворен в тази папка.\r\n"
                                       "Продължете работата в отворения прозорец на урока."));
    QCOMPARE(told.buttons, ui::Message::Buttons::Ok);
    QCOMPARE(told.icon, ui::Message::Icon::Stop);
    // The second start wrote nothing; the first one's lock is still in place.
    QCOMPARE(filesIn(run.path(QString())), QStringList{kLockName});
    FolderLock third(QStringLiteral("LINPROG"));
    QVERIFY(!third.take());
}

// A run that ends without unlocking (a crash, a kill) leaves its lock file behind.
void TestFolderLock::lockOfACrashedRun()
{
    LessonRun run;
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        QLockFile crashed(kLockName);
        _exit(crashed.tryLock(0) ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(QFile::exists(run.path(kLockName)));

    FolderLock next(QStringLiteral("LINPROG"));
    QVERIFY(next.take());
    QVERIFY(run.answers.asked().isEmpty());
}

void TestFolderLock::otherFoldersAreFree()
{
    LessonRun first;
    FolderLock here(QStringLiteral("LINPROG"));
    QVERIFY(here.take());
    {
        LessonRun elsewhere;
        FolderLock there(QStringLiteral("LINPROG"));
        QVERIFY(there.take());
        QVERIFY(elsewhere.answers.asked().isEmpty());
    }
}

void TestFolderLock::endOfTheRunFreesTheFolder()
{
    LessonRun run;
    {
        FolderLock first(QStringLiteral("LINPROG"));
        QVERIFY(first.take());
    }
    QVERIFY(filesIn(run.path(QString())).isEmpty());
    FolderLock again(QStringLiteral("LINPROG"));
    QVERIFY(again.take());
    QVERIFY(run.answers.asked().isEmpty());
}

QTEST_MAIN(TestFolderLock)
#include "test_folder_lock.moc"
