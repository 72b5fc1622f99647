#include "lesson/Configuration.h"

#include "lesson/CodePage.h"
#include "lesson/Numbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace lesson {
namespace {

using lcf::ConfigRecord;

// The lesson only reads the file, but a teacher's copy taken from a CD or a read-only share
// should become an ordinary file again. Only our own files; a refusal changes nothing.
void makeWritable(const QFileInfo& info)
{
#ifdef Q_OS_UNIX
    if (info.ownerId() != uint(::getuid()))
        return;
#endif
    const QFileDevice::Permissions permissions = info.permissions();
    if (!(permissions & QFileDevice::WriteOwner))
        QFile::setPermissions(info.filePath(), permissions | QFileDevice::WriteOwner);
}

// "for i < m": values 0..39, but only below m, the rows of the list minus its row 0, counted
// once before the record writes anything.
int rowsBelowHeader(const TextList& list) { return list.count() - 1; }

void applySwitches(LessonData& data, const ConfigRecord& record)
{
    TextList& tasksSettings = data.List_Un(4);
    tasksSettings.clear();
    tasksSettings.setRow(0, QStringLiteral(" "));
    for (int i = 0; i < lcf::kValueCount; ++i) {
        const QString t = plainInteger(truncatingRemainder(record.value(i), 2));
        data.lessonSettings.setRow(i + 1, t);
        tasksSettings.append(t);
    }
}

void applyDifficulty(LessonData& data, ConfigurationHost& host, const ConfigRecord& record)
{
    TextList& offered = data.Uslowie_L(0);
    const int m = rowsBelowHeader(offered);
    for (int i = 0; i < lcf::kValueCount && i < m; ++i)
        data.Wremena(4).setRow(i + 1, plainInteger(truncatingRemainder(record.value(i), 10)));

    const std::int32_t count = record.count();
    offered.setRow(0, plainInteger(count));
    TextList& taskList = data.List_Un(1);
    taskList.clear();
    for (std::int64_t j = 1; j <= count; ++j)
        taskList.append(offered.row(int(j)));
    if (taskList.count() < offered.count())
        host.setAllTasksCaption(QStringLiteral("+ ") + plainInteger(offered.count() - taskList.count() - 1)
                                + QStringLiteral(" задачи"));
}

void applyTaskTimes(LessonData& data, const ConfigRecord& record, int timesInstance)
{
    const int m = rowsBelowHeader(data.Uslowie_L(0));
    for (int i = 0; i < lcf::kValueCount && i < m; ++i)
        data.Wremena(timesInstance).setRow(i + 1, plainInteger(record.value(i)));
}

void applyViewingTimes(LessonData& data, const ConfigRecord& record)
{
    const int m = rowsBelowHeader(data.Plan_Lekto(0));
    for (int i = 0; i < lcf::kValueCount && i < m; ++i) {
        const std::int64_t length = data.Podtochki.text(i + 1).size();
        // A 32-bit product for every text shorter than 65,538 characters; kept exact beyond.
        const std::int64_t product = length * record.value(i);
        data.Wremena(2).setRow(i + 1, localeNumber(double(product) / 100.0 + 2.0));
    }
}

} // namespace

std::int16_t ReportFileStatus(const QString& fileName) { return QFileInfo::exists(fileName) ? 1 : 0; }

QString configurationFault(const QByteArray& file)
{
    if (file.size() != lcf::kFileSize)
        return QStringLiteral("the file is %1 bytes long; a configuration file has exactly %2")
            .arg(file.size())
            .arg(lcf::kFileSize);
    for (int r = 1; r <= lcf::kRecordCount; ++r) {
        const int length = ConfigRecord::fromFile(file, r).textLength();
        if (length > lcf::kMaxTextLength)
            return QStringLiteral("record %1: text length %2 is above %3").arg(r).arg(length).arg(lcf::kMaxTextLength);
    }
    const std::int32_t offered = ConfigRecord::fromFile(file, lcf::Difficulty).count();
    if (offered > lcf::kMaxTasksOffered)
        return QStringLiteral("record 2: %1 tasks offered; the task list holds at most %2")
            .arg(offered)
            .arg(lcf::kMaxTasksOffered);
    return QString();
}

QString Decode_Record_Text(const ConfigRecord& configRecord)
{
    const int n = std::min(configRecord.textLength(), lcf::kMaxTextLength);
    QString text;
    text.reserve(n);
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
        applyTaskTimes(data, configRecord, 0);
        data.List_Ur(3).setRow(3, shortNumber(configRecord.count()));
        break;
    case lcf::Allowances:
        applyTaskTimes(data, configRecord, 1);
        data.List_Ur(3).setRow(1, Decode_Record_Text(configRecord));
        data.List_Ur(3).setRow(10, shortNumber(configRecord.count()));
        break;
    case lcf::ViewingTimes:
        applyViewingTimes(data, configRecord);
        break;
    default:
        break;
    }
}

void Load_Configuration(LessonData& data, ConfigurationHost& host, const QString& directory)
{
    const QString name = data.Spi_GR(2).row(0) + QStringLiteral(".LCF");
    const QString path = directory.isEmpty() ? name : QDir(directory).filePath(name);

    if (ReportFileStatus(path) < 1) {
        host.showMessage(kNoConfigurationMessage);
        return;
    }
    // A folder, a device or a pipe of that name is not a configuration file; it is never
    // opened, so reading cannot block.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() != lcf::kFileSize) {
        host.showMessage(kUnusableConfigurationMessage);
        return;
    }
    makeWritable(info);

    // The whole file first: a fault found later must not leave the tables half-written.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        host.showMessage(kUnusableConfigurationMessage);
        return;
    }
    const QByteArray bytes = file.read(lcf::kFileSize + 1);
    file.close();
    if (!configurationFault(bytes).isEmpty()) {
        host.showMessage(kUnusableConfigurationMessage);
        return;
    }

    const QString identifier = Decode_Record_Text(ConfigRecord::fromFile(bytes, lcf::Allowances));
    data.List_Ur(3).setRow(1, identifier);
    if (identifier != data.Spi_GR(2).row(0)) {
        host.showMessage(kNoConfigurationMessage);
        return;
    }

    // Keep row 0 and at most `kept` task rows; row 0 stays whatever the count says.
    const std::int32_t kept = ConfigRecord::fromFile(bytes, lcf::Switches).count();
    TextList& offered = data.Uslowie_L(0);
    while (offered.count() > 1 && kept < offered.count() - 1)
        offered.removeLast();

    for (int r = 1; r <= lcf::kRecordCount; ++r)
        Apply_Configuration_Record(data, host, ConfigRecord::fromFile(bytes, r), r);
}

} // namespace lesson
