#include "lesson/TaskSource.h"

#include "lesson/CodePage.h"
#include "lesson/ContentLoader.h"
#include "lesson/Scrambler.h"

#include <QtEndian>

namespace lesson {
namespace {

constexpr quint32 kPackMagic = 0x4C50544B; // "LPTK"

} // namespace

bool parseTaskSource(const QString& text, TaskSource* task, QString* error)
{
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = normalized.split(u'\n');
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QStringList* section = nullptr;
    QStringList hint;
    TaskSource result;
    bool seen[3] = {false, false, false};
    for (const QString& line : std::as_const(lines)) {
        if (line == u"[hint]") {
            section = &hint, seen[0] = true;
        } else if (line == u"[condition]") {
            section = &result.condition, seen[1] = true;
        } else if (line == u"[solution]") {
            section = &result.solution, seen[2] = true;
        } else if (section) {
            section->append(line);
        } else if (!line.trimmed().isEmpty()) {
            *error = QStringLiteral("text before the first section");
            return false;
        }
    }
    if (!seen[0] || !seen[1] || !seen[2]) {
        *error = QStringLiteral("a task needs the sections [hint], [condition] and [solution]");
        return false;
    }
    while (!hint.isEmpty() && hint.last().isEmpty())
        hint.removeLast();
    while (!result.condition.isEmpty() && result.condition.last().isEmpty())
        result.condition.removeLast();
    if (hint.size() != 1) {
        *error = QStringLiteral("[hint] must hold exactly one line");
        return false;
    }
    if (result.condition.size() > kConditionRows) {
        *error = QStringLiteral("[condition] holds more than %1 lines").arg(kConditionRows);
        return false;
    }
    if (result.solution.isEmpty()) {
        *error = QStringLiteral("[solution] is empty");
        return false;
    }
    result.hint = hint.first();
    const QString all = result.hint + result.condition.join(u'\n') + result.solution.join(u'\n');
    if (!Windows1251::canEncode(all)) {
        *error = QStringLiteral("characters outside Windows-1251: ") + Windows1251::unrepresentable(all);
        return false;
    }
    *task = result;
    return true;
}

QStringList storedTaskRows(const TaskSource& task, unsigned seed)
{
    // A small deterministic generator: the same content builds the same bytes.
    auto lead = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return Windows1251::character(static_cast<unsigned char>(0xC0 + (seed >> 16) % 64));
    };
    QStringList rows;
    rows << task.hint << scrambling::scramble(task.hint, lead());
    for (int i = 0; i < kConditionRows; ++i)
        rows << scrambling::scramble(task.condition.value(i), lead());
    for (const QString& line : task.solution)
        rows << scrambling::scramble(line, lead());
    return rows;
}

QByteArray packTasks(const QList<QStringList>& tasks)
{
    QByteArray packed;
    const auto put = [&packed](quint32 n) {
        char bytes[4];
        qToLittleEndian(n, bytes);
        packed.append(bytes, 4);
    };
    put(kPackMagic);
    put(quint32(tasks.size()));
    for (const QStringList& rows : tasks) {
        put(quint32(rows.size()));
        for (const QString& row : rows) {
            put(quint32(row.size()));
            packed.append(storedText(row));
        }
    }
    return packed;
}

bool unpackTasks(QByteArrayView packed, QList<QStringList>* tasks)
{
    const char* at = packed.constData();
    const char* const end = at + packed.size();
    const auto take = [&at, end](quint32* n) {
        if (end - at < 4)
            return false;
        *n = qFromLittleEndian<quint32>(at);
        at += 4;
        return true;
    };
    quint32 magic = 0, count = 0;
    if (!take(&magic) || !take(&count) || magic != kPackMagic || count > 1000)
        return false;
    QList<QStringList> result(count);
    for (QStringList& rows : result) {
        quint32 rowCount = 0;
        if (!take(&rowCount) || rowCount > 10000)
            return false;
        rows.reserve(rowCount);
        for (quint32 r = 0; r < rowCount; ++r) {
            quint32 length = 0;
            if (!take(&length) || quint64(end - at) / 2 < length)
                return false;
            rows << storedTextInPlace(QByteArrayView(at, qsizetype(length) * 2));
            at += qsizetype(length) * 2;
        }
    }
    if (at != end)
        return false;
    *tasks = result;
    return true;
}

} // namespace lesson
