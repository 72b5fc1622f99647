// Packs the plain task files (content/tasks/NN.txt) into the scrambled file the program embeds.
// Usage: pack_tasks <output file> <task file>...   (task files in task order)
#include "lesson/ContentLoader.h"
#include "lesson/TaskSource.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: pack_tasks <output> <task file>...\n");
        return 2;
    }
    QList<QStringList> tasks;
    for (int i = 2; i < args.size(); ++i) {
        bool ok = false;
        const QString text = lesson::readContentText(args.at(i), &ok);
        lesson::TaskSource task;
        QString error;
        if (!ok || !lesson::parseTaskSource(text, &task, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(args.at(i)), ok ? qPrintable(error) : "cannot read");
            return 1;
        }
        tasks << lesson::storedTaskRows(task, unsigned(i));
    }
    QSaveFile out(args.at(1));
    if (!out.open(QIODevice::WriteOnly) || out.write(lesson::packTasks(tasks)) < 0 || !out.commit()) {
        std::fprintf(stderr, "%s: cannot write\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}
