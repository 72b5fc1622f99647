// A lesson's lock on another "computer" for the folder lock's tests: takes the lock of the
// lesson LINPROG in a folder under the computer name given and holds it until its standard
// input closes (then gives it back) or it is killed (then the lock file stays, as after a crash).
// With --on-go it waits for a line on its standard input before taking, so that many start at once;
// with --earlier-version it takes the QLockFile that earlier versions of the lesson took instead.
// It prints "taken" or "refused <computer>" on a line.
#include "files/FolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: folder_lock_holder FOLDER COMPUTER [--on-go]\n");
        return 2;
    }
    std::string line;
    if (args.contains(QStringLiteral("--on-go")))
        std::getline(std::cin, line);
    if (args.contains(QStringLiteral("--earlier-version"))) {
        QLockFile earlier(QDir(args[1]).filePath(lesson::FolderLock::fileName(QStringLiteral("LINPROG"))));
        std::printf(earlier.tryLock(0) ? "taken\n" : "refused\n");
        std::fflush(stdout);
        while (std::getline(std::cin, line)) {
        }
        return 0;
    }
    lesson::FolderLock lock(args[1], QStringLiteral("LINPROG"), {args[2], [] { return QDateTime::currentDateTimeUtc(); }});
    const lesson::LockHolder holder = lock.take();
    if (holder.held()) {
        std::printf("refused %s\n", qPrintable(holder.computer));
        return 0;
    }
    std::printf("taken\n");
    std::fflush(stdout);
    while (std::getline(std::cin, line)) {
    }
    return 0;
}
