#include "lesson/TaskSource.h"

#include "lesson/CodePage.h"
#include "lesson/Scrambler.h"

#include <QDataStream>
#include <QIODevice>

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
    QDataStream out(&packed, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kPackMagic << quint32(tasks.size());
    for (const QStringList& rows : tasks) {
        out << quint32(rows.size());
        for (const QString& row : rows)
            out << Windows1251::encode(row);
    }
    return packed;
}

bool unpackTasks(const QByteArray& packed, QList<QStringList>* tasks)
{
    QDataStream in(packed);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, count = 0;
    in >> magic >> count;
    if (magic != kPackMagic || count > 1000)
        return false;
    QList<QStringList> result;
    for (quint32 t = 0; t < count; ++t) {
        quint32 rowCount = 0;
        in >> rowCount;
        if (in.status() != QDataStream::Ok || rowCount > 10000)
            return false;
        QStringList rows;
        for (quint32 r = 0; r < rowCount; ++r) {
            QByteArray bytes;
            in >> bytes;
            rows << Windows1251::decode(bytes);
        }
        result << rows;
    }
    if (in.status() != QDataStream::Ok)
        return false;
    *tasks = result;
    return true;
}

} // namespace lesson
