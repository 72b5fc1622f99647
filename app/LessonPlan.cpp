// Choosing plan points, the once-a-second countdown, the point bar, the progress tape and
// the hand-over to the tasks window.
#include "app/LessonWindow.h"

#include "app/Windows.h"
#include "lesson/Numbers.h"
#include "lesson/Timing.h"
#include "tasks/TasksWindow.h"

#include <QAction>

using namespace lesson;

void LessonWindow::List_Ur_Click()
{
    if (!m_switches.on(Switch::PlanList))
        return;
    const int d = List_Ur0->selectedIndex() + 1;
    if (d < 1 || d > kMaxPlanPoints)
        return;
    m_state.planViewTime[0] = std::int16_t(d);

    const QString s = List_Ur0->selectedText();
    const TextList& plan = m_data.Plan_Lekto(0);
    int m = 0;
    for (int i = 0; i < plan.count(); ++i) {
        if (plan.row(i).right(s.size()) == s) {
            Text_U[1]->setText(m_data.Podtochki.text(i));
            m = i;
        }
    }

    showPlanPicture(m);

    if (m_state.planVisited[d] == 0) {
        const std::int16_t t = m_switches.value(Switch::ResumePoint) == 0
                                   ? timing::viewingSeconds(m_data.Wremena(WremenaList::ViewingTimes).row(d))
                                   : m_state.planViewTime[d];
        m_state.planViewTime[d] = t;
        if (t > 0) {
            m_state.timeTapeDivisor = t;
            Reset_Point_Bar(m_state.tapeBase - 2);
        } else {
            // A point without viewing time has nothing to count down: it is done at once.
            m_state.planViewTime[d] = 0;
            completePoint(d);
        }
    }

    if (!m_switches.on(Switch::FreePlanMoves))
        List_Ur0->setEnabled(false);
}

void LessonWindow::showPlanPicture(int row)
{
    m_state.shownPictureIndex = double(wholePart(readNumber(m_data.Spi_GR(SpiList::Plan).row(row))));
    if (m_state.shownPictureIndex > 0) {
        showPicture(m_data.Grafika_G.picture(int(m_state.shownPictureIndex)));
        m_state.pictureKind = PictureKind::Lesson;
    } else {
        showPicture(m_data.Grafika_W.picture(1));
    }
}

void LessonWindow::Timer1_Timer()
{
    ++m_state.tickCount;
    if (m_state.tickCount % 10 == 0)
        Point_Countdown_Step();
}

void LessonWindow::Reset_Point_Bar(int entry)
{
    const float H = float(clientHeight());
    m_barGeometryHeight = H;
    m_state.tapeGeometry.barElapsedTop = H / m_state.layoutRatio[entry + 1][1];
    m_state.tapeGeometry.barRemainingHeight = H / m_state.layoutRatio[entry][3];
    m_state.tapeGeometry.barElapsedHeight = H / m_state.layoutRatio[entry + 1][3];
    m_state.tapeGeometry.barStep = float(roundHalfEven(m_state.tapeGeometry.barRemainingHeight) /
                                         qMax<std::int16_t>(1, m_state.timeTapeDivisor));
}

void LessonWindow::Point_Countdown_Step()
{
    if (m_state.planViewTime[0] == 0)
        return;
    const int pos = List_Ur0->selectedIndex() + 1;
    if (pos < 1 || pos > kMaxPlanPoints)
        return;
    if (m_state.planViewTime[pos] == 0) {
        Hide_Point_Bar();
        return;
    }
    if (m_switches.on(Switch::PointBar) && m_state.planViewTime[pos] > 0) {
        Shape_Lenta[0]->setVisible(true);
        Shape_Lenta[1]->setVisible(true);
        mnu_Wyprosi->setEnabled(false);
    }
    m_state.planViewTime[pos] -= 1;

    TapeGeometry& g = m_state.tapeGeometry;
    g.barElapsedTop -= g.barStep;
    g.barRemainingHeight -= g.barStep;
    if (g.barRemainingHeight < 1)
        g.barRemainingHeight = 0;
    g.barElapsedHeight += g.barStep;
    // At the window's present height: it may have been resized since the bar was reset.
    const double scale = m_barGeometryHeight > 0 ? clientHeight() / m_barGeometryHeight : 1.0;
    Shape_Lenta[0]->setHeight(g.barRemainingHeight * scale);
    ui::Control& elapsed = *Shape_Lenta[1];
    elapsed.move(elapsed.left(), g.barElapsedTop * scale, elapsed.width(), g.barElapsedHeight * scale); // one geometry change

    if (m_state.planViewTime[pos] == 0)
        completePoint(pos);
}

void LessonWindow::completePoint(int d)
{
    m_state.planVisited[d] = 1;
    if (m_state.planVisited[0] > 0)
        m_state.planVisited[0] -= 1;
    if (m_state.planVisited[0] == 0)
        mnu_Wyprosi->setEnabled(true);
    if (m_switches.value(Switch::TasksAfterEachPoint) == 1)
        mnu_Wyprosi->setEnabled(true);
    Advance_Progress_Tape();
}

void LessonWindow::Hide_Point_Bar()
{
    Shape_Lenta[0]->setVisible(false);
    Shape_Lenta[1]->setVisible(false);
    List_Ur0->setEnabled(true);
}

void LessonWindow::Advance_Progress_Tape()
{
    if (!m_switches.on(Switch::ProgressTape)) {
        Shape_Lenta[2]->setVisible(false);
        Shape_Lenta[3]->setVisible(false);
        return;
    }
    Shape_Lenta[2]->setVisible(true);
    Shape_Lenta[3]->setVisible(true);
    Label_U[1]->setToolTip(QStringLiteral(" Лявата (зелената) част представя какъв материал от плана е преминат, а дясната (червената) оставащият "));
    TapeGeometry& g = m_state.tapeGeometry;
    if (g.coveredCount > m_state.planItemCount - 1)
        return;
    g.coveredCount += 1;
    g.redLeft += g.tapeStep;
    g.redWidth -= g.tapeStep;
    if (g.redWidth < 10) {
        g.redWidth = 0;
        Shape_Lenta[2]->setVisible(false);
    }
    g.greenWidth += g.tapeStep;
    // The geometry was computed at start-up, before the window opened maximized: draw it at
    // the window's present width, or the tape would shrink to its designed length.
    const double scale = m_tapeGeometryWidth > 0 ? clientWidth() / m_tapeGeometryWidth : 1.0;
    Shape_Lenta[2]->setLeft(g.redLeft * scale);
    Shape_Lenta[2]->setWidth(g.redWidth * scale);
    Shape_Lenta[3]->setWidth(g.greenWidth * scale);
}

void LessonWindow::mnu_Wyprosi_Click()
{
    Timer1.setEnabled(false);
    hide();
    m_windows.tasksWindow().takeOverFromLesson();
}

void LessonWindow::returnFromTasks()
{
    Timer1.setEnabled(true);
    // As the student left it: maximized or in the size they gave it.
    show();
}
