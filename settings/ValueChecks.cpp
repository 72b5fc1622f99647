#include "settings/ValueChecks.h"

#include "lesson/Schema.h"

#include <utility>

namespace settings {
namespace {

using namespace Qt::StringLiterals;
using lesson::ConfigDescription;
using lesson::DescriptionField;
using lesson::Switch;
using lesson::switchText;
using lesson::lcf::kValueCount;

// How the window's messages name the numbers a teacher types; %1 is the task or the plan point.
const std::pair<QLatin1StringView, QStringView> kTypedNames[] = {
    {"version"_L1, u"Версия (× 100)"},
    {"edition"_L1, u"Дата на изданието"},
    {"tasks_kept"_L1, u"Запазени задачи"},
    {"tasks_offered"_L1, u"Задачи в списъка"},
    {"hint_time"_L1, u"Задача %1, време за подсказка"},
    {"allowance"_L1, u"Задача %1, допустимо време"},
    {"viewing_factor"_L1, u"Точка %1, множител на времето"},
};

QString typedName(const DescriptionField& field, int index)
{
    for (const auto& [key, name] : kTypedNames)
        if (key == field.key)
            return field.indexed() ? name.toString().arg(index) : name.toString();
    return QString(field.key);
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

bool isSwitchRead(int row) { return switchText(row) != nullptr; }

QList<Finding> checkValues(const ConfigDescription& v, const LessonFacts& lesson)
{
    QList<Finding> findings;
    if (v.identifier != lesson.identifier)
        findings.append({QStringLiteral("Идентификатор „%1“: урокът приема само файл с идентификатор „%2“.")
                             .arg(v.identifier, lesson.identifier),
                         true});
    if (const QString fault = offeredAboveKeptFault(v.tasksOffered, v.tasksKept); !fault.isEmpty())
        findings.append({fault, true});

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

QString typedValueFault(const ConfigDescription& values, const DescriptionField& field, int index, std::int64_t value)
{
    if (value < field.min || value > field.max)
        return QStringLiteral("%1: %2 не се побира във файла (от %3 до %4).")
            .arg(typedName(field, index))
            .arg(value)
            .arg(field.min)
            .arg(field.max);
    if (field.count == &ConfigDescription::tasksOffered)
        return offeredAboveKeptFault(value, values.tasksKept);
    if (field.count == &ConfigDescription::tasksKept)
        return offeredAboveKeptFault(values.tasksOffered, value);
    return QString();
}

} // namespace settings
