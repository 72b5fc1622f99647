#include "lesson/Schema.h"

namespace lesson {
namespace {

QString information(const char* first, const char* second)
{
    return QStringLiteral("Информация: „%1“ и „%2“").arg(QString::fromUtf8(first), QString::fromUtf8(second));
}

const QString kBothOpen = QStringLiteral("двете точки от „Информация за урока“ са отворени");
const QString kBothClosed = QStringLiteral("двете точки са заключени");

QList<SwitchText> makeTexts()
{
    using G = SwitchGroup;
    using S = Switch;
    return {
        {S::PlanList, G::Plan, QStringLiteral("Учебен материал"), QStringLiteral("списъкът с плана на урока е отворен"),
         QStringLiteral("списъкът с плана е заключен и показва „Достъпът до учебния материал е забранен!“")},
        {S::PointBar, G::Plan, QStringLiteral("Лента на точката"),
         QStringLiteral("лентата отброява всяка секунда на точката, а „Задачи/Речник“ е заключено, докато избраната "
                        "точка се отброява"),
         QStringLiteral("лентата е скрита")},
        {S::TasksAfterEachPoint, G::Plan, QStringLiteral("„Задачи/Речник“ от началото"),
         QStringLiteral("отворено от началото и всеки път, когато точка от плана приключи"),
         QStringLiteral("заключено, докато не приключи последната точка")},
        {S::FreePlanMoves, G::Plan, QStringLiteral("Свободно движение между точките"),
         QStringLiteral("ученикът минава свободно от точка на точка"),
         QStringLiteral("след всеки избор списъкът с плана се заключва, докато избраната точка не приключи")},
        {S::ResumePoint, G::Plan, QStringLiteral("Незавършена точка продължава"),
         QStringLiteral("точка, напусната преди края, продължава с оставащото си време"),
         QStringLiteral("такава точка започва отначало с цялото си време")},
        {S::ProgressTape, G::Plan, QStringLiteral("Лента на напредъка"),
         QStringLiteral("лентата на напредъка остава, а „Държавни образователни изисквания“ и „Цел на урока“ са "
                        "отворени"),
         QStringLiteral("лентата се скрива след първата приключена точка, а тези две точки от информацията са "
                        "заключени")},
        {S::Information1, G::Plan, QStringLiteral("Информация: „Допълнителен материал“"),
         QStringLiteral("точката от „Информация за урока“ е отворена"), QStringLiteral("тя е заключена")},
        {S::Information4And6, G::Plan, information("Продължителност на урока", "Междупредметни връзки"),
         kBothOpen, kBothClosed},
        {S::Information5And7, G::Plan, information("Цел на урока", "Вътрешно предметни връзки"),
         kBothOpen, kBothClosed},
        {S::Information6And8, G::Plan, information("Междупредметни връзки", "Необходими пособия"),
         kBothOpen, kBothClosed},
        {S::Information7And9, G::Plan, information("Вътрешно предметни връзки", "Ход на урока"),
         kBothOpen, kBothClosed},
        {S::TaskListOpen, G::Tasks, QStringLiteral("Списъкът със задачите отворен от началото"),
         QStringLiteral("ученикът избира задача веднага"),
         QStringLiteral("списъкът със задачите е заключен до първия запис")},
        {S::TaskClock, G::Tasks, QStringLiteral("Часовник на задачата"),
         QStringLiteral("вижда се оставащото време на задачата"),
         QStringLiteral("часовникът е скрит")},
        {S::Hints, G::Tasks, QStringLiteral("Подсказки"),
         QStringLiteral("подсказката на задачата идва след времето за подсказка"),
         QStringLiteral("няма подсказка, докато тече времето на задачата")},
        {S::AllSolutions, G::Tasks, QStringLiteral("Решения при изтичане на времето"),
         QStringLiteral("всяка задача показва решението на автора"),
         QStringLiteral("само задача 1; другите показват „Нямате достъп за раглеждане на решението!“")},
        {S::RaisedDifficultyQuestion, G::Tasks, QStringLiteral("Въпрос преди задача с повишена трудност"),
         QStringLiteral("преди такава задача ученикът получава въпрос"), QStringLiteral("без въпрос")},
        {S::DifficultyList, G::Tasks, QStringLiteral("Списък на задачите по трудност"),
         QStringLiteral("списъкът е отворен"),
         QStringLiteral("списъкът е заключен")},
        {S::KindList, G::Tasks, QStringLiteral("Списък на задачите по вид решение"),
         QStringLiteral("списъкът е отворен"),
         QStringLiteral("списъкът е заключен")},
        {S::ScrambledTexts, G::Tasks, QStringLiteral("Кодирани текстове на задачите"),
         QStringLiteral("текстовете на задачите се разкодират, а обобщението при изход получава първото си име"),
         QStringLiteral("текстовете се показват, както са записани (в този урок – неразбираеми), а обобщението "
                        "получава второто си име")},
        {S::Dictionary, G::Dictionary, QStringLiteral("Речник"),
         QStringLiteral("речникът е отворен и показва последно избрания термин"),
         QStringLiteral("речникът е заключен и показва „Достъпът до речника е забранен!“")},
        {S::SaveSolutionOnly, G::Saving, QStringLiteral("„Запис само решение“"), QStringLiteral("записът е отворен"),
         QStringLiteral("записът е заключен")},
        {S::SaveConditionAndSolution, G::Saving, QStringLiteral("„Запис условие+решение“"),
         QStringLiteral("записът се вижда"),
         QStringLiteral("записът е скрит и заключен")},
        {S::AppearanceChoice, G::Look, QStringLiteral("„Цвят/шрифт“"),
         QStringLiteral("ученикът може да смени цветовете и шрифта"),
         QStringLiteral("командата е заключена")},
        {S::Focus, G::Look, QStringLiteral("„Фокус“"),
         QStringLiteral("двете команди „Фокус“ (увеличен текст) са отворени"),
         QStringLiteral("те са заключени")},
        {S::ExitSummary, G::Summary, QStringLiteral("Обобщение при изход"),
         QStringLiteral("при изход се записва файл с отговорите на задачите"), QStringLiteral("не се записва")},
    };
}

} // namespace

const QList<SwitchText>& switchTexts()
{
    static const QList<SwitchText> texts = makeTexts();
    return texts;
}

const SwitchText* switchText(int row)
{
    for (const SwitchText& t : switchTexts())
        if (t.row() == row)
            return &t;
    return nullptr;
}

QString groupTitle(SwitchGroup group)
{
    switch (group) {
    case SwitchGroup::Plan: return QStringLiteral("План на урока");
    case SwitchGroup::Tasks: return QStringLiteral("Задачи");
    case SwitchGroup::Dictionary: return QStringLiteral("Речник");
    case SwitchGroup::Saving: return QStringLiteral("Запис на отговорите");
    case SwitchGroup::Look: return QStringLiteral("Изглед");
    case SwitchGroup::Summary: return QStringLiteral("Обобщение");
    }
    return QString();
}

} // namespace lesson
