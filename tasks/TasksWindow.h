#pragma once

#include "lesson/LessonData.h"
#include "lesson/Look.h"
#include "lesson/Schema.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/Readout.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/Window.h"

#include <array>
#include <cstdint>

namespace checker {
class Checker;
struct Verdict;
} // namespace checker

// "Комбиниран урок - задачи + речник": the dictionary, the tasks with their clock, hints,
// solutions and answers.
class TasksWindow : public ui::Window {
    Q_OBJECT
public:
    explicit TasksWindow(lesson::LessonData& data);
    ~TasksWindow() override;

    void Form_Load();

    // What the lesson window asks of this one
    // The lesson's switches (its settings table, read at start-up) on this window's entries and lists.
    void applyLessonSwitches();
    // "Задачи/Речник": the clock runs, a task is chosen if none was, the window fills the screen.
    void takeOverFromLesson();
    // "Допълнително" offers the tasks kept beyond those offered.
    void setAllTasksCaption(const QString& caption);
    void enableAllTasks();
    void applyLook(const lesson::Look& look);
    // The controls that keep the lesson window's proportions, by the layout's groups. The one
    // place where another window places this one's controls: the lesson window sizes both
    // windows from one table of proportions (LessonWindow::Capture_Layout).
    struct ProportionalControls {
        std::vector<ui::Control*> texts, clock, picture, lists;
    };
    ProportionalControls proportionalControls() const;
    // A task chosen in the task-levels window: row r of the task list.
    void chooseTask(int r);

    // The answer box's text belongs to the current task: it goes into that task's row of the
    // answers table (the lesson window's session end).
    void keepAnswer();

    // Unscrambling and the message catalogue
    QString Fn_Decrypt(const QString& Tekst_za_dekodirane) const;
    QString Greska_Otgowor2(int Ot_kyde);

    // Handlers that the handler benchmarks drive as the design names them: the clock's tick and
    // the steps whose time is measured (tests tick through the timer; one shows the hint at once).
    void Timer_n_Timer();
    void Set_Task_Clock(lesson::TaskClockPart part);
    void Show_Hint();
    void Present_Task();
    void mnu_ZapReshen_Click(int index);
    void mnu_IzhodN_Click();

    // Task state
    struct State {
        std::int16_t currentTask = 1;
        std::uint8_t lastTermIndex = 0;
        lesson::SpiList pictureSource = lesson::SpiList::Terms; // terms, conditions or solutions
        // The clock counts whole tenths of a second, so a hundred steps of 0.1 s never drift
        // past the time-out or the caption's whole seconds.
        std::int64_t remainingTenths = 100;
        double remainingTime() const { return double(remainingTenths) / 10.0; }
        double hintTime = 0;
        std::uint8_t focusedBox = 0;
        QString answerFileName;
        double zoomPicture = 0;
        int savedSignTicks = 0;
    };
    const State& state() const { return m_state; }
    // The clock wound back between benchmark runs, which no student can do.
    State& stateForSetUp() { return m_state; }

signals:
    // "Връщане към урока": the lesson goes on where it stopped.
    void backToLesson();
    // "Ниво/Вид на задачи": the task-level lists, just filled, are to be shown.
    void levelsWanted();
    // A picture too large for the picture box, to be shown at full size with these margins.
    void fullPictureWanted(const lesson::Picture& picture, double marginX, double marginY);
    // "Фокус": the lesson's hidden carrier takes the size chosen last (when one was), then the
    // focus view shows the text.
    void focusFontSizeWanted(double points);
    void focusViewWanted(const QString& text, bool readOnly);

protected:
    bool queryClose() override;

private:
    // Handlers and steps of this window alone
    void List_Un_Click(int index);
    int Confirm_Task_Change();
    void mnu_All_zadachi_Click();
    void mnu_Tip_Wid_Click();
    void Show_Solution();
    void Task_Time_Out();
    void Build_Answer_File_Name();
    bool Write_Answer_File(lesson::AnswerFileContent content);
    // A saved file is told by a line under the answer box that goes after a few clock ticks.
    void showSavedSign(const QString& fileName);
    void fadeSavedSign();
    // Pictures and focus
    void Show_Task_Picture(int k);
    void Picture_Un_Click();
    void mnu_Pylen_Ekran_Click();
    void Text_Un_GotFocus(int i);
    // The student's own check of the answer ("Провери", only where the machine allows it); it
    // never saves, and neither the clock nor the hint notices it.
    void buildAnswerCheck(const QString& compiler);
    void mnu_Proweri_Click();
    void showVerdict(const checker::Verdict& verdict);
    void placeVerdict();
    // The task or the window is left: a running check's verdict would belong to nothing shown.
    void cancelCheck();

    std::array<ui::TextBox*, 6> Text_Un{}; // 5 is the hidden carrier of the focus view
    ui::ListBox* List_Un0 = nullptr;       // the dictionary; List_Un(2..4) are tables only
    ui::ListBox* List_Un1 = nullptr;       // the task list
    ui::PictureBox* Picture_Un0 = nullptr;
    ui::Readout* Chasownik_Label0 = nullptr;
    ui::Readout* savedSign = nullptr;
    ui::Timer Timer_n;

    QAction* mnu_IzhodN = nullptr;
    QAction* mnu_Tip_Wid = nullptr;
    QAction* mnu_Pylen_Ekran = nullptr;
    QAction* mnu_All_zadachi = nullptr;
    QMenu* zap_resheshenie = nullptr;
    std::array<QAction*, 4> mnu_ZapReshen{}; // 1..3
    QAction* mnu_Proweri = nullptr;           // these three only where students check answers
    ui::TextBox* checkVerdict = nullptr;
    checker::Checker* m_checker = nullptr;
    int m_runningCheck = 0; // the checker's number of the check under way, 0 when none

    State m_state;

    void wireHandlers();
    // Task n: the selected row of the task list + 1 (0 when no row is selected).
    int selectedTask() const { return List_Un1->selectedIndex() + 1; }
    // Rows first..last of task n's texts, unscrambled, each on a line of its own.
    QString taskText(int n, std::int64_t first, std::int64_t last) const;
    // Tells the student about a question-free message (a failed save, characters replaced).
    void tell(const QString& text, bool failure);

    lesson::LessonData& m_data;
    const lesson::Switches m_switches; // this window's own, `List_Un`(4)
};
