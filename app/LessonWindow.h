#pragma once

#include "lesson/Configuration.h"
#include "lesson/TextFile.h"
#include "lesson/Look.h"
#include "lesson/Schema.h"
#include "ui/Label.h"
#include "ui/ListBox.h"
#include "ui/PictureBox.h"
#include "ui/TextBox.h"
#include "ui/Timer.h"
#include "ui/Window.h"

#include <array>
#include <cstdint>

class Windows;

// The point bar and the progress tape, in twips of the lesson window.
struct TapeGeometry {
    float barRemainingHeight = 0;
    float barElapsedTop = 0;
    float barElapsedHeight = 0;
    float barStep = 0;
    float redLeft = 0;
    float redWidth = 0;
    float greenWidth = 0;
    int coveredCount = 0;
    float tapeStep = 0;
};

// The main window: the topic, the plan, the chosen point's text and picture, the point bar
// and the progress tape, the information menus, and the way out.
class LessonWindow : public ui::Window, private lesson::ConfigurationHost {
public:
    explicit LessonWindow(Windows& windows);
    ~LessonWindow() override;

    // Start-up and exit
    void Form_Load();
    // The session ends (a logout, a termination signal): "Изход" answered "Да" without the
    // question, the answer being typed kept first.
    void End_Session();
    QString Greska_Otgowor1(int Ot_kyde);
    // Returns false when the summary was due and could not be written.
    lesson::WriteResult Write_Exit_Summary();
    // The file the summary goes to, chosen by settings row 31.
    QString exitSummaryFileName() const;

    // Handlers that the tests and the handler benchmarks drive as the design names them: the
    // clock's tick, the window's resize and the entries whose time is measured.
    void List_Ur_Click();
    void Timer1_Timer();
    void Advance_Progress_Tape();
    void mnu_Wyprosi_Click();
    void mnu_Cwqt_Click();
    void Form_Resize();

    // What other windows ask of this one
    // The tasks window hands the lesson back: the countdown goes on where it stopped.
    void returnFromTasks();
    // The tasks window's "Фокус" hands its size chosen last to the hidden Text_U(2).
    void setFocusFontSize(double points);
    // The look "Цвят/шрифт" starts from, and the one its "Запис" applies.
    lesson::Look currentLook() const;
    void applyLook(const lesson::Look& look);

    // State
    static constexpr int kMaxPlanPoints = 50;
    static constexpr int kLayoutEntries = 71;
    struct State {
        std::int16_t planItemCount = 0;
        std::array<std::uint8_t, kMaxPlanPoints + 1> planVisited{};
        std::array<std::int16_t, kMaxPlanPoints + 1> planViewTime{};
        std::int16_t timeTapeDivisor = 1;
        std::uint8_t tapeBase = 0;
        TapeGeometry tapeGeometry;
        std::int32_t tickCount = 0;
        double shownPictureIndex = 0;
        lesson::PictureKind pictureKind = lesson::PictureKind::None;
        std::array<std::array<float, 4>, kLayoutEntries> layoutRatio{};
        std::array<int, 9> layoutGroupLast{};
    };
    const State& state() const { return m_state; }
    // The few set-ups no student can reach through the controls (a bar the window shrank under
    // it, a point's time run back between benchmark runs), for the tests and the benchmarks.
    State& stateForSetUp() { return m_state; }

    static const QString kDesignCaption;

protected:
    bool queryClose() override;

private:
    // Handlers and steps of this window alone
    void Izhod_Click();
    void Point_Countdown_Step();
    void Reset_Point_Bar(int entry);
    void Hide_Point_Bar();
    void Apply_Settings();
    void Sydyrv_pla_Click(int index);
    void awtori_Click(int index);
    void Form_MouseDown(Qt::MouseButton button, QPoint globalPosition);
    void mnu_Fokus_Click();
    void Capture_Layout();
    void Picture_Ur_Click();

    std::array<ui::TextBox*, 3> Text_U{};
    ui::ListBox* List_Ur0 = nullptr; // the plan list; List_Ur(1..3) are tables only
    std::array<ui::Label*, 4> Label_U{};
    std::array<ui::Shape*, 4> Shape_Lenta{};
    ui::PictureBox* Picture_Ur0 = nullptr;
    ui::Timer Timer1;

    QAction* mnu_Izhod = nullptr;
    QAction* mnu_Fokus = nullptr;
    QAction* mnu_Cwqt = nullptr;
    QAction* mnu_Wyprosi = nullptr;
    QMenu* mnu_Sydyrv_plan = nullptr;
    std::array<QAction*, 10> Sydyrv_pla{}; // 1..9
    QMenu* awtor0 = nullptr;
    std::array<QAction*, 4> awtori{}; // 1..3

    State m_state;

    void Fill_Plan_List();
    void Init_Tape_Geometry();
    void setWindowCaption();
    void computeTapeGeometry(int barEntry);
    // Point d's viewing time is over.
    void completePoint(int d);
    // The managed controls by the layout's groups: one control or one control array each.
    using LayoutGroups = std::array<std::vector<ui::Control*>, std::tuple_size_v<decltype(State::layoutGroupLast)>>;
    LayoutGroups layoutGroups() const;
    // The same controls in one list, in the groups' order.
    std::vector<ui::Control*> managedControls() const;
    void showPicture(const lesson::Picture& picture);
    // The picture of plan row `row` (0: the topic), or "no picture" when it has none.
    void showPlanPicture(int row);
    // The exit summary, then the end of the program. A failed summary is told only when
    // someone is there to read it.
    void leaveLesson(bool tellFailure);

    // What the configuration reader needs from the windows.
    void showMessage(int code) override { Greska_Otgowor1(code); }
    void setAllTasksCaption(const QString& caption) override;

    Windows& m_windows;
    lesson::LessonData& m_data;
    const lesson::Switches m_switches;
    // The client width the tape geometry was computed for: the tape is drawn at the same
    // proportions on a window of another size.
    float m_tapeGeometryWidth = 0;
    // The client height the point bar's geometry was computed for, likewise.
    float m_barGeometryHeight = 0;
};
