#include "lesson/Configuration.h"

#include "lesson/CodePage.h"
#include "lesson/Numbers.h"
#include "lesson/Schema.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lesson {
namespace {

using lcf::ConfigRecord;

// A name opened for reading without blocking (a FIFO with no writer opens at once), closed at
// the end of the scope.
struct OpenFile {
    explicit OpenFile(const QString& path)
        : fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)),
          error(fd < 0 ? errno : 0)
    {
    }
    ~OpenFile()
    {
        if (fd >= 0)
            ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const int fd;
    const int error;
};

// The lesson only reads the file, but a teacher's copy taken from a CD or a read-only share
// should become an ordinary file again. Only our own files; a refusal changes nothing.
void makeWritable(int fd, const struct stat& status)
{
    if (status.st_uid == ::getuid() && !(status.st_mode & S_IWUSR))
        ::fchmod(fd, (status.st_mode & 07777) | S_IWUSR);
}

} // namespace

ConfigurationFile readConfigurationFile(const QString& path, OwnReadOnlyCopy readOnlyCopy)
{
    using Kind = ConfigurationFile::Kind;
    const OpenFile opened(path);
    const int fd = opened.fd;
    if (fd < 0)
        return {.kind = opened.error == ENOENT || opened.error == ENOTDIR ? Kind::Missing : Kind::Unreadable,
                .error = opened.error};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return {.kind = Kind::Unreadable, .error = errno};
    if (S_ISDIR(status.st_mode))
        return {.kind = Kind::Folder};
    if (!S_ISREG(status.st_mode))
        return {.kind = Kind::NotAFile};
    if (status.st_size != lcf::kFileSize)
        return {.kind = Kind::WrongSize, .size = status.st_size};
    if (readOnlyCopy == OwnReadOnlyCopy::MakeWritable)
        makeWritable(fd, status);

    // One byte more than the format, so a file that grew since fstat is seen as too long.
    QByteArray bytes(lcf::kFileSize + 1, '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {.kind = Kind::Unreadable, .error = errno, .size = status.st_size};
        if (n == 0)
            break;
        got += n;
    }
    if (got > lcf::kFileSize && ::fstat(fd, &status) == 0) // it grew since the first look
        return {.kind = Kind::WrongSize, .size = status.st_size};
    bytes.truncate(got);
    return {.kind = Kind::Read, .size = status.st_size, .bytes = bytes};
}

namespace {

// "for i < m": values 0..39, but only below m, the rows of the list minus its row 0, counted
// once before the record writes anything.
int rowsBelowHeader(const TextList& list) { return list.count() - 1; }

void applySwitches(LessonData& data, const ConfigRecord& record)
{
    TextList& tasksSettings = data.List_Un(UnList::Settings);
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
    TextList& offered = data.Uslowie_L(UslowieList::Labels);
    const int m = rowsBelowHeader(offered);
    for (int i = 0; i < lcf::kValueCount && i < m; ++i)
        data.Wremena(WremenaList::Difficulties).setRow(i + 1, plainInteger(truncatingRemainder(record.value(i), 10)));

    const std::int32_t count = record.count();
    offered.setRow(0, plainInteger(count));
    fillTaskList(data, count);
    const TextList& taskList = data.List_Un(UnList::Tasks);
    if (taskList.count() < offered.count())
        host.setAllTasksCaption(QStringLiteral("+ ") + plainInteger(offered.count() - taskList.count() - 1)
                                + QStringLiteral(" задачи"));
}

void applyTaskTimes(LessonData& data, const ConfigRecord& record, WremenaList times)
{
    const int m = rowsBelowHeader(data.Uslowie_L(UslowieList::Labels));
    for (int i = 0; i < lcf::kValueCount && i < m; ++i)
        data.Wremena(times).setRow(i + 1, plainInteger(record.value(i)));
}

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
    for (int r = 1; r <= lcf::kRecordCount; ++r) {
        const int length = ConfigRecord::fromFile(file, r).textLength();
        if (length > lcf::kMaxTextLength)
            return QStringLiteral("запис %1 от %2 казва, че текстът му е дълъг %3 знака, а най-много са %4")
                .arg(r)
                .arg(lcf::kRecordCount)
                .arg(length)
                .arg(lcf::kMaxTextLength);
    }
    const std::int32_t offered = ConfigRecord::fromFile(file, lcf::Difficulty).count();
    if (offered > lcf::kMaxTasksOffered)
        return QStringLiteral("задачите в списъка са %1, а списъкът побира най-много %2").arg(offered).arg(lcf::kMaxTasksOffered);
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
        applyTaskTimes(data, configRecord, WremenaList::HintTimes);
        data.List_Ur(UrList::Information).setRow(InformationRow::Version, shortNumber(configRecord.count()));
        break;
    case lcf::Allowances:
        applyTaskTimes(data, configRecord, WremenaList::Allowances);
        data.List_Ur(UrList::Information).setRow(InformationRow::Identifier, Decode_Record_Text(configRecord));
        data.List_Ur(UrList::Information).setRow(InformationRow::Edition, shortNumber(configRecord.count()));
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
    const QString name = data.identifier() + QStringLiteral(".LCF");
    const QString path = directory.isEmpty() ? name : QDir(directory).filePath(name);

    // The whole file first: a fault found later must not leave the tables half-written.
    // "No file of that name" (message 1: nothing there, or a folder) or "a file the lesson
    // cannot use" (message 3).
    const ConfigurationFile file = readConfigurationFile(path, OwnReadOnlyCopy::MakeWritable);
    using Kind = ConfigurationFile::Kind;
    if (file.kind != Kind::Read) {
        host.showMessage(file.kind == Kind::Missing || file.kind == Kind::Folder ? kNoConfigurationMessage
                                                                                 : kUnusableConfigurationMessage);
        return;
    }
    const QByteArray& bytes = file.bytes;
    if (!configurationFault(bytes).isEmpty()) {
        host.showMessage(kUnusableConfigurationMessage);
        return;
    }

    const QString identifier = Decode_Record_Text(ConfigRecord::fromFile(bytes, lcf::Allowances));
    data.List_Ur(UrList::Information).setRow(InformationRow::Identifier, identifier);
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
