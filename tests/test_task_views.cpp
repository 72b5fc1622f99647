// What the tasks window shows beside its texts: the illustration and its full-size view,
// the focus view (also from the lesson window) and the highlight of the focused text box.
#include "TasksTestSupport.h"

#include "app/PictureWindow.h"
#include "tasks/FocusWindow.h"
#include "ui/Twips.h"

#include <QWindow>
#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QtTest>

namespace {

// Sending the posted DeferredDelete events at once runs any deleteLater left by the close, so a
// caller can check straight away that the focus window is no longer loaded and that the next
// focusWindow() call builds a fresh one.
void closeFocusWindow(Windows& windows)
{
    windows.focusWindow().close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs each private slot as a test case, and a slot ending in _data supplies the rows for
// the slot of the same name without that suffix, which reads them with QFETCH.
class TestTaskViews : public QObject {
    Q_OBJECT

private slots:
    void pictures_data();
    void pictures();
    void highlight();
    void viewerShowsTheWholePicture();
    void focusViewFromTheLessonWindow();
    void focusViewFromTheTasksWindow();
    void focusFieldFollowsTheWindow_data();
    void focusFieldFollowsTheWindow();
};

// The term rows give a glos_All(0) row, and the condition and solution rows give a task number. A
// picture of 0 stands for the default picture, and no row with it opens the viewer.
void TestTaskViews::pictures_data()
{
    QTest::addColumn<int>("source"); // 0 a term, 1 a condition, 2 a solution
    QTest::addColumn<int>("item");   // the term's row in glos_All(0), or the task
    QTest::addColumn<QSize>("box");  // the picture box in twips; empty: as designed
    QTest::addColumn<int>("picture"); // 0: the default picture
    QTest::addColumn<bool>("opens");
    // Term row 13 shows Grafika_G picture 4, the same pair that the dictionary test reaches
    // through lastTermIndex 13.
    QTest::newRow("term with a picture") << 0 << 13 << QSize() << 4 << true;
    QTest::newRow("term without") << 0 << 11 << QSize() << 0 << false;
    QTest::newRow("condition with a picture") << 1 << 4 << QSize() << 5 << true;
    QTest::newRow("condition without") << 1 << 2 << QSize() << 0 << false;
    // These three rows share condition 8 and picture 2. A 6000 x 6000 twip box holds the picture,
    // so a click opens nothing. A box whose width or height the row names mark as just the
    // picture's (3615 or 4455) makes the click open the viewer.
    QTest::newRow("picture fits the box") << 1 << 8 << QSize(6000, 6000) << 2 << false;
    QTest::newRow("box just as wide") << 1 << 8 << QSize(3615, 6000) << 2 << true;
    QTest::newRow("box just as high") << 1 << 8 << QSize(6000, 4455) << 2 << true;
    // Solution rows only take effect once the task's clock has run out, which the test brings
    // about by stepping the clock.
    QTest::newRow("solution with its own picture") << 2 << 4 << QSize() << 8 << true;
    QTest::newRow("solution without") << 2 << 3 << QSize() << 0 << false;
}

void TestTaskViews::pictures()
{
    QFETCH(int, source);
    QFETCH(int, item);
    QFETCH(QSize, box);
    QFETCH(int, picture);
    QFETCH(bool, opens);
    LessonRun run;
    lesson::ConfigDescription d = LessonRun::standardConfiguration();
    // Switch 25 is stored at zero-based index 24. With it off, no difficulty question is asked, as
    // difficultyQuestion shows, so the single queued Yes below is enough for any task.
    d.switches[25 - 1] = 0;
    // A tiny allowance lets stepUntilTimedOut end the chosen task's clock within its 100 steps.
    // For term rows the index only touches an unrelated task.
    d.allowance[item - 1] = 1;
    run.writeConfiguration(d);
    TasksWindow& t = openTasks(run);
    if (source == 0) {
        // The shown term list is in its own order, so the clicked row is the one whose text equals
        // row item of glos_All(0), not row item itself.
        clickListRow(t, "List_Un_0", run.data.List_Un(0).rows().indexOf(run.data.glos_All(0).row(item)));
    } else {
        // The queued Yes answers the change-task question that clicking another task asks.
        run.answers.answer({true});
        clickListRow(t, "List_Un_1", item - 1);
        // The solution's picture replaces the condition's only after the clock times out.
        if (source == 2)
            stepUntilTimedOut(t, 100);
    }
    // The pictureSource enum uses the same 0, 1, 2 coding as the source column.
    QCOMPARE(int(t.state().pictureSource), source);
    // A picture column of 0 expects Grafika_W picture 1 in the box, while any other value expects
    // that numbered picture of Grafika_G.
    const lesson::Picture shown = picture ? run.data.Grafika_G.picture(picture) : run.data.Grafika_W.picture(1);
    QCOMPARE(twipsControl<ui::PictureBox>(t, "Picture_Un_0")->source(), shown.source);
    // The box keeps its left and top and only changes size, in twips. The click then decides
    // whether the picture is too large for the box.
    if (box.isValid())
        twipsControl<ui::PictureBox>(t, "Picture_Un_0")
            ->move(twipsControl<ui::PictureBox>(t, "Picture_Un_0")->left(),
                   twipsControl<ui::PictureBox>(t, "Picture_Un_0")->top(), box.width(), box.height());

    PictureWindow& viewer = run.windows->pictureWindow();
    QVERIFY(!viewer.isVisible());
    clickControl(t, "Picture_Un_0");
    QCOMPARE(viewer.isVisible(), opens);
    if (opens) {
        // zoomPicture remembers the Grafika_G number of the picture being viewed, stored as a
        // double.
        QCOMPARE(t.state().zoomPicture, double(picture));
        QCOMPARE(twipsControl<ui::PictureBox>(viewer, "Grafika_G_0")->source(), shown.source);
        QCOMPARE(twipsControl<ui::PictureBox>(viewer, "Grafika_G_0")->width(), double(shown.widthTwips));
        QCOMPARE(twipsControl<ui::PictureBox>(viewer, "Grafika_G_0")->height(), double(shown.heightTwips));
        // The viewer's outer size is the picture's size in twips plus fixed margins: 100 across
        // and 150 down. A 3615 x 4455 picture, for example, gives 3715 x 4605.
        QCOMPARE(viewer.outerWidth(), shown.widthTwips + 100.0);
        QCOMPARE(viewer.outerHeight(), shown.heightTwips + 150.0);
        // A second click shows the same window again.
        clickControl(t, "Picture_Un_0");
        QVERIFY(viewer.isVisible());
    }
}

// Five text boxes take part. The focused box always gets the fixed focus colour, and every other
// box takes row 7 of the appearance table, List_Un(2).
void TestTaskViews::highlight()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    const ui::ColourValue focused = ui::rgb(125, 110, 105);
    // Reads the back colours of Text_Un_0 to Text_Un_4, in index order.
    auto colours = [&t] {
        QList<ui::ColourValue> out;
        for (int i = 0; i < 5; ++i)
            out.append(twipsControl<ui::TextBox>(t, QStringLiteral("Text_Un_%1").arg(i))->backColor());
        return out;
    };
    const ui::ColourValue table = ui::rgb(0, 128, 0); // row 7 of the appearance table
    // Before any focus event, box 2, the condition, counts as focused.
    QCOMPARE(t.state().focusedBox, std::uint8_t(2));
    QCOMPARE(colours(), (QList<ui::ColourValue>{table, table, focused, table, table}));

    // A real focus event on the answer box, then a changed table colour on the next one.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    // The event goes to the inner edit widget, as a real mouse click would deliver it, so the
    // window's own handling of Qt focus events is what moves the highlight.
    QApplication::sendEvent(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), &in);
    QCOMPARE(t.state().focusedBox, std::uint8_t(0));
    QCOMPARE(colours(), (QList<ui::ColourValue>{focused, table, table, table, table}));
    // Changing the table alone is not checked. The focus change that follows rereads row 7 for
    // every unfocused box, so box 0, which loses the focus, also takes the new colour.
    run.data.List_Un(2).setRow(7, lesson::plainInteger(ui::rgb(1, 2, 3)));
    focusTextBox(t, "Text_Un_4");
    const ui::ColourValue changed = ui::rgb(1, 2, 3);
    QCOMPARE(colours(), (QList<ui::ColourValue>{changed, changed, changed, changed, focused}));
}

// The viewer's first opening: its outer size is the picture's with the margins, the frame the
// platform reports included, and its content shows the whole picture.
void TestTaskViews::viewerShowsTheWholePicture()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    // The term is located by its text in the shown list, and the QVERIFY stops the test if it is
    // missing.
    const int term = run.data.List_Un(0).rows().indexOf(QStringLiteral("присвояване"));
    QVERIFY(term >= 0);
    clickListRow(t, "List_Un_0", term);
    // A real mouse click on the widget, rather than the helper, exercises the same event path a
    // student's click takes.
    QTest::mouseClick(twipsControl<ui::PictureBox>(t, "Picture_Un_0")->widget(), Qt::LeftButton);
    PictureWindow& viewer = run.windows->pictureWindow();
    // Waiting for exposure and flushing events lets the platform report the frame before its size
    // is read.
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    QCoreApplication::processEvents();
    // The designed outer size is converted from twips to pixels so it can be compared with the
    // frame geometry.
    const QSize designed(ui::toPixels(viewer.outerWidth()), ui::toPixels(viewer.outerHeight()));
    // Without frame margins the window must match the design exactly. With them, only the width
    // must match, and the height may grow.
    if (viewer.windowHandle()->frameMargins().isNull()) {
        QCOMPARE(viewer.frameGeometry().size(), designed);
    } else {
        // A frame taller than the margins leave (Windows' title bar): the window grows, never shrinks.
        QCOMPARE(viewer.frameGeometry().width(), designed.width());
        QVERIFY(viewer.frameGeometry().height() >= designed.height());
    }
    // Whatever the frame, the whole picture box has to lie inside the client area.
    QVERIFY(viewer.client()->rect().contains(twipsControl<ui::PictureBox>(viewer, "Grafika_G_0")->widget()->geometry()));

    // Margins smaller than the frame would cut the picture off: the window grows instead.
    const lesson::Picture shown = run.data.Grafika_G.picture(int(t.state().zoomPicture));
    // Here the picture is shown again with its own size and zero for the last two arguments. The
    // client area must still hold the whole picture box afterwards.
    viewer.showPicture(shown, shown.widthTwips, shown.heightTwips, 0, 0);
    QCoreApplication::processEvents();
    QVERIFY(viewer.client()->rect().contains(twipsControl<ui::PictureBox>(viewer, "Grafika_G_0")->widget()->geometry()));
}

void TestTaskViews::focusViewFromTheLessonWindow()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    // Choosing row 2 of the lesson list fills Text_U_1 with that point's text, which the focus
    // view should copy.
    clickListRow(w, "List_Ur_0", 2);
    const QString pointText = shownText(w, "Text_U_1");
    QVERIFY(!pointText.isEmpty());
    // Row 4 of List_Ur(1) holds the focus view's font size as text. Row 5 holds the chosen row of
    // List_font. Before the focus view opens, the size is 12.
    QCOMPARE(run.data.List_Ur(1).row(4), QStringLiteral("12"));

    QVERIFY(triggerMenu(w, {"Фокус"}));
    FocusWindow& focus = run.windows->focusWindow();
    QVERIFY(focus.isVisible());
    QCOMPARE(shownText(focus, "Obsho_Pole"), pointText);
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->fontSize(), 10.0);
    // Opening the focus view resets the choice to List_font row 0, which is 10 points, and writes
    // both rows.
    QCOMPARE(run.data.List_Ur(1).row(4), QStringLiteral("10"));
    QCOMPARE(run.data.List_Ur(1).row(5), QStringLiteral("0"));
    QVERIFY(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->isReadOnly());
    // The field is read-only when opened from the lesson, so typing leaves its text unchanged.
    QTest::keyClicks(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->edit(), QStringLiteral("xyz"));
    QCOMPARE(shownText(focus, "Obsho_Pole"), pointText);
    // The appearance table's colours: field row 7, text row 11, window row 3.
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->backColor(), ui::rgb(0, 128, 0));
    // The text colour is compared as the raw value 8 read from row 11, not as an rgb triple.
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->foreColor(), ui::ColourValue(8));
    QCOMPARE(focus.backColor(), ui::rgb(128, 0, 0));

    clickListRow(focus, "List_font", 7);
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->fontSize(), 24.0);
    // Choosing List_font row 7 gives 24 points and stores "24" and "7" in rows 4 and 5.
    QCOMPARE(run.data.List_Ur(1).row(4), QStringLiteral("24"));
    QCOMPARE(run.data.List_Ur(1).row(5), QStringLiteral("7"));

    // The freshly built window takes its font choice back from rows 4 and 5, so row 7 and 24
    // points survive the close.
    closeFocusWindow(*run.windows);
    QVERIFY(!run.windows->isFocusWindowLoaded());
    // Another lesson point gives a different text, which proves the reopened view reads the
    // current point rather than a cached text.
    clickListRow(w, "List_Ur_0", 3);
    QVERIFY(triggerMenu(w, {"Фокус"}));
    FocusWindow& again = run.windows->focusWindow();
    QCOMPARE(shownText(again, "Obsho_Pole"), shownText(w, "Text_U_1"));
    QVERIFY(shownText(again, "Obsho_Pole") != pointText);
    QCOMPARE(selectedRow(again, "List_font"), 7);
    QCOMPARE(twipsControl<ui::TextBox>(again, "Obsho_Pole")->fontSize(), 24.0);
}

void TestTaskViews::focusViewFromTheTasksWindow()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    // The answer is set directly so it is present without any keyboard input.
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(QStringLiteral("моят отговор"));

    // Right after the load the condition box counts as focused, and it keeps the keyboard
    // focus when the window becomes active.
    t.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&t));
    // The condition box's edit holds the keyboard focus once the window is active, matching
    // focusedBox 2 after the load.
    QCOMPARE(QApplication::focusWidget(), twipsControl<ui::TextBox>(t, "Text_Un_2")->edit());
    QVERIFY(triggerMenu(t, {"Фокус"}));
    FocusWindow& focus = run.windows->focusWindow();
    // Opened while the condition box is focused, the view shows task 1's condition and keeps it
    // read-only.
    QCOMPARE(shownText(focus, "Obsho_Pole"), fixtureCondition(1));
    QVERIFY(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->isReadOnly());
    QCOMPARE(twipsControl<ui::TextBox>(run.windows->lessonWindow(), "Text_U_2")->fontSize(),
             12.0); // row 4 before any choice

    // With the answer box focused, choosing List_font row 4 (18 points) and opening the view again
    // shows the answer, and the field can be edited.
    focusTextBox(t, "Text_Un_0");
    clickListRow(focus, "List_font", 4);
    QVERIFY(triggerMenu(t, {"Фокус"}));
    // Opening the view from the answer box copies the answer into Text_Un_5 as well.
    QCOMPARE(twipsControl<ui::TextBox>(t, "Text_Un_5")->text(), QStringLiteral("моят отговор"));
    QCOMPARE(shownText(focus, "Obsho_Pole"), QStringLiteral("моят отговор"));
    QVERIFY(!twipsControl<ui::TextBox>(focus, "Obsho_Pole")->isReadOnly());
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->fontSize(), 18.0);
    // The font choice is shared, so the lesson window's Text_U_2 also changes from 12 to 18
    // points.
    QCOMPARE(twipsControl<ui::TextBox>(run.windows->lessonWindow(), "Text_U_2")->fontSize(), 18.0);
    // Text typed in the focus view changes only the view's field, and Text_Un_0 keeps the earlier
    // answer.
    twipsControl<ui::TextBox>(focus, "Obsho_Pole")->edit()->moveCursor(QTextCursor::End);
    QTest::keyClicks(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->edit(), QStringLiteral("!!"));
    QCOMPARE(shownText(focus, "Obsho_Pole"), QStringLiteral("моят отговор!!"));
    QCOMPARE(shownText(t, "Text_Un_0"), QStringLiteral("моят отговор"));
}

// Each row gives a client size in twips and whether the field keeps its old height. The height
// rule subtracts 1320 twips, so a client height of 1335 leaves a 15-twip field, while 1200 leaves
// the height as it was.
void TestTaskViews::focusFieldFollowsTheWindow_data()
{
    QTest::addColumn<QSize>("client"); // twips
    QTest::addColumn<bool>("heightKept");
    // Four list heights: 4 x 330 = 1320 twips.
    QTest::newRow("large") << QSize(12000, 9000) << false;
    QTest::newRow("narrow") << QSize(6000, 9000) << false;
    // Here 1335 minus 1320 gives a field height of 15 twips.
    QTest::newRow("just above four lists") << QSize(9000, 1335) << false;
    QTest::newRow("lower than four lists") << QSize(9000, 1200) << true;
}

void TestTaskViews::focusFieldFollowsTheWindow()
{
    QFETCH(QSize, client);
    QFETCH(bool, heightKept);
    LessonRun run;
    run.writeConfiguration({});
    // The lesson window opens the focus view here, and the field's starting height is recorded
    // before the resize.
    QVERIFY(triggerMenu(run.start(), {"Фокус"}));
    FocusWindow& focus = run.windows->focusWindow();
    const double before = twipsControl<ui::TextBox>(focus, "Obsho_Pole")->height();
    // showNormal leaves any maximized or minimized state, so setClientSize can take effect.
    focus.showNormal();
    focus.setClientSize(client.width(), client.height());
    QCoreApplication::processEvents();
    const double w = focus.clientWidth(), h = focus.clientHeight();
    // Twips are rounded to whole pixels, so the window may miss the asked size by a few twips. The
    // expected field size is therefore computed from the size actually obtained.
    QVERIFY2(qAbs(w - client.width()) < 16 && qAbs(h - client.height()) < 16, "the window takes the size asked");
    // The field width is the whole part of 95% of the client width. For example, 12000 gives 11400
    // and 6000 gives 5700.
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->width(), double(lesson::wholePart(0.95 * w)));
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->height(),
             heightKept ? before : double(lesson::wholePart(h - 1320)));
    // Left and top stay at 120 and 600 twips whatever the window size.
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->left(), 120.0);
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->top(), 600.0);
}

QTEST_MAIN(TestTaskViews)
#include "test_task_views.moc"
