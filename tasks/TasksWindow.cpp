/*
 * Builds the task window: a picture, the term and task lists, five visible text boxes and a hidden
 * sixth, a remaining-time readout, a save sign and the menu. The lists show the lesson data's
 * tables through models. wireHandlers connects the handlers kept in the other task files.
 * Form_Load readies the first task, applyLessonSwitches narrows what the lesson allows, and
 * takeOverFromLesson starts the clock and shows the window. Closing returns control to the lesson
 * instead of closing. Task texts pass through Fn_Decrypt and taskText, which unscramble only under
 * the scrambled-texts switch.
 */
#include "tasks/TasksWindow.h"

#include "lesson/Caption.h"
#include "lesson/ClassFolder.h"
#include "lesson/Numbers.h"
#include "lesson/Scrambler.h"
#include "lesson/TextListModel.h"
#include "ui/MessageBox.h"
#include "ui/TwipsRect.h"

#include <QAction>

TasksWindow::TasksWindow(lesson::LessonData& data)
    : ui::Window(QStringLiteral("TasksWindow"), QStringLiteral("Комбиниран урок - задачи + речник")),
      Timer_n(this), m_data(data), m_switches(m_data.tasksSwitches())
{
    Timer_n.setObjectName(QStringLiteral("Timer_n"));
    QFont font(QStringLiteral("Times New Roman"), 12);
    setFont(font);
    setBackColor(ui::rgb(128, 0, 0));
    setClientSize(11910, 8220);

    // Rectangles in twips (left, top, width, height), one per box. Going by the tips, box 0 is the
    // answer, 1 the term definition, 2 the condition, 3 the solution and 4 the hints.
    const ui::TwipsRect boxes[5] = {{480, 6150, 11050, 1500}, {3820, 1000, 7700, 1605}, {1680, 2650, 9850, 1035},
                           {480, 4245, 11055, 1890}, {1680, 3720, 9850, 450}};
    const char* tips[5] = {" В това поле се въвежда от обучавания отговора на поставения въпрос/задача  ",
                           " Определения, дефиниции за използваната терминология  ",
                           " Съдържание на въпроси/условия на задачи  ",
                           " Решение на задача/обяснения на въпроса  ",
                           " Указания за текущия въпрос/задача  "};
    // Six boxes, all read-only at first. Box 5 stays hidden and holds the copy for the focus view,
    // so only the first five get a place, a tip and colours.
    for (int i = 0; i < 6; ++i) {
        Text_Un[i] = new ui::TextBox(client(), QStringLiteral("Text_Un_%1").arg(i));
        // The answer box is made writable later, in Form_Load and when a task is chosen.
        Text_Un[i]->setReadOnly(true);
        if (i < 5) {
            Text_Un[i]->move(boxes[i].left, boxes[i].top, boxes[i].width, boxes[i].height);
            Text_Un[i]->setToolTip(QString::fromUtf8(tips[i]));
            Text_Un[i]->setBackColor(ui::rgb(0, 128, 0));
            Text_Un[i]->setForeColor(ui::kSystemWindowText);
        } else {
            Text_Un[i]->setVisible(false);
        }
    }

    Text_Un[0]->setPlaceholder(QStringLiteral("Въведете решението си тук"));

    List_Un0 = new ui::ListBox(client(), new lesson::TextListModel(m_data.List_Un(lesson::UnList::Dictionary), this),
                               QStringLiteral("List_Un_0"));
    List_Un0->move(3820, 50, 7700, 915);
    List_Un0->setToolTip(QStringLiteral(" Списък с използваната терминология "));
    List_Un1 = new ui::ListBox(client(), new lesson::TextListModel(m_data.List_Un(lesson::UnList::Tasks), this),
                               QStringLiteral("List_Un_1"));
    List_Un1->move(480, 2650, 1125, 915);
    List_Un1->setToolTip(QStringLiteral(" Изберете от списъка желан номер въпрос/задача "));
    for (ui::ListBox* list : {List_Un0, List_Un1}) {
        list->setBackColor(ui::rgb(0, 128, 0));
        list->setForeColor(ui::rgb(201, 206, 206));
    }

    Picture_Un0 = new ui::PictureBox(client(), QStringLiteral("Picture_Un_0"));
    Picture_Un0->move(480, 50, 3300, 2580);
    Picture_Un0->setToolTip(QStringLiteral("Илюстрация към съдържанието на термините, условието/решението на задача. "
                                           "Щракнете с левия клавиш на мишката за мащаб."));

    Chasownik_Label0 = new ui::Readout(client(), QStringLiteral("Chasownik_Label_0"));
    Chasownik_Label0->move(480, 3750, 1095, 375);
    Chasownik_Label0->setCaption(QStringLiteral(" Оставащо време "));
    Chasownik_Label0->widget()->setAccessibleDescription(QStringLiteral("Оставащо време"));
    Chasownik_Label0->setForeColor(ui::rgb(255, 255, 255));

    savedSign = new ui::Readout(client(), QStringLiteral("savedSign"), ui::Readout::Kind::Notice);
    // The sign's text colour is picked for the window background; applyLook picks it again when
    // the background changes.
    savedSign->setForeColor(ui::legibleTextOn(backColor()));
    savedSign->setVisible(false);

    mnu_IzhodN = addMenuEntry(QStringLiteral("&Връщане към урока"), QStringLiteral("mnu_IzhodN"));
    mnu_Tip_Wid = addMenuEntry(QStringLiteral("&Ниво/Вид на задачи"), QStringLiteral("mnu_Tip_Wid"));
    mnu_Pylen_Ekran = addMenuEntry(QStringLiteral("&Фокус"), QStringLiteral("mnu_Pylen_Ekran"));
    mnu_All_zadachi = addMenuEntry(QStringLiteral("Допълн&ително"), QStringLiteral("mnu_All_zadachi"));
    // Enabled only by enableAllTasks.
    mnu_All_zadachi->setEnabled(false);
    zap_resheshenie = addSubmenu(QStringLiteral("&Запис"), QStringLiteral("zap_resheshenie"));
    mnu_ZapReshen[1] = addEntry(zap_resheshenie, QStringLiteral("Запис &условие+решение"), QStringLiteral("mnu_ZapReshen_1"));
    // Stays hidden until applyLessonSwitches shows it under the condition-and-solution switch.
    mnu_ZapReshen[1]->setVisible(false);
    mnu_ZapReshen[2] = addEntry(zap_resheshenie, QStringLiteral("Запис &само решение"), QStringLiteral("mnu_ZapReshen_2"));
    mnu_ZapReshen[3] = addEntry(zap_resheshenie, QStringLiteral("&Решение на автора"), QStringLiteral("mnu_ZapReshen_3"));
    // The check entry, the checker and the verdict box exist only when this setting lets students
    // check. applyLook tests checkVerdict and cancelCheck tests m_checker before using them.
    if (const lesson::CheckSetting check = lesson::checkSetting(); check.students)
        buildAnswerCheck(check.compiler);
    // Runs after every control, the verdict box included, has been created and placed.
    orderTabsByPosition();

    wireHandlers();
}

TasksWindow::~TasksWindow() = default;

void TasksWindow::wireHandlers()
{
    connect(List_Un0, &ui::ListBox::clicked, this, [this] { List_Un_Click(0); });
    connect(List_Un1, &ui::ListBox::clicked, this, [this] { List_Un_Click(1); });
    // Only the five visible boxes report focus, so the hidden copy is never the focused box.
    for (int i = 0; i < 5; ++i)
        connect(Text_Un[i], &ui::TextBox::gotFocus, this, [this, i] { Text_Un_GotFocus(i); });
    connect(Picture_Un0, &ui::PictureBox::clicked, this, [this] { Picture_Un_Click(); });
    // One tick drives both the task clock and the countdown of the saved sign.
    connect(&Timer_n, &ui::Timer::ticked, this, [this] {
        Timer_n_Timer();
        fadeSavedSign();
    });

    QObject::connect(mnu_IzhodN, &QAction::triggered, this, [this] { mnu_IzhodN_Click(); });
    QObject::connect(mnu_Tip_Wid, &QAction::triggered, this, [this] { mnu_Tip_Wid_Click(); });
    QObject::connect(mnu_Pylen_Ekran, &QAction::triggered, this, [this] { mnu_Pylen_Ekran_Click(); });
    QObject::connect(mnu_All_zadachi, &QAction::triggered, this, [this] { mnu_All_zadachi_Click(); });
    // Entries 1 to 3 pass their number through as the answer file content; entry 0 is never
    // created.
    for (int i = 1; i <= 3; ++i)
        QObject::connect(mnu_ZapReshen[i], &QAction::triggered, this, [this, i] { mnu_ZapReshen_Click(i); });
}

// The frame's close button is the same way back as "Връщане към урока": the lesson
// window's timer and visibility depend on it, and the window itself stays loaded.
bool TasksWindow::queryClose()
{
    // Returning false keeps the window loaded after handing back to the lesson.
    mnu_IzhodN_Click();
    return false;
}

void TasksWindow::Form_Load()
{
    // 100 tenths, ten seconds, until Set_Task_Clock sets the task's own allowance.
    m_state.currentTask = 1;
    m_state.remainingTenths = 100;
    Text_Un[0]->setReadOnly(false);
    // Box 2, the condition, starts as the focused box for the highlight and the focus view.
    Text_Un_GotFocus(2);
    // The keyboard focus waits there for the window's first activation.
    Text_Un[2]->setFocus();
    if (!m_switches.on(lesson::Switch::SaveConditionAndSolution))
        mnu_ZapReshen[1]->setEnabled(false);
}

void TasksWindow::applyLessonSwitches()
{
    const lesson::Switches lessonSwitches = m_data.lessonSwitches();
    auto off = [&lessonSwitches](lesson::Switch name) { return !lessonSwitches.on(name); };
    if (off(lesson::Switch::TaskListOpen))
        List_Un1->setEnabled(false);
    if (off(lesson::Switch::TaskClock))
        Chasownik_Label0->setVisible(false);
    if (off(lesson::Switch::Dictionary)) {
        List_Un0->setEnabled(false);
        Text_Un[1]->setText(QStringLiteral("Достъпът до речника е забранен!"));
    } else {
        // Reselects the term last chosen, as kept in the lesson state.
        List_Un0->setSelectedIndex(int(lesson::readInteger(m_data.lessonState().row(lesson::StateRow::LastTerm))));
    }
    if (off(lesson::Switch::SaveSolutionOnly))
        mnu_ZapReshen[2]->setEnabled(false);
    mnu_ZapReshen[1]->setVisible(!off(lesson::Switch::SaveConditionAndSolution));
    // The load saw the built-in row 15, which is always off: a teacher who turns the row on
    // means the entry to be usable.
    if (!off(lesson::Switch::SaveConditionAndSolution))
        mnu_ZapReshen[1]->setEnabled(true);
    if (off(lesson::Switch::Focus))
        mnu_Pylen_Ekran->setEnabled(false);
}

void TasksWindow::takeOverFromLesson()
{
    Timer_n.setEnabled(true);
    if (List_Un1->selectedIndex() < 0) {
        // With nothing chosen, the first task is selected and its row is stored as the last task.
        List_Un1->setSelectedIndex(0);
        m_data.lessonState().setRow(lesson::StateRow::LastTask, lesson::plainInteger(List_Un1->selectedIndex()));
    }
    showMaximizedOnScreen();
}

void TasksWindow::setAllTasksCaption(const QString& caption) { setMenuCaption(mnu_All_zadachi, caption); }

void TasksWindow::enableAllTasks() { mnu_All_zadachi->setEnabled(true); }

void TasksWindow::applyLook(const lesson::Look& look)
{
    setBackColor(look.windowBack);
    Picture_Un0->setBackColor(look.windowBack);
    // The sign stands on the window's background.
    savedSign->setForeColor(ui::legibleTextOn(look.windowBack));
    // Only the five visible boxes take the look; the hidden copy keeps its own.
    for (int i = 0; i < 5; ++i)
        Text_Un[i]->setTextLook(look.textBack, look.textColour, look.fontName, look.fontSize);
    if (checkVerdict)
        checkVerdict->setTextLook(look.textBack, look.textColour, look.fontName, look.fontSize);
}

TasksWindow::ProportionalControls TasksWindow::proportionalControls() const
{
    // Only the first five boxes, so the hidden copy stays out of the proportional layout.
    return {.texts = {Text_Un.begin(), Text_Un.begin() + 5},
            .clock = {Chasownik_Label0},
            .picture = {Picture_Un0},
            .lists = {List_Un0, List_Un1}};
}

void TasksWindow::keepAnswer()
{
    // Row currentTask counts from 1, as Present_Task and mnu_IzhodN_Click use it.
    m_data.List_Un(lesson::UnList::Answers).setRow(m_state.currentTask, Text_Un[0]->text());
}

QString TasksWindow::Fn_Decrypt(const QString& Tekst_za_dekodirane) const
{
    if (!m_switches.on(lesson::Switch::ScrambledTexts))
        return Tekst_za_dekodirane;
    return lesson::scrambling::unscramble(Tekst_za_dekodirane);
}

QString TasksWindow::taskText(int n, std::int64_t first, std::int64_t last) const
{
    return lesson::taskText(m_data, n, first, last, m_switches.on(lesson::Switch::ScrambledTexts));
}

QString TasksWindow::Greska_Otgowor2(int Ot_kyde)
{
    // The second button is the default. Callers compare the returned text with "Yes".
    ui::Message message{.title = lesson::kMessageTitle, .buttons = ui::Message::Buttons::YesNo, .defaultButton = 2};
    switch (Ot_kyde) {
    case 2:
        message.text = QStringLiteral("Да премина ли към друга задача?");
        break;
    case 3:
        message.text = QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?");
        break;
    default:
        // Any other value returns "No" without asking.
        return QStringLiteral("No");
    }
    return ui::MessageBox::ask(message, this);
}

void TasksWindow::tell(const QString& text, bool failure)
{
    // The reply is ignored. Failures show the stop icon and notices show none.
    ui::MessageBox::ask(
        {.title = lesson::kMessageTitle, .text = text, .icon = failure ? ui::Message::Icon::Stop : ui::Message::Icon::None},
        this);
}
