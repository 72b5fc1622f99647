/*
 * Reads a lesson's NAME.LCF and copies its six 100-byte records into the lesson tables.
 * Load_Configuration reads the whole file and hands its bytes to Apply_Configuration_File. That
 * function checks the format with configurationFault and record 4's identifier against the
 * lesson's, trims the task labels to record 1's count, then passes records 1 to 6 in order to
 * Apply_Configuration_Record, which dispatches on the record number. A rejected file changes no
 * table but the identifier row, so every check runs before any record is applied.
 */
#include "lesson/Configuration.h"

#include "lesson/CodePage.h"
#include "lesson/Numbers.h"
#include "lesson/Schema.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace lesson {
namespace {

using lcf::ConfigRecord;

// "for i < m": values 0..39, but only below m, the rows of the list minus its row 0, counted
// once before the record writes anything.
int rowsBelowHeader(const TextList& list) { return list.count() - 1; }

// Each switch becomes the remainder of its value by 2, e.g. 3 gives "1". It is written to
// lessonSettings rows 1..40 and also appended to the Settings list.
void applySwitches(LessonData& data, const ConfigRecord& record)
{
    // The Settings list is rebuilt from nothing, so afterwards it holds exactly the blank row 0
    // and the 40 switch texts.
    TextList& tasksSettings = data.List_Un(UnList::Settings);
    tasksSettings.clear();
    tasksSettings.setRow(0, QStringLiteral(" "));
    for (int i = 0; i < lcf::kValueCount; ++i) {
        const QString t = plainInteger(truncatingRemainder(record.value(i), 2));
        data.lessonSettings.setRow(i + 1, t);
        tasksSettings.append(t);
    }
}

// Difficulties are the value's remainder by 10, copied only for tasks that have a label row: with
// 12 label rows (the header and 11 tasks), only values 0..10 are copied.
void applyDifficulty(LessonData& data, ConfigurationHost& host, const ConfigRecord& record)
{
    TextList& offered = data.Uslowie_L(UslowieList::Labels);
    const int m = rowsBelowHeader(offered);
    for (int i = 0; i < lcf::kValueCount && i < m; ++i)
        data.Wremena(WremenaList::Difficulties).setRow(i + 1, plainInteger(truncatingRemainder(record.value(i), 10)));

    // Record 2's count goes to label row 0 and fills the task list. When the task list is shorter
    // than the label list, the caption gives the rest: 20 labels and 15 task rows give "+ 4
    // задачи".
    const std::int32_t count = record.count();
    offered.setRow(0, plainInteger(count));
    fillTaskList(data, count);
    const TextList& taskList = data.List_Un(UnList::Tasks);
    if (taskList.count() < offered.count())
        host.setAllTasksCaption(QStringLiteral("+ ") + plainInteger(offered.count() - taskList.count() - 1)
                                + QStringLiteral(" задачи"));
}

// The values are copied unchanged into the given time table, bounded by the task labels as the
// difficulties are.
void applyTaskTimes(LessonData& data, const ConfigRecord& record, WremenaList times)
{
    const int m = rowsBelowHeader(data.Uslowie_L(UslowieList::Labels));
    for (int i = 0; i < lcf::kValueCount && i < m; ++i)
        data.Wremena(times).setRow(i + 1, plainInteger(record.value(i)));
}

// Bounded by the plan list's rows below its header. A point's viewing time is its sub-point text
// length times the factor, divided by 100, plus 2: 50 characters with factor 30 give 15 + 2 = 17.
void applyViewingTimes(LessonData& data, const ConfigRecord& record)
{
    const int m = rowsBelowHeader(data.Plan_Lekto(0));
    for (int i = 0; i < lcf::kValueCount && i < m; ++i) {
        const std::int64_t length = data.Podtochki.text(i + 1).size();
        // A 32-bit product for every text shorter than 65,538 characters; kept exact beyond.
        const std::int64_t product = length * record.value(i);
        data.Wremena(WremenaList::ViewingTimes).setRow(i + 1, localeNumber(double(product) / 100.0 + 2.0));
    }
}

} // namespace

QString configurationSizeFault(qint64 size)
{
    if (size == lcf::kFileSize)
        return QString();
    return QStringLiteral("дълъг е %1 байта, а файлът с настройка е точно %2 байта").arg(size).arg(lcf::kFileSize);
}

QString configurationFault(const QByteArray& file)
{
    if (file.size() != lcf::kFileSize)
        return configurationSizeFault(file.size());
    // The length byte of all six records is checked, not only record 4's, which is the only one
    // decoded.
    for (int r = 1; r <= lcf::kRecordCount; ++r) {
        const int length = ConfigRecord::fromFile(file, r).textLength();
        if (length > lcf::kMaxTextLength)
            return QStringLiteral("запис %1 от %2 казва, че текстът му е дълъг %3 знака, а най-много са %4")
                .arg(r)
                .arg(lcf::kRecordCount)
                .arg(length)
                .arg(lcf::kMaxTextLength);
    }
    // Only a count above the limit is refused; a negative count passes this check.
    const std::int32_t offered = ConfigRecord::fromFile(file, lcf::Difficulty).count();
    if (offered > lcf::kMaxTasksOffered)
        return QStringLiteral("задачите в списъка са %1, а списъкът побира най-много %2").arg(offered).arg(lcf::kMaxTasksOffered);
    return QString();
}

QString Decode_Record_Text(const ConfigRecord& configRecord)
{
    // The cap keeps the last byte read at offset 85 + 15 - 1 = 99, inside the record, whatever the
    // length byte says.
    const int n = std::min(configRecord.textLength(), lcf::kMaxTextLength);
    QString text;
    text.reserve(n);
    // Byte 1 is XORed with key 4, byte 2 with key 5, and so on.
    for (int i = 1; i <= n; ++i)
        text.append(Windows1251::character(static_cast<unsigned char>(configRecord.textByte(i) ^ lcf::textKey(i))));
    return text;
}

void Apply_Configuration_Record(LessonData& data, ConfigurationHost& host, const ConfigRecord& configRecord, int r)
{
    switch (r) {
    case lcf::Switches:
        applySwitches(data, configRecord);
        break;
    case lcf::Difficulty:
        applyDifficulty(data, host, configRecord);
        break;
    case lcf::HintTimes:
        applyTaskTimes(data, configRecord, WremenaList::HintTimes);
        data.information().setRow(InformationRow::Version, shortNumber(configRecord.count()));
        break;
    case lcf::Allowances:
        applyTaskTimes(data, configRecord, WremenaList::Allowances);
        data.information().setRow(InformationRow::Identifier, Decode_Record_Text(configRecord));
        data.information().setRow(InformationRow::Edition, shortNumber(configRecord.count()));
        break;
    case lcf::ViewingTimes:
        applyViewingTimes(data, configRecord);
        break;
    // Record 6, like any other number, leaves the tables untouched.
    default:
        break;
    }
}

void Load_Configuration(LessonData& data, ConfigurationHost& host, const QString& directory)
{
    const QString name = data.identifier() + QStringLiteral(".LCF");
    // An empty directory leaves the bare name, which resolves against the current working
    // directory.
    const QString path = directory.isEmpty() ? name : QDir(directory).filePath(name);

    // The whole file first: a fault found later must not leave the tables half-written.
    // "No file of that name" (message 1: nothing there, or a folder) or "a file the lesson
    // cannot use" (message 3).
    const ReadResult file = readFile(path, lcf::kFileKind, OwnReadOnlyCopy::MakeWritable);
    using Kind = ReadResult::Kind;
    // Missing or Folder gives message 1; every other failed read, such as a wrong size, gives
    // message 3.
    if (file.kind != Kind::Read) {
        host.showMessage(file.kind == Kind::Missing || file.kind == Kind::Folder ? kNoConfigurationMessage
                                                                                 : kUnusableConfigurationMessage);
        return;
    }
    Apply_Configuration_File(data, host, file.bytes);
}

void Apply_Configuration_File(LessonData& data, ConfigurationHost& host, const QByteArray& bytes)
{
    if (!configurationFault(bytes).isEmpty()) {
        host.showMessage(kUnusableConfigurationMessage);
        return;
    }

    // The identifier row is set before the comparison, so even another lesson's identifier is
    // shown.
    const QString identifier = Decode_Record_Text(ConfigRecord::fromFile(bytes, lcf::Allowances));
    data.information().setRow(InformationRow::Identifier, identifier);
    if (identifier != data.identifier()) {
        host.showMessage(kNoConfigurationMessage);
        return;
    }

    // Keep row 0 and at most `kept` task rows; row 0 stays whatever the count says.
    const std::int32_t kept = ConfigRecord::fromFile(bytes, lcf::Switches).count();
    TextList& offered = data.Uslowie_L(UslowieList::Labels);
    while (offered.count() > 1 && kept < offered.count() - 1)
        offered.removeLast();

    for (int r = 1; r <= lcf::kRecordCount; ++r)
        Apply_Configuration_Record(data, host, ConfigRecord::fromFile(bytes, r), r);
}

} // namespace lesson
