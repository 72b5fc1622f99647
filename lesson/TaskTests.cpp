#include "lesson/TaskTests.h"

#include "lesson/ContentLoader.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace lesson {
namespace {

const QString kInputMark = QStringLiteral("> ");

QList<TaskTest> failed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return {};
}

} // namespace

QList<TaskTest> parseTaskTests(QByteArrayView utf8, QString* error)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(utf8);
    if (decoder.hasError())
        return failed(error, QStringLiteral("not UTF-8"));

    QList<TaskTest> tests;
    bool hasOutput = false;
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView line(lines[i]);
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1); // CR of a CR LF file, trailing blanks
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto atLine = [i](const char* why) { return QStringLiteral("line %1: %2").arg(i + 1).arg(QLatin1String(why)); };
        if (line.startsWith(u'>')) {
            const QString input = line.mid(kInputMark.size()).trimmed().toString();
            if (!line.startsWith(kInputMark) || input.isEmpty())
                return failed(error, atLine("an input line is \"> \" and the input"));
            if (!tests.isEmpty() && !hasOutput)
                return failed(error, atLine("the test before has no expected output"));
            tests.append({input, QString()});
            hasOutput = false;
            continue;
        }
        if (tests.isEmpty())
            return failed(error, atLine("output before the first \"> \" input line"));
        QString& expected = tests.last().expected;
        if (hasOutput)
            expected += u'\n';
        expected += line;
        hasOutput = true;
    }
    if (!tests.isEmpty() && !hasOutput)
        return failed(error, QStringLiteral("the last test has no expected output"));
    if (error)
        error->clear();
    return tests;
}

QList<TaskTest> taskTests(int task, QString* error)
{
    const QString path = kContentRoot + QStringLiteral("/tests/%1.txt").arg(task, 2, 10, QLatin1Char('0'));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failed(error, path + QStringLiteral(": missing"));
    QString why;
    QList<TaskTest> tests = parseTaskTests(file.readAll(), &why);
    if (!why.isEmpty())
        return failed(error, path + QStringLiteral(": ") + why);
    if (tests.isEmpty())
        return failed(error, path + QStringLiteral(": no tests"));
    if (error)
        error->clear();
    return tests;
}

} // namespace lesson
