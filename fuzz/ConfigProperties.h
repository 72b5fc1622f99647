#pragma once

// What must hold for any bytes given to the configuration reader or to the settings tool's
// description parser. The fuzz targets stop at the first broken property; the findings test
// runs the same checks on every input the fuzzers ever tripped over, in the ordinary build.
// Each check gives the empty text when all is well, otherwise what broke.

#include "fuzz/RecordingHost.h"
#include "lesson/ConfigDescription.h"
#include "lesson/Configuration.h"
#include "lesson/LessonData.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace lesson::fuzzing {

// Every table the reader may write.
inline QList<QStringList> readerTables(LessonData& d)
{
    return {d.lessonSettings.rows(), d.List_Un(4).rows(), d.List_Un(1).rows(), d.Uslowie_L(0).rows(),
            d.Wremena(0).rows(),     d.Wremena(1).rows(), d.Wremena(2).rows(), d.Wremena(4).rows(),
            d.List_Ur(3).rows()};
}

inline QString describeErrors(const QList<DescriptionError>& errors)
{
    QString out;
    for (const DescriptionError& e : errors)
        out += QStringLiteral("\n  line %1: %2").arg(e.line).arg(e.message.left(200));
    return out;
}

// A description the parser accepted: written to a file, read back, printed and parsed again,
// it must come back the same each time, and the file must be one the lesson takes.
inline QString checkAcceptedDescription(const ConfigDescription& d)
{
    const QByteArray file = encodeConfiguration(d);
    if (file.size() != lcf::kFileSize)
        return QStringLiteral("the written file has %1 bytes").arg(file.size());
    if (const int unread = unreadNonZeroBytes(file))
        return QStringLiteral("the written file has %1 unread bytes that are not zero").arg(unread);
    ConfigDescription decoded;
    QString fault;
    if (!decodeConfiguration(file, &decoded, &fault))
        return QStringLiteral("the written file is rejected: ") + fault;
    if (!(decoded == d))
        return QStringLiteral("the written file reads back other values (identifier \"%1\" -> \"%2\")")
            .arg(d.identifier, decoded.identifier);

    const QString printed = printConfigDescription(decoded);
    ConfigDescription reparsed;
    QList<DescriptionError> errors;
    if (!parseConfigDescription(printed.toUtf8(), &reparsed, &errors))
        return QStringLiteral("the printed description is rejected:") + describeErrors(errors);
    if (!(reparsed == decoded))
        return QStringLiteral("the printed description parses to other values (identifier \"%1\" -> \"%2\")")
            .arg(decoded.identifier, reparsed.identifier);
    if (printConfigDescription(reparsed) != printed)
        return QStringLiteral("printing is not stable");
    return QString();
}

// A rejected description with every line that had an error left out and the required keys
// that are then missing added: the parser judges each line on its own (but for repeated keys),
// so this must be accepted, and it brings fuzzed values and identifiers to the round trip.
inline QByteArray repairedDescription(const QByteArray& text, const QList<DescriptionError>& errors)
{
    // Lines of the text as the parser read it, written back in UTF-8: leaving out the line that
    // made a text Windows-1251 must not change how the rest reads.
    QStringList lines = decodeDescription(text).split(u'\n');
    for (const DescriptionError& e : errors)
        if (e.line >= 1 && e.line <= lines.size())
            lines[e.line - 1].clear();
    QByteArray repaired = (lines.join(u'\n') + u'\n').toUtf8();
    for (const char* key : {"identifier", "version", "edition", "tasks_kept", "tasks_offered"}) {
        // A line may begin with a byte order mark, which the parser skips.
        const QRegularExpression set(QStringLiteral("(^|\n)\\x{feff}?[ \t]*%1[ \t]*=").arg(QLatin1StringView(key)));
        if (!set.match(QString::fromUtf8(repaired)).hasMatch())
            repaired += QByteArray(key) + " = 0\n";
    }
    return repaired;
}

// Any text as a description: accepted, or rejected with at least one error, each on a line of
// the text and with a message; either way what is accepted survives the round trip.
inline QString checkDescription(const QByteArray& text)
{
    ConfigDescription d;
    QList<DescriptionError> errors;
    const bool accepted = parseConfigDescription(text, &d, &errors);
    if (accepted)
        return errors.isEmpty() ? checkAcceptedDescription(d)
                                : QStringLiteral("accepted with errors:") + describeErrors(errors);
    if (errors.isEmpty())
        return QStringLiteral("rejected without an error");
    const qsizetype lines = std::max<qsizetype>(1, text.count('\n') + (text.endsWith('\n') ? 0 : 1));
    for (const DescriptionError& e : errors)
        if (e.line < 1 || e.line > lines || e.message.isEmpty())
            return QStringLiteral("an error on line %1 of %2 lines:").arg(e.line).arg(lines) + describeErrors(errors);

    QList<DescriptionError> left;
    if (!parseConfigDescription(repairedDescription(text, errors), &d, &left))
        return QStringLiteral("without its faulty lines the description is still rejected:") + describeErrors(left);
    if (const QString broken = checkAcceptedDescription(d); !broken.isEmpty())
        return QStringLiteral("without its faulty lines: ") + broken;
    return QString();
}

// Any bytes as the lesson's configuration file: the reader either applies them
// without a word or tells exactly one message and leaves every table as it was (but for the
// identifier it read, which it shows); the settings tool agrees with it on what is a fault,
// and prints every file the lesson takes as a description that writes back the same values.
// start: the tables before the reader runs (a copy shares its rows, so it is cheap);
// messages, when given, receives the messages the reader told.
inline QString checkConfigurationFile(const QByteArray& bytes, const LessonData& start = LessonData(),
                                      QList<int>* messages = nullptr)
{
    LessonData data = start;
    const QList<QStringList> before = readerTables(data);
    RecordingHost host;
    Apply_Configuration_File(data, host, bytes);
    if (messages)
        *messages = host.messages;
    QList<QStringList> after = readerTables(data);

    const QString fault = configurationFault(bytes);
    ConfigDescription decoded;
    QString decodeFault;
    const bool taken = decodeConfiguration(bytes, &decoded, &decodeFault);
    if (taken != fault.isEmpty() || decodeFault != fault)
        return QStringLiteral("the reader's fault \"%1\" and the tool's \"%2\" disagree").arg(fault, decodeFault);

    if (!fault.isEmpty()) {
        if (host.messages != QList<int>{kUnusableConfigurationMessage})
            return QStringLiteral("a faulty file (%1) gave %2 messages").arg(fault).arg(host.messages.size());
        if (after != before || !host.captions.isEmpty())
            return QStringLiteral("a faulty file (%1) changed the tables").arg(fault);
        return QString();
    }

    if (decoded.identifier != data.identifier()) {
        if (host.messages != QList<int>{kNoConfigurationMessage})
            return QStringLiteral("another lesson's file gave %1 messages").arg(host.messages.size());
        if (data.List_Ur(3).row(1) != decoded.identifier)
            return QStringLiteral("another lesson's identifier is not shown");
        after.last() = before.last();
        if (after != before || !host.captions.isEmpty())
            return QStringLiteral("another lesson's file changed the tables");
    } else if (!host.messages.isEmpty()) {
        return QStringLiteral("a sound file gave message %1").arg(host.messages.first());
    }

    if (const QString broken = checkAcceptedDescription(decoded); !broken.isEmpty())
        return QStringLiteral("printing the file: ") + broken;
    if (unreadNonZeroBytes(bytes) == 0 && encodeConfiguration(decoded) != bytes)
        return QStringLiteral("writing back what the file holds gives other bytes");
    return QString();
}

} // namespace lesson::fuzzing
