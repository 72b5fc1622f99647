// Packs the plain task files (content/tasks/NN.txt) into the scrambled file the program embeds,
// turns the other texts into the form the program embeds them in, and checks that the lesson's
// texts hold only characters the lesson can store.
// Usage: pack_tasks <output file> <task file>...   (task files in task order)
//        pack_tasks --texts <source folder> <output folder> <text file>...   (relative to both)
//        pack_tasks --check <text file>...
#include "lesson/CodePage.h"
#include "lesson/ContentLoader.h"
#include "lesson/TaskSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cstdio>

namespace {

// The lesson keeps its texts in Windows-1251, so a character without a byte there would turn
// into "?" on screen and in the answer files. Every fault is reported as FILE:LINE:COLUMN.
bool checkCodePage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read\n", qPrintable(path));
        return false;
    }
    bool clean = true;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString line = utf8.decode(lines.at(n));
        if (utf8.hasError()) {
            std::fprintf(stderr, "%s:%lld: not UTF-8\n", qPrintable(path), static_cast<long long>(n + 1));
            clean = false;
            continue;
        }
        const QList<uint> characters = line.toUcs4();
        for (qsizetype column = 0; column < characters.size(); ++column) {
            const char32_t c = characters.at(column);
            if (c <= 0xFFFF && lesson::Windows1251::code(QChar(char16_t(c))) >= 0)
                continue;
            std::fprintf(stderr, "%s:%lld:%lld: '%s' (U+%04X) is not in the Windows-1251 code page\n",
                         qPrintable(path), static_cast<long long>(n + 1),
                         static_cast<long long>(column + 1), qPrintable(QString::fromUcs4(&c, 1)), unsigned(c));
            clean = false;
        }
    }
    return clean;
}

bool checkAll(const QStringList& paths)
{
    bool clean = true;
    for (const QString& path : paths)
        clean = checkCodePage(path) && clean;
    return clean;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        return true;
    std::fprintf(stderr, "%s: cannot write\n", qPrintable(path));
    return false;
}

// Each text is checked and then stored as the program keeps it, so the program reads it as it is.
int storeTexts(const QDir& source, const QDir& output, const QStringList& names)
{
    QStringList paths;
    for (const QString& name : names)
        paths << source.filePath(name);
    if (!checkAll(paths))
        return 1;
    for (const QString& name : names) {
        bool ok = false;
        const QString text = lesson::readContentText(source.filePath(name), &ok);
        const QString target = output.filePath(name);
        if (!ok || !QDir().mkpath(QFileInfo(target).path()) || !writeFile(target, lesson::storedText(text)))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || (args.at(1) == QLatin1String("--texts") && args.size() < 4)) {
        std::fprintf(stderr, "usage: pack_tasks <output> <task file>...\n"
                             "       pack_tasks --texts <source folder> <output folder> <text file>...\n"
                             "       pack_tasks --check <text file>...\n");
        return 2;
    }
    if (args.at(1) == QLatin1String("--check"))
        return checkAll(args.mid(2)) ? 0 : 1;
    if (args.at(1) == QLatin1String("--texts"))
        return storeTexts(QDir(args.at(2)), QDir(args.at(3)), args.mid(4));

    if (!checkAll(args.mid(2)))
        return 1;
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
    return writeFile(args.at(1), lesson::packTasks(tasks)) ? 0 : 1;
}
