// The settings mode of the lesson: turns a teacher's readable description into the lesson
// configuration file NAME.LCF, and prints such a file back in the same form.
// The format and the keys are described in docs/configuration.md.
#include "files/SaveFile.h"
#include "lesson/ConfigDescription.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace {

// The tool is for Bulgarian teachers: it speaks Bulgarian, as the lesson and the settings window do.
const char kUsage[] = "Употреба: lcfwriter write ОПИСАНИЕ ИЗХОД.LCF\n"
                      "          lcfwriter print ФАЙЛ.LCF\n"
                      "          lcfwriter --help | --version\n";

const char kHelp[] = "Записва и показва файлове с настройката на урока (ИМЕ.LCF).\n"
                     "\n"
                     "  write ОПИСАНИЕ ИЗХОД.LCF  превръща описание (редове „ключ = стойност“ в UTF-8 или\n"
                     "                            Windows-1251) в 600-байтовия файл, който урокът чете\n"
                     "  print ФАЙЛ.LCF            показва файла като описание на стандартния изход\n"
                     "\n"
                     "Всяка грешка в описанието се съобщава като ФАЙЛ:РЕД: съобщение и тогава нищо не се\n"
                     "записва. ИЗХОД.LCF се заменя изцяло или изобщо не се променя. Ключовете: man lcfwriter.\n";

// A description is a few kilobytes and a configuration file 600 bytes: reading stops here, so a
// device or a huge file given by mistake cannot take the machine's memory.
constexpr qint64 kMaxInputBytes = 1 << 20;

// The errno of the first write to standard output that failed.
int outputError = 0;

void printTo(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream) != std::size_t(bytes.size())
        && stream == stdout && outputError == 0)
        outputError = errno;
}

// A description cut off by a full disk must not pass for a whole one: the run fails unless
// everything printed reached standard output.
int outputWritten(int status)
{
    if (std::fflush(stdout) != 0 && outputError == 0)
        outputError = errno;
    if (outputError == 0)
        return status;
    printTo(stderr, QStringLiteral("lcfwriter: стандартният изход не може да бъде записан: %1\n")
                        .arg(lesson::saveFailureReason(outputError)));
    return 1;
}

bool readInput(const QString& path, QByteArray* bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printTo(stderr, QStringLiteral("%1: не може да бъде прочетен: %2\n").arg(path, file.errorString()));
        return false;
    }
    bytes->clear();
    while (bytes->size() <= kMaxInputBytes) {
        const QByteArray chunk = file.read(kMaxInputBytes + 1 - bytes->size());
        if (chunk.isEmpty())
            break;
        bytes->append(chunk);
    }
    if (bytes->size() > kMaxInputBytes) {
        printTo(stderr, QStringLiteral("%1: четенето спря след %2 байта; описанието и файлът с настройка "
                                       "са много по-малки\n")
                            .arg(path)
                            .arg(kMaxInputBytes));
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        printTo(stderr, QStringLiteral("%1: не може да бъде прочетен: %2\n").arg(path, file.errorString()));
        return false;
    }
    return true;
}

// Whether both names lead to one file (the same name, a link, a hard link).
bool sameFile(const QString& a, const QString& b)
{
    std::error_code error;
    return std::filesystem::equivalent(a.toStdU16String(), b.toStdU16String(), error);
}

int write(const QString& descriptionPath, const QString& outputPath)
{
    if (sameFile(descriptionPath, outputPath)) {
        printTo(stderr, QStringLiteral("%1: това е самото описание; настройката, записана там, би го "
                                       "заменила\n")
                            .arg(outputPath));
        return 1;
    }
    QByteArray text;
    if (!readInput(descriptionPath, &text))
        return 1;
    lesson::ConfigDescription description;
    QList<lesson::DescriptionError> errors;
    if (!lesson::parseConfigDescription(text, &description, &errors)) {
        for (const lesson::DescriptionError& e : errors)
            printTo(stderr, QStringLiteral("%1:%2: %3\n").arg(descriptionPath).arg(e.line).arg(e.message));
        return 1;
    }
    const lesson::SaveResult saved = lesson::saveFile(outputPath, lesson::encodeConfiguration(description));
    if (!saved.ok()) {
        printTo(stderr, QStringLiteral("%1: не може да бъде записан: %2\n").arg(outputPath, lesson::saveFailureReason(saved.error)));
        return 1;
    }
    const QString expected = description.identifier + QStringLiteral(".LCF");
    if (QFileInfo(outputPath).fileName() != expected)
        printTo(stderr, QStringLiteral("%1: забележка: урокът %2 търси файл с име %3\n")
                            .arg(outputPath, description.identifier, expected));
    return 0;
}

int print(const QString& path)
{
    QByteArray file;
    if (!readInput(path, &file))
        return 1;
    lesson::ConfigDescription description;
    QString fault;
    if (!lesson::decodeConfiguration(file, &description, &fault)) {
        printTo(stderr, QStringLiteral("%1: %2; урокът не приема този файл\n").arg(path, fault));
        return 1;
    }
    printTo(stdout, lesson::printConfigDescription(description));
    if (const int unread = lesson::unreadNonZeroBytes(file))
        printTo(stdout, QStringLiteral("\n# Забележка: байтовете, които урокът никога не чете, не са нули (%1 на брой); "
                                       "при запис на това описание те ще бъдат нули.\n")
                            .arg(unread));
    return 0;
}

int run(const QStringList& args)
{
    if (args.size() == 2 && args.at(1) == u"--help") {
        printTo(stdout, QString::fromUtf8(kUsage) + u'\n' + QString::fromUtf8(kHelp));
        return 0;
    }
    if (args.size() == 2 && args.at(1) == u"--version") {
        printTo(stdout, QStringLiteral("lcfwriter " LESSON_VERSION "\n"));
        return 0;
    }
    if (args.size() == 4 && args.at(1) == u"write")
        return write(args.at(2), args.at(3));
    if (args.size() == 3 && args.at(1) == u"print")
        return print(args.at(2));
    std::fputs(kUsage, stderr);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    return outputWritten(run(app.arguments()));
}
