/*
 * Moves a lesson configuration description into and out of the form's 64-bit values, and checks
 * those values before a save. from widens every field. description narrows them back, clamping
 * each table entry to 16 bits and each count to 32 bits. checkValues compares the values with the
 * lesson's facts: a wrong identifier, an out-of-range number or more tasks offered than kept
 * blocks the save, while a switch that looks on but reads as off needs confirmation.
 * typedValueFault applies the same range rule and the offered/kept rule to one value as it is
 * typed.
 */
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

// The file's limits, held as 64-bit numbers so they compare directly with the form's values.
constexpr std::int64_t kInt16Min = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kInt16Max = std::numeric_limits<std::int16_t>::max();
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Copies each entry, index for index, over the kValueCount positions of the wide array; widening
// loses nothing.
SettingsValues::Values widen(const ConfigDescription::Values& values)
{
    SettingsValues::Values wide{};
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = values[i];
    return wide;
}

// Clamps each value into the 16-bit range before the cast, so 40000 is stored as 32767 and -40000
// as -32768 instead of wrapping.
ConfigDescription::Values narrow(const SettingsValues::Values& values)
{
    ConfigDescription::Values narrow{};
    for (std::size_t i = 0; i < narrow.size(); ++i)
        narrow[i] = std::int16_t(qBound(kInt16Min, values[i], kInt16Max));
    return narrow;
}

// The same clamping for the 32-bit counts: 3000000000 is stored as 2147483647.
std::int32_t narrowCount(std::int64_t value) { return std::int32_t(qBound(kInt32Min, value, kInt32Max)); }

// A field's Bulgarian name as findings show it, with the inclusive range the file can hold.
struct FieldRule {
    QString name;
    std::int64_t min;
    std::int64_t max;
};

// The per-task and per-point fields put index into their name. TasksOffered is the only field
// whose upper bound is tighter than its storage type.
FieldRule ruleOf(Field field, int index)
{
    switch (field) {
    case Field::Version: return {QStringLiteral("Версия (× 100)"), kInt32Min, kInt32Max};
    case Field::Edition: return {QStringLiteral("Дата на изданието"), kInt32Min, kInt32Max};
    case Field::TasksKept: return {QStringLiteral("Запазени задачи"), kInt32Min, kInt32Max};
    case Field::TasksOffered: return {QStringLiteral("Задачи в списъка"), kInt32Min, lesson::lcf::kMaxTasksOffered};
    case Field::Difficulty: return {QStringLiteral("Задача %1, трудност").arg(index), kInt16Min, kInt16Max};
    case Field::HintTime: return {QStringLiteral("Задача %1, време за подсказка").arg(index), kInt16Min, kInt16Max};
    case Field::Allowance: return {QStringLiteral("Задача %1, допустимо време").arg(index), kInt16Min, kInt16Max};
    case Field::ViewingFactor:
        return {QStringLiteral("Точка %1, множител на времето").arg(index), kInt16Min, kInt16Max};
    }
    // Reached only for a Field value outside the eight listed; the empty rule then has min and max
    // of zero.
    return {};
}

// Empty when value lies within the rule's inclusive bounds. Otherwise the text names the field,
// the value and both bounds, e.g. a hint time of 40000 for task 3 is reported with the range
// -32768 to 32767.
QString rangeFault(Field field, int index, std::int64_t value)
{
    const FieldRule rule = ruleOf(field, index);
    if (value >= rule.min && value <= rule.max)
        return QString();
    return QStringLiteral("%1: %2 не се побира във файла (от %3 до %4).").arg(rule.name).arg(value).arg(rule.min).arg(rule.max);
}

// The student's list would have empty rows: tasks offered that the lesson no longer keeps.
QString offeredAboveKeptFault(std::int64_t offered, std::int64_t kept)
{
    if (offered <= kept)
        return QString();
    return QStringLiteral("Задачи в списъка (%1) са повече от запазените задачи (%2): списъкът на ученика ще има "
                          "празни редове.")
        .arg(offered)
        .arg(kept);
}

} // namespace

// A plain copy: every value read from a file appears in the form unchanged, including ones the
// lesson would read differently.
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

// Each value is clamped to the width of its field in the file.
ConfigDescription SettingsValues::description() const
{
    ConfigDescription d;
    d.identifier = identifier;
    d.version = narrowCount(version);
    d.edition = narrowCount(edition);
    d.tasksKept = narrowCount(tasksKept);
    // tasksOffered is capped at kMaxTasksOffered rather than at the 32-bit maximum, the same upper
    // bound ruleOf gives it.
    d.tasksOffered = std::int32_t(qBound<std::int64_t>(kInt32Min, tasksOffered, lesson::lcf::kMaxTasksOffered));
    d.switches = narrow(switches);
    d.difficulty = narrow(difficulty);
    d.hintTime = narrow(hintTime);
    d.allowance = narrow(allowance);
    d.viewingFactor = narrow(viewingFactor);
    return d;
}

// A row counts as read by the lesson when switchText has a text for it.
bool isSwitchRead(int row) { return switchText(row) != nullptr; }

QList<Finding> checkValues(const SettingsValues& v, const LessonFacts& lesson)
{
    QList<Finding> findings;
    if (v.identifier != lesson.identifier)
        findings.append({QStringLiteral("Идентификатор „%1“: урокът приема само файл с идентификатор „%2“.")
                             .arg(v.identifier, lesson.identifier),
                         true});
    // Every range fault blocks the save.
    auto checkRange = [&](Field field, int index, std::int64_t value) {
        if (const QString fault = rangeFault(field, index, value); !fault.isEmpty())
            findings.append({fault, true});
    };
    checkRange(Field::Version, 0, v.version);
    checkRange(Field::Edition, 0, v.edition);
    checkRange(Field::TasksKept, 0, v.tasksKept);
    checkRange(Field::TasksOffered, 0, v.tasksOffered);
    // Only the tasks and points the lesson has are range-checked, and at most as many as the
    // tables hold; other entries are not checked here, though description still clamps them.
    const int tasks = std::min(lesson.tasks, kValueCount);
    for (int n = 1; n <= tasks; ++n) {
        const std::size_t i = std::size_t(n - 1);
        checkRange(Field::Difficulty, n, v.difficulty[i]);
        checkRange(Field::HintTime, n, v.hintTime[i]);
        checkRange(Field::Allowance, n, v.allowance[i]);
    }
    for (int d = 1; d <= std::min(lesson.points, kValueCount); ++d)
        checkRange(Field::ViewingFactor, d, v.viewingFactor[std::size_t(d - 1)]);
    // This check runs even when a count is out of range itself, so a single save attempt can list
    // both findings.
    if (const QString fault = offeredAboveKeptFault(v.tasksOffered, v.tasksKept); !fault.isEmpty())
        findings.append({fault, true});

    // The lesson keeps value mod 2: 2, -1 or -3 look on but read as off.
    for (int row = 1; row <= kValueCount; ++row) {
        const std::int64_t value = v.switches[std::size_t(row - 1)];
        // Only rows the lesson reads are checked, and 0 counts as plainly off. In C++ a negative
        // odd value has remainder -1, so -1 and -3 are reported as well as 2.
        if (isSwitchRead(row) && value != 0 && value % 2 != 1)
            findings.append({QStringLiteral("Превключвател %1 („%2“): стойността %3 изглежда включена, но урокът я "
                                            "чете като изключена.")
                                 .arg(row)
                                 .arg(switchText(row)->title)
                                 .arg(value),
                             false});
    }
    // When the lesson's texts are stored scrambled, the ScrambledTexts switch must read as on; it
    // is tested with the same remainder rule, so 2 or -1 counts as off. This finding asks for
    // confirmation and does not block.
    if (lesson.textsScrambled && v.switches[std::size_t(int(Switch::ScrambledTexts) - 1)] % 2 != 1)
        findings.append({QStringLiteral("Превключвател 31 („%1“) е изключен, а текстовете на задачите в този урок са "
                                        "записани кодирани: ученикът ще вижда условията, подсказките и решенията "
                                        "като неразбираем текст.")
                             .arg(switchText(int(Switch::ScrambledTexts))->title),
                         false});
    return findings;
}

// Checks one typed value against its range. For the two counts it also checks against the other
// count as currently held, e.g. typing 12 tasks offered while 10 are kept is refused. index is
// used only to name the task or point.
QString typedValueFault(const SettingsValues& values, Field field, int index, std::int64_t value)
{
    if (const QString fault = rangeFault(field, index, value); !fault.isEmpty())
        return fault;
    if (field == Field::TasksOffered)
        return offeredAboveKeptFault(value, values.tasksKept);
    if (field == Field::TasksKept)
        return offeredAboveKeptFault(values.tasksOffered, value);
    return QString();
}

} // namespace settings
