#include "lesson/ConfigDescription.h"

#include "lesson/CodePage.h"
#include "lesson/Configuration.h"
#include "lesson/Schema.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace lesson {
namespace {

using namespace Qt::StringLiterals;
using lcf::ConfigRecord;

constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

QString switchComment(int row)
{
    const SwitchText* meaning = switchText(row);
    return meaning ? meaning->title : QStringLiteral("урокът не чете този ред");
}

const DescriptionField* findKey(QStringView name)
{
    for (const DescriptionField& field : descriptionFields())
        if (name == field.key)
            return &field;
    return nullptr;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimBlanks(QStringView s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

// Characters that would not survive a line of text unchanged: they are written as \xHH.
bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7f && c.unicode() <= 0x9f); }

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// An optional sign and decimal digits, nothing else.
bool isWholeNumber(QStringView s)
{
    if (!s.isEmpty() && (s.front() == u'+' || s.front() == u'-'))
        s = s.mid(1);
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The value of a whole number (isWholeNumber); leading zeros count for nothing. Empty when it
// has more digits than any key's range could hold.
std::optional<std::int64_t> wholeNumberValue(QStringView s)
{
    const bool negative = s.front() == u'-';
    if (negative || s.front() == u'+')
        s = s.mid(1);
    while (s.size() > 1 && s.front() == u'0')
        s = s.mid(1);
    if (s.size() > 15)
        return std::nullopt;
    const std::int64_t magnitude = s.toLongLong();
    return negative ? -magnitude : magnitude;
}

// A value in double quotes: \" \\ and \xHH (a Windows-1251 code) are the only escapes; after
// the closing quote only blanks and a comment may follow.
std::optional<QString> parseQuoted(QStringView s, QString* error)
{
    QString text;
    qsizetype i = 1;
    for (;;) {
        if (i >= s.size()) {
            *error = QStringLiteral("липсват затварящите кавички „\"“");
            return std::nullopt;
        }
        const QChar c = s.at(i++);
        if (c == u'"')
            break;
        if (c != u'\\') {
            text.append(c);
            continue;
        }
        const QChar e = i < s.size() ? s.at(i++) : QChar();
        if (e == u'"' || e == u'\\') {
            text.append(e);
        } else if (e == u'x' && i + 1 < s.size() && hexDigit(s.at(i)) >= 0 && hexDigit(s.at(i + 1)) >= 0) {
            text.append(Windows1251::character(static_cast<unsigned char>(hexDigit(s.at(i)) * 16 + hexDigit(s.at(i + 1)))));
            i += 2;
        } else {
            *error = QStringLiteral("непознат знак след „\\“ в текста в кавички (пишете „\\\"“, „\\\\“ или „\\xHH“)");
            return std::nullopt;
        }
    }
    const QStringView after = trimBlanks(s.mid(i));
    if (!after.isEmpty() && after.front() != u'#') {
        *error = QStringLiteral("след затварящите кавички има излишен текст");
        return std::nullopt;
    }
    return text;
}

QString quoteIfNeeded(const QString& text)
{
    bool needed = text.isEmpty() || text.startsWith(u'"') || isBlank(text.front()) || isBlank(text.back());
    for (QChar c : text)
        needed = needed || c == u'#' || isControl(c);
    if (!needed)
        return text;
    QString out = QStringLiteral("\"");
    for (QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += u'\\' + QString(c);
        else if (isControl(c))
            out += QStringLiteral("\\x") + QString::number(Windows1251::code(c), 16).rightJustified(2, u'0').toUpper();
        else
            out += c;
    }
    return out + u'"';
}

QString identifierFault(const QString& identifier)
{
    if (!Windows1251::canEncode(identifier))
        return QStringLiteral("идентификаторът „%1“ има знаци извън Windows-1251: „%2“")
            .arg(identifier, Windows1251::unrepresentable(identifier));
    if (identifier.size() > lcf::kMaxTextLength)
        return QStringLiteral("идентификаторът „%1“ е дълъг %2 знака, а се побират най-много %3")
            .arg(identifier)
            .arg(identifier.size())
            .arg(lcf::kMaxTextLength);
    return QString();
}

// One "key = value" line; false with the reason when it is not one.
bool parseLine(QStringView line, ConfigDescription& d, std::map<QString, int>& seen, int lineNumber, QString* error)
{
    const qsizetype eq = line.indexOf(u'=');
    const qsizetype hash = line.indexOf(u'#');
    if (eq < 0 || (hash >= 0 && hash < eq)) {
        *error = QStringLiteral("очаква се „ключ = стойност“");
        return false;
    }
    const QString keyText = trimBlanks(line.left(eq)).toString();
    static const QRegularExpression keyPattern(QStringLiteral("^([a-z_]+)(?:\\.([0-9]{1,3}))?$"));
    const QRegularExpressionMatch m = keyPattern.match(keyText);
    const DescriptionField* key = m.hasMatch() ? findKey(m.capturedView(1)) : nullptr;
    const bool hasIndex = m.hasMatch() && m.capturedLength(2) > 0;
    const int index = hasIndex ? m.capturedView(2).toInt() : 0;
    if (!key || key->indexed() != hasIndex || (hasIndex && (index < 1 || index > lcf::kValueCount))) {
        *error = keyText.isEmpty() ? QStringLiteral("очаква се „ключ = стойност“")
                                   : QStringLiteral("непознат ключ „%1“").arg(keyText);
        return false;
    }
    const QString canonical = hasIndex ? QStringLiteral("%1.%2").arg(key->key).arg(index) : QString(key->key);
    if (const auto it = seen.find(canonical); it != seen.end()) {
        *error = QStringLiteral("„%1“ вече е зададен на ред %2").arg(canonical).arg(it->second);
        return false;
    }
    seen[canonical] = lineNumber;

    const QStringView rest = trimBlanks(line.mid(eq + 1));
    if (key->text) {
        QString identifier;
        if (rest.startsWith(u'"')) {
            const std::optional<QString> quoted = parseQuoted(rest, error);
            if (!quoted)
                return false;
            identifier = *quoted;
        } else {
            identifier = trimBlanks(hash >= 0 ? line.mid(eq + 1, hash - eq - 1) : rest).toString();
        }
        identifier = identifier.normalized(QString::NormalizationForm_C);
        *error = identifierFault(identifier);
        if (!error->isEmpty())
            return false;
        d.*key->text = identifier;
        return true;
    }

    const QStringView valueText = trimBlanks(hash >= 0 ? line.mid(eq + 1, hash - eq - 1) : rest);
    if (valueText.isEmpty()) {
        *error = QStringLiteral("„%1“ няма стойност").arg(canonical);
        return false;
    }
    if (!isWholeNumber(valueText)) {
        *error = QStringLiteral("„%1“ не е цяло число").arg(valueText.toString());
        return false;
    }
    const std::optional<std::int64_t> number = wholeNumberValue(valueText);
    const std::int64_t value = number.value_or(0);
    if (!number || value < key->min || value > key->max) {
        *error = QStringLiteral("„%2“ приема от %3 до %4, а не %1")
                     .arg(valueText.toString(), canonical)
                     .arg(key->min)
                     .arg(key->max);
        return false;
    }
    if (key->values)
        (d.*key->values)[std::size_t(index - 1)] = std::int16_t(value);
    else
        d.*key->count = std::int32_t(value);
    return true;
}

// "key = value" padded so that the comments of a block line up.
QString line(const QString& assignment, const QString& comment = QString())
{
    if (comment.isEmpty())
        return assignment + u'\n';
    return assignment.leftJustified(22) + QStringLiteral(" # ") + comment + u'\n';
}

QString assignment(const QString& key, std::int64_t value) { return QStringLiteral("%1 = %2").arg(key).arg(value); }

// "# " before each line of a block's heading.
QString headingLines(const QString& heading)
{
    QString out;
    for (const QString& text : heading.split(u'\n'))
        out += QStringLiteral("# ") + text + u'\n';
    return out;
}

// The block that fields[first] heads: its values and those of the fields after it that have no
// heading of their own, value n of each before value n + 1.
QString valueBlock(const ConfigDescription& d, const QList<DescriptionField>& fields, qsizetype first)
{
    qsizetype end = first + 1;
    while (end < fields.size() && fields.at(end).comment.isEmpty())
        ++end;
    QString out = u'\n' + headingLines(fields.at(first).comment);
    for (int n = 1; n <= lcf::kValueCount; ++n) {
        for (qsizetype f = first; f < end; ++f) {
            const DescriptionField& field = fields.at(f);
            const QString key = QStringLiteral("%1.%2").arg(field.key).arg(n);
            out += line(assignment(key, (d.*field.values)[std::size_t(n - 1)]),
                        field.valueComment ? field.valueComment(n) : QString());
        }
    }
    return out;
}

void setText(ConfigRecord& record, const QString& text)
{
    const QByteArray bytes = Windows1251::encode(text.left(lcf::kMaxTextLength));
    record.bytes[std::size_t(lcf::kTextLengthOffset)] = static_cast<unsigned char>(bytes.size());
    for (int i = 1; i <= bytes.size(); ++i)
        record.bytes[std::size_t(lcf::kTextOffset + i - 1)] =
            static_cast<unsigned char>(static_cast<unsigned char>(bytes.at(i - 1)) ^ lcf::textKey(i));
}

} // namespace

const QList<DescriptionField>& descriptionFields()
{
    static const QList<DescriptionField> fields = {
        {.key = "identifier"_L1, .record = lcf::Allowances, .text = &ConfigDescription::identifier,
         .comment = QStringLiteral("името на файла; същото като на урока")},
        {.key = "version"_L1, .record = lcf::HintTimes, .count = &ConfigDescription::version, .min = kInt32Min,
         .max = kInt32Max, .comment = QStringLiteral("номерът на версията, умножен по 100; в заглавието")},
        {.key = "edition"_L1, .record = lcf::Allowances, .count = &ConfigDescription::edition, .min = kInt32Min,
         .max = kInt32Max, .comment = QStringLiteral("датата на изданието; в заглавието")},
        {.key = "tasks_kept"_L1, .record = lcf::Switches, .count = &ConfigDescription::tasksKept, .min = kInt32Min,
         .max = kInt32Max, .comment = QStringLiteral("толкова задачи от първата нататък остават в урока")},
        {.key = "tasks_offered"_L1, .record = lcf::Difficulty, .count = &ConfigDescription::tasksOffered,
         .min = kInt32Min, .max = lcf::kMaxTasksOffered,
         .comment = QStringLiteral("задачи в списъка; другите чакат зад „Допълнително“")},
        {.key = "switch"_L1, .record = lcf::Switches, .values = &ConfigDescription::switches, .min = kInt16Min,
         .max = kInt16Max, .comment = QStringLiteral("Превключватели: 1 включено, 0 изключено."),
         .valueComment = switchComment},
        {.key = "difficulty"_L1, .record = lcf::Difficulty, .values = &ConfigDescription::difficulty,
         .min = kInt16Min, .max = kInt16Max,
         .comment = QStringLiteral("Задачи: трудност 1 обикновена, 2 повишена (времената по 10), 3 висока (времената\n"
                                   "по 1000); времето за подсказка и времето за задачата в секунди, преди умножението.")},
        {.key = "hint_time"_L1, .record = lcf::HintTimes, .values = &ConfigDescription::hintTime, .min = kInt16Min,
         .max = kInt16Max},
        {.key = "allowance"_L1, .record = lcf::Allowances, .values = &ConfigDescription::allowance, .min = kInt16Min,
         .max = kInt16Max},
        {.key = "viewing_factor"_L1, .record = lcf::ViewingTimes, .values = &ConfigDescription::viewingFactor,
         .min = kInt16Min, .max = kInt16Max,
         .comment = QStringLiteral("Точки от плана: времето за разглеждане е броят знаци в текста на точката, умножен\n"
                                   "по множителя и разделен на 100, плюс 2 секунди.")},
    };
    return fields;
}

const DescriptionField& descriptionField(std::int32_t ConfigDescription::*count)
{
    const QList<DescriptionField>& fields = descriptionFields();
    return *std::find_if(fields.begin(), fields.end(), [&](const DescriptionField& f) { return f.count == count; });
}

const DescriptionField& descriptionField(ConfigDescription::Values ConfigDescription::*values)
{
    const QList<DescriptionField>& fields = descriptionFields();
    return *std::find_if(fields.begin(), fields.end(), [&](const DescriptionField& f) { return f.values == values; });
}

QString decodeDescription(const QByteArray& text)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(text);
    if (!utf8.hasError())
        return decoded;
    return Windows1251::decode(text.startsWith("\xEF\xBB\xBF") ? text.mid(3) : text);
}

bool parseConfigDescription(const QByteArray& text, ConfigDescription* description, QList<DescriptionError>* errors)
{
    ConfigDescription d;
    std::map<QString, int> seen;
    QStringList lines = decodeDescription(text).split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast(); // the text ended with a line end
    for (int n = 0; n < lines.size(); ++n) {
        QStringView line = lines.at(n);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(QChar::ByteOrderMark))
            line = line.mid(1); // a line pasted from a file of its own keeps that file's mark
        const QStringView content = trimBlanks(line);
        if (content.isEmpty() || content.startsWith(u'#'))
            continue;
        QString error;
        if (!parseLine(content, d, seen, n + 1, &error))
            errors->append({n + 1, error});
    }
    for (const DescriptionField& field : descriptionFields()) {
        if (!field.indexed() && seen.count(QString(field.key)) == 0)
            errors->append({std::max(int(lines.size()), 1),
                            QStringLiteral("липсва задължителният ключ „%1“").arg(field.key), true});
    }
    if (!errors->isEmpty())
        return false;
    *description = d;
    return true;
}

QString printConfigDescription(const ConfigDescription& d)
{
    QString out;
    out += QStringLiteral("# Настройка на урока, описана за lcfwriter.\n"
                          "# По един ред „ключ = стойност“; „#“ започва коментар. Непосочена стойност на\n"
                          "# превключвател, задача или точка е 0.\n\n");
    const QList<DescriptionField>& fields = descriptionFields();
    for (qsizetype f = 0; f < fields.size(); ++f) {
        const DescriptionField& field = fields.at(f);
        if (field.text)
            out += line(QString(field.key) + QStringLiteral(" = ") + quoteIfNeeded(d.*field.text), field.comment);
        else if (field.count)
            out += line(assignment(field.key, d.*field.count), field.comment);
        else if (!field.comment.isEmpty()) // values without a heading are in the block before them
            out += valueBlock(d, fields, f);
    }
    return out;
}

QByteArray encodeConfiguration(const ConfigDescription& d)
{
    ConfigRecord records[lcf::kRecordCount];
    for (const DescriptionField& field : descriptionFields()) {
        ConfigRecord& record = records[field.record - 1];
        if (field.values) {
            for (int i = 0; i < lcf::kValueCount; ++i)
                record.setValue(i, (d.*field.values)[std::size_t(i)]);
        } else if (field.count) {
            record.setCount(d.*field.count);
        } else {
            setText(record, d.*field.text);
        }
    }
    QByteArray file;
    file.reserve(lcf::kFileSize);
    for (const ConfigRecord& r : records)
        file.append(reinterpret_cast<const char*>(r.bytes.data()), lcf::kRecordSize);
    return file;
}

bool decodeConfiguration(const QByteArray& file, ConfigDescription* description, QString* error)
{
    *error = configurationFault(file);
    if (!error->isEmpty())
        return false;
    ConfigDescription d;
    for (const DescriptionField& field : descriptionFields()) {
        const ConfigRecord record = ConfigRecord::fromFile(file, field.record);
        if (field.values) {
            for (int i = 0; i < lcf::kValueCount; ++i)
                (d.*field.values)[std::size_t(i)] = record.value(i);
        } else if (field.count) {
            d.*field.count = record.count();
        } else {
            d.*field.text = Decode_Record_Text(record);
        }
    }
    *description = d;
    return true;
}

int unreadNonZeroBytes(const QByteArray& file)
{
    int nonZero = 0;
    for (int r = 1; r <= lcf::kRecordCount && file.size() == lcf::kFileSize; ++r) {
        const ConfigRecord record = ConfigRecord::fromFile(file, r);
        int readUpTo = 0; // the lesson reads bytes [0, readUpTo) of this record
        if (r <= lcf::HintTimes)
            readUpTo = lcf::kTextLengthOffset;
        else if (r == lcf::Allowances)
            readUpTo = lcf::kTextOffset + std::min(record.textLength(), lcf::kMaxTextLength);
        else if (r == lcf::ViewingTimes)
            readUpTo = lcf::kCountOffset;
        for (int i = readUpTo; i < lcf::kRecordSize; ++i)
            nonZero += record.bytes[std::size_t(i)] != 0 ? 1 : 0;
    }
    return nonZero;
}

} // namespace lesson
