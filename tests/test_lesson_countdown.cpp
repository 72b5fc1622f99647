// The point countdown, the point bar, the progress tape, the hand-over to the tasks window,
// the proportional layout and the picture viewer.
#include "TestSupport.h"

#include "app/LessonWindow.h"
#include "app/PictureWindow.h"
#include "tasks/TasksWindow.h"

#include <QAction>
#include <QtTest>

namespace {

// Seconds of the lesson timer: ten ticks each.
void runSeconds(LessonWindow& w, int seconds)
{
    // The count goes straight to tick, so runSeconds(w, 11) fires Timer1 110 times and
    // runSeconds(w, 0) fires none.
    tick(w, QStringLiteral("Timer1"), seconds * 10);
}

// The viewing time of point d as the start-up would have taken it from the tables.
void setViewingTime(LessonRun& run, LessonWindow& w, int d, int seconds)
{
    // Both the table row and the running state's counter are written, so they agree before the
    // point is chosen. Point d is list row d - 1 in the tests below: point 1 is row 0.
    run.data.Wremena(2).setRow(d, QString::number(seconds));
    w.stateForSetUp().planViewTime[d] = std::int16_t(seconds);
}

} // namespace

// Each private slot is one Qt Test function. A slot ending in _data fills the rows for the slot of
// the same name, which reads them with QFETCH and runs once per row.
class TestLessonCountdown : public QObject {
    Q_OBJECT

private slots:
    void pointIsDoneAfterItsViewingTime();
    void tapeMovesByWholeStepsAndEmpties();
    void tapeIsDrawnAtTheWindowsWidth();
    void barIsDrawnAtTheWindowsHeight();
    void pausedPointResumesOrRestarts_data();
    void pausedPointResumesOrRestarts();
    void listLockUntilThePointIsDone();
    void tasksEntryAvailability_data();
    void tasksEntryAvailability();
    void timeInTheTasksWindowIsNotCounted();
    void tapeHiddenWhenSwitchedOff();
    void zeroViewingTimeIsDoneAtOnce();
    void layoutKeepsProportions();
    void viewerSizes();
};

// A 12-second point is traced second by second. After 11 seconds one second is left and the point
// is not yet marked. The twelfth second marks it, shortens the bar by twelve steps in all, covers
// one tape step and opens the tasks entry.
void TestLessonCountdown::pointIsDoneAfterItsViewingTime()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    setViewingTime(run, w, 1, 12);
    // Taken before the point is chosen, so the red part's move can be checked as exactly one
    // tapeStep.
    const float redLeft = w.state().tapeGeometry.redLeft;
    clickListRow(w, "List_Ur_0", 0);
    QCOMPARE(shownText(w, "Text_U_1"), run.data.Podtochki.text(1));
    // The divisor takes the chosen point's viewing time, here 12, so the bar is cut into twelve
    // steps.
    QCOMPARE(w.state().timeTapeDivisor, std::int16_t(12));
    // The bar's height over 12 seconds in equal steps: the last one leaves less than a step.
    const float height = w.state().tapeGeometry.barRemainingHeight;
    const float step = w.state().tapeGeometry.barStep;
    // The steps are whole and must fit: with a height of 100 and a step of 8, twelve steps use 96
    // and leave 4, which is under one step.
    QVERIFY(step > 0 && height - 12 * step >= 0 && height - 12 * step < step);
    runSeconds(w, 11);
    // 11 of 12 seconds gone: the counter shows 1 and planVisited[1] is still 0.
    QCOMPARE(w.state().planVisited[1], std::uint8_t(0));
    QCOMPARE(w.state().planViewTime[1], std::int16_t(1));
    QVERIFY(!menuEntry(w, {"Задачи/Речник"})->isEnabled()); // counting down with row 13 on
    runSeconds(w, 1);
    QCOMPARE(w.state().planVisited[1], std::uint8_t(1));
    QCOMPARE(w.state().planVisited[0], std::uint8_t(5));
    // The bar has lost exactly twelve steps, no more and no less.
    QCOMPARE(w.state().tapeGeometry.barRemainingHeight, height - 12 * step);
    // The drawn shape follows the state's height, so the two cannot drift apart.
    QCOMPARE(twipsControl<ui::Shape>(w, "Shape_Lenta_0")->height(), double(w.state().tapeGeometry.barRemainingHeight));
    QCOMPARE(w.state().tapeGeometry.coveredCount, 1);
    // The red part of the tape starts one tapeStep further right than before the point was chosen.
    QCOMPARE(w.state().tapeGeometry.redLeft, redLeft + w.state().tapeGeometry.tapeStep);
    QVERIFY(menuEntry(w, {"Задачи/Речник"})->isEnabled());
    QVERIFY(!twipsControl<ui::Label>(w, "Label_U_1")->toolTip().isEmpty());
    runSeconds(w, 1); // a done point hides the bar and counts no more
    QVERIFY(!control<QWidget>(w, "Shape_Lenta_0")->isVisible());
    // coveredCount stays at 1: the extra second after the point is done adds no step.
    QCOMPARE(w.state().tapeGeometry.coveredCount, 1);

    // A bar that the window shrank under it is clamped, never negative.
    w.stateForSetUp().tapeGeometry.barRemainingHeight = 0.5f;
    w.stateForSetUp().tapeGeometry.barStep = 0;
    setViewingTime(run, w, 2, 3);
    clickListRow(w, "List_Ur_0", 1);
    // 300 twips with a 200-twip step: two seconds would take 400 and go below zero, so the height
    // must stop at 0.
    w.stateForSetUp().tapeGeometry.barRemainingHeight = 300;
    w.stateForSetUp().tapeGeometry.barStep = 200;
    runSeconds(w, 2);
    QCOMPARE(w.state().tapeGeometry.barRemainingHeight, 0.0f);
}

// Six points of two seconds each, one after another. Each one covers one step of the tape, and the
// sixth leaves no red at all.
void TestLessonCountdown::tapeMovesByWholeStepsAndEmpties()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    // 11000 twips shared by six points: 11000 / 6 is 1833.33, kept as the whole 1833.
    QCOMPARE(w.state().tapeGeometry.redWidth, 11000.0f);
    QCOMPARE(w.state().tapeGeometry.tapeStep, 1833.0f);
    for (int d = 1; d <= 6; ++d)
        setViewingTime(run, w, d, 2);
    for (int p = 0; p < 6; ++p) {
        clickListRow(w, "List_Ur_0", p);
        runSeconds(w, 2);
        QCOMPARE(w.state().tapeGeometry.coveredCount, p + 1);
        // The red shape stays visible after points 1 to 5 and is hidden once the sixth is done.
        QCOMPARE(control<QWidget>(w, "Shape_Lenta_2")->isVisible(), p < 5);
    }
    // Six whole steps use only 6 * 1833 = 10998 twips, yet the red width ends at exactly 0, not 2.
    QCOMPARE(w.state().tapeGeometry.redWidth, 0.0f);
    // The green part starts at 15 twips and gains one 1833-twip step per point, 11013 twips in
    // all.
    QCOMPARE(w.state().tapeGeometry.greenWidth, 15.0f + 6 * 1833);
    QCOMPARE(twipsControl<ui::Shape>(w, "Shape_Lenta_3")->width(), 15.0 + 6 * 1833);
    // After the sixth point, planVisited[0] reads 0.
    QCOMPARE(w.state().planVisited[0], std::uint8_t(0));
    w.Advance_Progress_Tape(); // full: moves no further
    QCOMPARE(w.state().tapeGeometry.coveredCount, 6);
}

void TestLessonCountdown::tapeIsDrawnAtTheWindowsWidth()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    w.setClientSize(2 * 11880, 8190); // opened maximized on a screen twice the designed width
    w.Form_Resize();
    // At twice the designed width the 11000-twip red part is drawn 22000 twips wide.
    QCOMPARE(twipsControl<ui::Shape>(w, "Shape_Lenta_2")->width(), 2 * 11000.0);
    setViewingTime(run, w, 1, 2);
    clickListRow(w, "List_Ur_0", 0);
    runSeconds(w, 2);
    QCOMPARE(w.state().tapeGeometry.redLeft, 360.0f + 1833); // the state stays in start-up twips
    // Drawn positions are the state's twips times the width factor: 2 * (360 + 1833) = 4386.
    QCOMPARE(twipsControl<ui::Shape>(w, "Shape_Lenta_2")->left(), 2 * (360.0 + 1833));
    // The red part's width after one step at twice the width: 2 * (11000 - 1833) = 18334.
    QCOMPARE(twipsControl<ui::Shape>(w, "Shape_Lenta_2")->width(), 2 * (11000.0 - 1833));
    QCOMPARE(twipsControl<ui::Shape>(w, "Shape_Lenta_3")->width(), 2 * (15.0 + 1833));
}

// The window made smaller while a point counts down: the next step draws the bar in its
// place at the window's present height, the elapsed part ending where the designed bar ends.
void TestLessonCountdown::barIsDrawnAtTheWindowsHeight()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    w.showNormal();
    // The window first gets a known normal size. qWaitForWindowExposed waits until it is on
    // screen, so the resize that follows really changes the client height.
    w.resize(1200, 780);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    setViewingTime(run, w, 1, 10);
    clickListRow(w, "List_Ur_0", 0);
    w.resize(800, 500);
    QCoreApplication::processEvents();
    // 500 pixels at 15 twips each is 7500 twips. A client height below that shows the shrink has
    // taken effect.
    QVERIFY(w.clientHeight() < 500 * 15);
    runSeconds(w, 1);
    const ui::Control& remaining = *twipsControl<ui::Shape>(w, "Shape_Lenta_0");
    const ui::Control& elapsed = *twipsControl<ui::Shape>(w, "Shape_Lenta_1");
    // Shape_Lenta_1 is designed at top 5500 with height 15 in an 8190-twip client height. A client
    // height of 4095 would put its bottom at 5515 * 4095 / 8190 = 2757.5.
    const double designedBottom = (5500.0 + 15) * w.clientHeight() / 8190;
    QVERIFY2(qAbs(elapsed.top() + elapsed.height() - designedBottom) < 2, "the bar ends where its place ends");
    const double gap = elapsed.top() - (remaining.top() + remaining.height());
    QVERIFY2(gap > -1 && gap < 6, "the two parts keep their designed gap of 5 twips at most");
    // After one second the elapsed part is taller than its designed 15 twips scaled to the present
    // height.
    QVERIFY(elapsed.height() > 15.0 * w.clientHeight() / 8190); // a second has passed
}

void TestLessonCountdown::pausedPointResumesOrRestarts_data()
{
    // Configuration row 18 chooses what a point left unfinished does when it is chosen again. Row
    // 18 at 0 starts the full 20 seconds over. Row 18 at 1 goes on with the 15 that were left
    // after 5 seconds.
    QTest::addColumn<int>("row18");
    QTest::addColumn<int>("remainingOnReturn");
    QTest::newRow("restarts") << 0 << 20;
    QTest::newRow("resumes") << 1 << 15;
}

void TestLessonCountdown::pausedPointResumesOrRestarts()
{
    QFETCH(int, row18);
    QFETCH(int, remainingOnReturn);
    LessonRun run;
    run.writeConfiguration({{18, row18}});
    LessonWindow& w = run.start();
    setViewingTime(run, w, 2, 20);
    clickListRow(w, "List_Ur_0", 1);
    // 5 of the 20 seconds pass on point 2, then point 3 is chosen and runs for one second.
    runSeconds(w, 5);
    clickListRow(w, "List_Ur_0", 2);
    runSeconds(w, 1);
    QCOMPARE(w.state().planViewTime[2], std::int16_t(15)); // kept while another point runs
    clickListRow(w, "List_Ur_0", 1);
    QCOMPARE(w.state().planViewTime[2], std::int16_t(remainingOnReturn));
}

// With configuration row 17 at 0, choosing a point disables the list until the point is done. With
// row 17 at 1, the list stays enabled.
void TestLessonCountdown::listLockUntilThePointIsDone()
{
    LessonRun run;
    run.writeConfiguration({{17, 0}});
    LessonWindow& w = run.start();
    setViewingTime(run, w, 1, 3);
    clickListRow(w, "List_Ur_0", 0);
    QVERIFY(!listView(w, "List_Ur_0")->isEnabled());
    // Three seconds end the 3-second point, but the list only opens on the tick after that.
    runSeconds(w, 3);
    QVERIFY(!listView(w, "List_Ur_0")->isEnabled()); // done on this step; opened by the next one
    runSeconds(w, 1);
    QVERIFY(listView(w, "List_Ur_0")->isEnabled());
    // A done point chosen again locks the list for one step only.
    clickListRow(w, "List_Ur_0", 0);
    QVERIFY(!listView(w, "List_Ur_0")->isEnabled());
    runSeconds(w, 1);
    QVERIFY(listView(w, "List_Ur_0")->isEnabled());

    // Row 17 at 1: the list stays enabled right after a point is chosen.
    LessonRun free;
    free.writeConfiguration({{17, 1}});
    LessonWindow& v = free.start();
    clickListRow(v, "List_Ur_0", 0);
    QVERIFY(listView(v, "List_Ur_0")->isEnabled());
}

void TestLessonCountdown::tasksEntryAvailability_data()
{
    // Row 16 off keeps the tasks entry closed until every point is done. Row 13 on also closes it
    // while a point counts down. The three columns are read at start, after 1 of 2 seconds, and
    // after the first point is done.
    QTest::addColumn<int>("row16");
    QTest::addColumn<int>("row13");
    QTest::addColumn<bool>("atStart");
    QTest::addColumn<bool>("whileCounting");
    QTest::addColumn<bool>("afterOnePoint");
    QTest::newRow("16 on, 13 on") << 1 << 1 << true << false << true;
    QTest::newRow("16 on, 13 off") << 1 << 0 << true << true << true;
    QTest::newRow("16 off, 13 on") << 0 << 1 << false << false << false;
    QTest::newRow("16 off, 13 off") << 0 << 0 << false << false << false;
}

void TestLessonCountdown::tasksEntryAvailability()
{
    QFETCH(int, row16);
    QFETCH(int, row13);
    QFETCH(bool, atStart);
    QFETCH(bool, whileCounting);
    QFETCH(bool, afterOnePoint);
    LessonRun run;
    run.writeConfiguration({{16, row16}, {13, row13}});
    LessonWindow& w = run.start();
    QCOMPARE(menuEntry(w, {"Задачи/Речник"})->isEnabled(), atStart);
    // The bar is shown only when row 13 is on.
    QCOMPARE(control<QWidget>(w, "Shape_Lenta_0")->isVisible(), row13 == 1);
    for (int d = 1; d <= 6; ++d)
        setViewingTime(run, w, d, 2);
    clickListRow(w, "List_Ur_0", 0);
    runSeconds(w, 1);
    QCOMPARE(menuEntry(w, {"Задачи/Речник"})->isEnabled(), whileCounting);
    runSeconds(w, 1);
    QCOMPARE(menuEntry(w, {"Задачи/Речник"})->isEnabled(), afterOnePoint);
    // Points 2 to 6 (rows 1 to 5) are done in turn, which makes every point done.
    for (int p = 1; p < 6; ++p) {
        clickListRow(w, "List_Ur_0", p);
        runSeconds(w, 2);
    }
    QVERIFY(menuEntry(w, {"Задачи/Речник"})->isEnabled()); // every point done opens it whatever the switches
}

// Of 30 seconds, 3 pass before the tasks window opens, leaving 27. Timer1 is off while that window
// is up, so 27 is still left on return. The next second brings it to 26.
void TestLessonCountdown::timeInTheTasksWindowIsNotCounted()
{
    LessonRun run;
    // Row 13 off keeps the tasks entry usable while the point counts down, so the menu can be
    // triggered mid-count.
    run.writeConfiguration({{13, 0}});
    LessonWindow& w = run.start();
    setViewingTime(run, w, 1, 30);
    clickListRow(w, "List_Ur_0", 0);
    runSeconds(w, 3);
    TasksWindow& tasks = run.windows->tasksWindow();
    QVERIFY(triggerMenu(w, {"Задачи/Речник"}));
    QVERIFY(!control<ui::Timer>(w, "Timer1")->isEnabled());
    QVERIFY(control<ui::Timer>(tasks, "Timer_n")->isEnabled());
    QCOMPARE(selectedRow(tasks, "List_Un_1"), 0);
    // The tasks window is opened on its first row, and row 2 of List_Ur(1) reads "0".
    QCOMPARE(run.data.List_Ur(1).row(2), QStringLiteral("0"));
    QCOMPARE(w.state().planViewTime[1], std::int16_t(27));
    w.returnFromTasks();
    QVERIFY(control<ui::Timer>(w, "Timer1")->isEnabled());
    QCOMPARE(w.state().planViewTime[1], std::int16_t(27));
    runSeconds(w, 1);
    QCOMPARE(w.state().planViewTime[1], std::int16_t(26));
}

// With configuration row 19 at 0 the tape is still shown at start. A done point then hides both
// tape parts, covers no step and leaves the label without a tooltip.
void TestLessonCountdown::tapeHiddenWhenSwitchedOff()
{
    LessonRun run;
    run.writeConfiguration({{19, 0}});
    LessonWindow& w = run.start();
    QVERIFY(control<QWidget>(w, "Shape_Lenta_2")->isVisible());
    setViewingTime(run, w, 1, 2);
    clickListRow(w, "List_Ur_0", 0);
    runSeconds(w, 2);
    QVERIFY(!control<QWidget>(w, "Shape_Lenta_2")->isVisible() && !control<QWidget>(w, "Shape_Lenta_3")->isVisible());
    QVERIFY(twipsControl<ui::Label>(w, "Label_U_1")->toolTip().isEmpty());
    QCOMPARE(w.state().tapeGeometry.coveredCount, 0);
}

// A zero viewing time marks the point done on the click itself, before any tick, and covers one
// tape step at once.
void TestLessonCountdown::zeroViewingTimeIsDoneAtOnce()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    setViewingTime(run, w, 1, 0);
    clickListRow(w, "List_Ur_0", 0);
    QCOMPARE(w.state().planVisited[1], std::uint8_t(1));
    QCOMPARE(w.state().tapeGeometry.coveredCount, 1);
    // The divisor stays at least 1 even when the viewing time is 0.
    QVERIFY(w.state().timeTapeDivisor >= 1);
    // Two seconds after the click, planVisited[0] reads 5.
    runSeconds(w, 2);
    QCOMPARE(w.state().planVisited[0], std::uint8_t(5));
}

void TestLessonCountdown::layoutKeepsProportions()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    QCOMPARE(w.state().tapeBase, std::uint8_t(19));
    // tapeBase and layoutGroupLast are compared as the start-up leaves them.
    QCOMPARE(w.state().layoutGroupLast, (std::array<int, 9>{1, 4, 3, 0, 0, 0, 0, 1, 3}));
    TasksWindow& tasks = run.windows->tasksWindow();
    struct Designed {
        ui::Control* control;
        double left, top, width, height;
    };
    // Designed twips in an 11880 by 8190 client area. Each control, in the lesson window or the
    // tasks window, must sit at these values times the width factor horizontally and the height
    // factor vertically.
    const Designed designed[] = {
        {twipsControl<ui::TextBox>(w, "Text_U_0"), 1150, 160, 10000, 900},
        {twipsControl<ui::TextBox>(w, "Text_U_1"), 1845, 2505, 9360, 4305},
        {twipsControl<ui::TextBox>(tasks, "Text_Un_0"), 480, 6150, 11050, 1500},
        {twipsControl<ui::TextBox>(tasks, "Text_Un_3"), 480, 4245, 11055, 1890},
        {twipsControl<ui::Label>(w, "Label_U_2"), 11400, 495, 1195, 5000},
        {twipsControl<ui::Readout>(tasks, "Chasownik_Label_0"), 480, 3750, 1095, 375},
        {twipsControl<ui::PictureBox>(w, "Picture_Ur_0"), 150, 2520, 1545, 2160},
        {twipsControl<ui::PictureBox>(tasks, "Picture_Un_0"), 480, 50, 3300, 2580},
        {twipsControl<ui::ListBox>(w, "List_Ur_0"), 1150, 1200, 10000, 1200},
        {twipsControl<ui::ListBox>(tasks, "List_Un_1"), 480, 2650, 1125, 915},
        {twipsControl<ui::Shape>(w, "Shape_Lenta_1"), 11500, 5500, 195, 15},
        {twipsControl<ui::Shape>(w, "Shape_Lenta_3"), 360, 7200, 15, 195},
    };
    auto check = [&](double widthFactor, double heightFactor) {
        for (const Designed& d : designed) {
            QCOMPARE(d.control->left(), d.left * widthFactor);
            QCOMPARE(d.control->top(), d.top * heightFactor);
            QCOMPARE(d.control->width(), d.width * widthFactor);
            QCOMPARE(d.control->height(), d.height * heightFactor);
        }
    };
    w.setClientSize(11880, 8190);
    w.Form_Resize();
    check(1, 1);
    // Twice the width with the same height: left and width double, top and height stay as
    // designed.
    w.setClientSize(2 * 11880, 8190);
    w.Form_Resize();
    check(2, 1);
    // Text_U_2 is not in the scaled set. Its left is taken here and must be the same once the
    // window is back at the designed width.
    const double hiddenLeft = twipsControl<ui::TextBox>(w, "Text_U_2")->left();

    w.showMinimized();
    QVERIFY(w.isMinimized());
    // A minimized window reports a zero client width, so every scaled value becomes zero.
    QCOMPARE(w.clientWidth(), 0.0);
    w.Form_Resize();
    check(0, 0);
    w.showNormal();
    w.setClientSize(11880, 8190);
    w.Form_Resize();
    check(1, 1);
    // Text_U_2 keeps the left it had at twice the width, through the minimize and the restore.
    QCOMPARE(twipsControl<ui::TextBox>(w, "Text_U_2")->left(), hiddenLeft);
    w.hide();
}

void TestLessonCountdown::viewerSizes()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    PictureWindow& viewer = run.windows->pictureWindow();
    // Row 0's point has no picture, so a right click on the picture box opens no viewer.
    clickListRow(w, "List_Ur_0", 0); // a point without a picture
    clickControl(w, "Picture_Ur_0", Qt::RightButton);
    QVERIFY(!viewer.isVisible());

    QVERIFY(triggerMenu(w, {"Автори", "Спонсор"}));
    clickControl(w, "Picture_Ur_0", Qt::RightButton);
    QVERIFY(viewer.isVisible());
    // The viewer's box shows the picture at 2775 by 2976 twips. The window's outer size is 100
    // twips more each way.
    QCOMPARE(twipsControl<ui::PictureBox>(viewer, "Grafika_G_0")->width(), 2775.0);
    QCOMPARE(twipsControl<ui::PictureBox>(viewer, "Grafika_G_0")->height(), 2976.0);
    QCOMPARE(viewer.outerWidth(), 2875.0);
    QCOMPARE(viewer.outerHeight(), 3076.0);
    QCOMPARE(twipsControl<ui::PictureBox>(viewer, "Grafika_G_0")->source(), run.data.Grafika_W.picture(2).source);
    clickControl(w, "Picture_Ur_0", Qt::RightButton);
    QCOMPARE(viewer.outerWidth(), 2875.0); // the same window again
    viewer.hide();

    // The fit test is strict: as wide as the box but lower still opens; smaller in both does not.
    struct Case {
        int width, height;
        bool opens;
    };
    // The lesson's picture box is 1545 by 2160 twips. A picture opens the viewer when it is at
    // least as wide or at least as tall. The 1000 by 1000 picture is smaller both ways and does
    // not open it.
    const Case cases[] = {{1545, 1000, true}, {1000, 2160, true}, {1000, 1000, false}};
    // Row 2 of Spi_GR(3) set to "5" makes point 2 show picture 5, as shownPictureIndex confirms.
    run.data.Spi_GR(3).setRow(2, "5");
    for (const Case& c : cases) {
        lesson::Picture p = run.data.Grafika_G.picture(5);
        p.widthTwips = c.width, p.heightTwips = c.height;
        run.data.Grafika_G.setPicture(5, p);
        // Choosing row 0 and then row 1 reloads point 2, so it takes the picture with the size
        // just set.
        clickListRow(w, "List_Ur_0", 0);
        clickListRow(w, "List_Ur_0", 1);
        QCOMPARE(w.state().shownPictureIndex, 5.0);
        clickControl(w, "Picture_Ur_0", Qt::RightButton);
        QCOMPARE(viewer.isVisible(), c.opens);
        viewer.hide();
    }
}

QTEST_MAIN(TestLessonCountdown)
#include "test_lesson_countdown.moc"
