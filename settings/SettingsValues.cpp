#include "settings/SettingsValues.h"

#include "lesson/Schema.h"

#include <QtGlobal>

#include <limits>

namespace settings {
namespace {

using lesson::ConfigDescription;
using lesson::Switch;
using lesson::switchText;
using lesson::lcf::kValueCount;

constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

SettingsValues::Values widen(const ConfigDescription::Values& values)
{
    SettingsValues::Values wide{};
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = values[i];
    return wide;
}

ConfigDescription::Values narrow(const SettingsValues::Values& values)
{
    ConfigDescription::Values narrow{};
    for (std::size_t i = 0; i < narrow.size(); ++i)
        narrow[i] = std::int16_t(qBound(kInt16Min, values[i], kInt16Max));
    return narrow;
}

std::int32_t narrowCount(std::int64_t value) { return std::int32_t(qBound(kInt32Min, value, kInt32Max)); }

void checkRange(QList<Finding>& findings, const QString& field, std::int64_t value, std::int64_t min, std::int64_t max)
{
    if (value < min || value > max)
        findings.append({QStringLiteral("%1: %2 не се побира във файла (от %3 до %4).").arg(field).arg(value).arg(min).arg(max),
                         true});
}

} // namespace

SettingsValues SettingsValues::from(const ConfigDescription& d)
{
    SettingsValues v;
    v.identifier = d.identifier;
    v.version = d.version;
    v.edition = d.edition;
    v.tasksKept = d.tasksKept;
    v.tasksOffered = d.tasksOffered;
    v.switches = widen(d.switches);
    v.difficulty = widen(d.difficulty);
    v.hintTime = widen(d.hintTime);
    v.allowance = widen(d.allowance);
    v.viewingFactor = widen(d.viewingFactor);
    return v;
}

ConfigDescription SettingsValues::description() const
{
    ConfigDescription d;
    d.identifier = identifier;
    d.version = narrowCount(version);
    d.edition = narrowCount(edition);
    d.tasksKept = narrowCount(tasksKept);
    d.tasksOffered = std::int32_t(qBound<std::int64_t>(kInt32Min, tasksOffered, lesson::lcf::kMaxTasksOffered));
    d.switches = narrow(switches);
    d.difficulty = narrow(difficulty);
    d.hintTime = narrow(hintTime);
    d.allowance = narrow(allowance);
    d.viewingFactor = narrow(viewingFactor);
    return d;
}

bool isSwitchRead(int row) { return switchText(row) != nullptr; }

QList<Finding> checkValues(const SettingsValues& v, const LessonFacts& lesson)
{
    QList<Finding> findings;
    if (v.identifier != lesson.identifier)
        findings.append({QStringLiteral("Идентификатор „%1“: урокът приема само файл с идентификатор „%2“.")
                             .arg(v.identifier, lesson.identifier),
                         true});
    checkRange(findings, QStringLiteral("Версия"), v.version, kInt32Min, kInt32Max);
    checkRange(findings, QStringLiteral("Дата на изданието"), v.edition, kInt32Min, kInt32Max);
    checkRange(findings, QStringLiteral("Запазени задачи"), v.tasksKept, kInt32Min, kInt32Max);
    checkRange(findings, QStringLiteral("Задачи в списъка"), v.tasksOffered, kInt32Min, lesson::lcf::kMaxTasksOffered);
    const int tasks = std::min(lesson.tasks, kValueCount);
    for (int n = 1; n <= tasks; ++n) {
        const std::size_t i = std::size_t(n - 1);
        checkRange(findings, QStringLiteral("Задача %1, трудност").arg(n), v.difficulty[i], kInt16Min, kInt16Max);
        checkRange(findings, QStringLiteral("Задача %1, време за подсказка").arg(n), v.hintTime[i], kInt16Min, kInt16Max);
        checkRange(findings, QStringLiteral("Задача %1, допустимо време").arg(n), v.allowance[i], kInt16Min, kInt16Max);
    }
    for (int d = 1; d <= std::min(lesson.points, kValueCount); ++d)
        checkRange(findings, QStringLiteral("Точка %1, множител на времето").arg(d), v.viewingFactor[std::size_t(d - 1)],
                   kInt16Min, kInt16Max);
    if (v.tasksOffered > v.tasksKept)
        findings.append({QStringLiteral("Задачи в списъка (%1) са повече от запазените задачи (%2): списъкът на ученика "
                                        "ще има празни редове.")
                             .arg(v.tasksOffered)
                             .arg(v.tasksKept),
                         true});

    // The lesson keeps value mod 2: 2, -1 or -3 look on but read as off.
    for (int row = 1; row <= kValueCount; ++row) {
        const std::int64_t value = v.switches[std::size_t(row - 1)];
        if (isSwitchRead(row) && value != 0 && value % 2 != 1)
            findings.append({QStringLiteral("Превключвател %1 („%2“): стойността %3 изглежда включена, но урокът я "
                                            "чете като изключена.")
                                 .arg(row)
                                 .arg(switchText(row)->title)
                                 .arg(value),
                             false});
    }
    if (lesson.textsScrambled && v.switches[std::size_t(int(Switch::ScrambledTexts) - 1)] % 2 != 1)
        findings.append({QStringLiteral("Превключвател 31 („%1“) е изключен, а текстовете на задачите в този урок са "
                                        "записани кодирани: ученикът ще вижда условията, подсказките и решенията "
                                        "като неразбираем текст.")
                             .arg(switchText(int(Switch::ScrambledTexts))->title),
                         false});
    return findings;
}

} // namespace settings
