// The settings mode of the lesson: turns a teacher's readable description into the lesson
// configuration file NAME.LCF, and prints such a file back in the same form.
//   lcfwriter write DESCRIPTION OUTPUT.LCF
//   lcfwriter print FILE.LCF
// The format and the keys are described in docs/configuration.md.
#include "lesson/ConfigDescription.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cstdio>

namespace {

void printTo(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
}

bool readWhole(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printTo(stderr, QStringLiteral("%1: cannot read: %2\n").arg(path, file.errorString()));
        return false;
    }
    *bytes = file.readAll();
    return true;
}

int write(const QString& descriptionPath, const QString& outputPath)
{
    QByteArray text;
    if (!readWhole(descriptionPath, &text))
        return 1;
    lesson::ConfigDescription description;
    QList<lesson::DescriptionError> errors;
    if (!lesson::parseConfigDescription(text, &description, &errors)) {
        for (const lesson::DescriptionError& e : errors)
            printTo(stderr, QStringLiteral("%1:%2: %3\n").arg(descriptionPath).arg(e.line).arg(e.message));
        return 1;
    }
    // The file only lands in place once it is whole.
    QSaveFile out(outputPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(lesson::encodeConfiguration(description)) < 0 || !out.commit()) {
        printTo(stderr, QStringLiteral("%1: cannot write: %2\n").arg(outputPath, out.errorString()));
        return 1;
    }
    const QString expected = description.identifier + QStringLiteral(".LCF");
    if (QFileInfo(outputPath).fileName() != expected)
        printTo(stderr, QStringLiteral("%1: note: the lesson %2 looks for a file named %3\n")
                            .arg(outputPath, description.identifier, expected));
    return 0;
}

int print(const QString& path)
{
    QByteArray file;
    if (!readWhole(path, &file))
        return 1;
    lesson::ConfigDescription description;
    QString fault;
    if (!lesson::decodeConfiguration(file, &description, &fault)) {
        printTo(stderr, QStringLiteral("%1: %2; the lesson rejects this file\n").arg(path, fault));
        return 1;
    }
    printTo(stdout, lesson::printConfigDescription(description));
    if (const int unread = lesson::unreadNonZeroBytes(file))
        printTo(stdout, QStringLiteral("\n# Note: %1 bytes that the lesson never reads are not zero; "
                                       "writing this description back sets them to zero.\n")
                            .arg(unread));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 4 && args.at(1) == u"write")
        return write(args.at(2), args.at(3));
    if (args.size() == 3 && args.at(1) == u"print")
        return print(args.at(2));
    std::fprintf(stderr, "usage: lcfwriter write DESCRIPTION OUTPUT.LCF\n"
                         "       lcfwriter print FILE.LCF\n");
    return 2;
}
