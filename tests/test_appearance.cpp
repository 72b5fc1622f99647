// The colour mixer and font chooser, and applying its look to the lesson's windows: driven
// through the real windows of a lesson run, offscreen.
#include "TestSupport.h"

#include "app/LessonWindow.h"
#include "appearance/AppearanceWindow.h"
#include "lesson/Collation.h"
#include "lesson/Numbers.h"
#include "tasks/FocusWindow.h"
#include "tasks/TasksWindow.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

using namespace lesson;

namespace {

// How a control looks, as far as the appearance table can change it.
struct ControlLook {
    // Colour values keep red in the low byte and blue in the high one, as the tests' numbers show:
    // ui::rgb(0, 128, 0) is 128 × 256 = 32768.
    ui::ColourValue back = 0;
    ui::ColourValue fore = 0;
    QString fontName;
    double fontSize = 0;
    // Defaulted equality compares all four members, so two looks match only when both colours, the
    // font name and the size all agree; the size is compared as an exact double.
    bool operator==(const ControlLook&) const = default;
};

// Reads the four properties the appearance table can set, in the member order of ControlLook.
ControlLook lookOf(const ui::Control& control)
{
    return {control.backColor(), control.foreColor(), control.fontName(), control.fontSize()};
}

QString describe(const ControlLook& look)
{
    return QStringLiteral("back %1 fore %2 %3 %4").arg(look.back).arg(look.fore).arg(look.fontName).arg(look.fontSize);
}

// QTest finds this overload by argument-dependent lookup, since it sits in the same namespace as
// ControlLook, and uses it to print both sides when a QCOMPARE of two looks fails; the buffer
// comes from QTest::toString, and QTest frees it.
char* toString(const ControlLook& look) { return QTest::toString(describe(look)); }

// Every control the look is applied to, with a name for the failure message.
std::vector<std::pair<QString, ui::Control*>> textFields(Windows& windows)
{
    LessonWindow& lesson = windows.lessonWindow();
    TasksWindow& tasks = windows.tasksWindow();
    // Eight entries in all: three lesson controls, then the answer boxes Text_Un_0 to Text_Un_4.
    std::vector<std::pair<QString, ui::Control*>> fields = {
        {"Text_U(0)", twipsControl<ui::TextBox>(lesson, "Text_U_0")},
        {"Text_U(1)", twipsControl<ui::TextBox>(lesson, "Text_U_1")},
        {"List_Ur(0)", twipsControl<ui::ListBox>(lesson, "List_Ur_0")}};
    // Text_Un_5 is left out, and savingAppliesTheChosenLook checks that it keeps its own size.
    for (int i = 0; i < 5; ++i)
        fields.push_back({QStringLiteral("Text_Un(%1)").arg(i),
                          twipsControl<ui::TextBox>(tasks, QStringLiteral("Text_Un_%1").arg(i))});
    return fields;
}

// The look of every window and control that "Запис" may touch.
struct Scene {
    // Filled in a fixed order: the eight text fields, then two labels and two picture boxes, then
    // the focus box if loaded. Because of this, == compares control by control.
    std::vector<ControlLook> controls;
    // The lesson and tasks windows come first, then the focus window when it is loaded.
    std::vector<ui::ColourValue> windowBacks;
    bool operator==(const Scene&) const = default;
};

Scene sceneOf(Windows& windows)
{
    LessonWindow& lesson = windows.lessonWindow();
    TasksWindow& tasks = windows.tasksWindow();
    Scene scene;
    for (const auto& [name, control] : textFields(windows))
        scene.controls.push_back(lookOf(*control));
    for (const ui::Control* control : {static_cast<ui::Control*>(twipsControl<ui::Label>(lesson, "Label_U_0")),
                                       static_cast<ui::Control*>(twipsControl<ui::Label>(lesson, "Label_U_3")),
                                       static_cast<ui::Control*>(twipsControl<ui::PictureBox>(lesson, "Picture_Ur_0")),
                                       static_cast<ui::Control*>(twipsControl<ui::PictureBox>(tasks, "Picture_Un_0"))})
        scene.controls.push_back(lookOf(*control));
    scene.windowBacks = {lesson.backColor(), tasks.backColor()};
    // The focus window is only read when it is already loaded, so taking a scene never loads it. A
    // scene taken with it and one taken without it differ in size and compare unequal.
    if (windows.isFocusWindowLoaded()) {
        scene.windowBacks.push_back(windows.focusWindow().backColor());
        scene.controls.push_back(lookOf(*twipsControl<ui::TextBox>(windows.focusWindow(), "Obsho_Pole")));
    }
    return scene;
}

// The user's moves: a click on a slot choice, a slider dragged, a row clicked in a list.
void chooseSlot(AppearanceWindow& window, int k)
{
    // A real mouse click, so the option goes through its own click handling rather than a direct
    // setChecked.
    QTest::mouseClick(control<QAbstractButton>(window, QStringLiteral("Option1_%1").arg(k)), Qt::LeftButton);
}
void moveSlider(AppearanceWindow& window, int c, int value)
{
    // setValue emits valueChanged as a drag would, and the tests then expect the table to follow.
    // Setting the value the slider already has emits nothing.
    control<QAbstractSlider>(window, QStringLiteral("Slider1_%1").arg(c))->setValue(value);
}
// List 0 holds the fonts, list 1 the sizes.
void clickRow(AppearanceWindow& window, int list, int row)
{
    // Clicking the row that is already selected may count as no choice, so callers first move the
    // selection when they need a fresh one.
    clickListRow(window, QStringLiteral("List_font_%1").arg(list), row);
}

// Runs pending deleteLater deletions now, so closed or unloaded windows are really destroyed
// before the next step looks them up or a new run starts.
void flushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

using Moves = QList<QPair<int, int>>; // slider, value
using Rows = QList<QPair<int, QString>>;

} // namespace

// Registering the two list types lets QTest::addColumn and QFETCH carry them in data rows.
Q_DECLARE_METATYPE(Moves)
Q_DECLARE_METATYPE(Rows)

class TestAppearance : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openingCapturesTheLessonLook();
    void slotsAndSliders_data();
    void slotsAndSliders();
    void reopeningKeepsTheWindowsState();
    void sizeChoiceWritesTheRealisedSize_data();
    void sizeChoiceWritesTheRealisedSize();
    void fractionalCapturedSizeSurvivesSaving();
    void fontChoiceNeedsAnExactName_data();
    void fontChoiceNeedsAnExactName();
    void savingRightAfterOpeningMatchesTheTopicBox_data();
    void savingRightAfterOpeningMatchesTheTopicBox();
    void savingAppliesTheChosenLook();
    void cancellingAppliesNothing_data();
    void cancellingAppliesNothing();

private:
    // Opens the window through the lesson window's menu entry.
    AppearanceWindow& open();
    // Judging by the expected rows, row 0 holds a text, row 1 the font name and row 2 the size.
    // Slot k's colour sits at row 3 + 4k, with its red, green and blue on the three rows after it.
    TextList& table() { return m_run->data.List_Un(2); }

    // Owned per test: init creates a fresh run and cleanup destroys it, so no window state carries
    // over between test functions or data rows.
    std::unique_ptr<LessonRun> m_run;
    LessonWindow* m_lesson = nullptr;
};

void TestAppearance::init()
{
    m_run = std::make_unique<LessonRun>();
    // An empty configuration is written before starting, so every test begins from the same lesson
    // look.
    m_run->writeConfiguration({});
    m_lesson = &m_run->start();
}

void TestAppearance::cleanup()
{
    m_run.reset();
    // Destroying the run queues deletions; flushing them here keeps old windows from surviving
    // into the next init.
    flushDeferredDeletes();
}

AppearanceWindow& TestAppearance::open()
{
    // qFatal stops the whole test binary rather than handing back a window the menu never opened.
    if (!triggerMenu(*m_lesson, {"Цвят/шрифт"}))
        qFatal("\"Цвят/шрифт\" is closed");
    return m_run->windows->appearanceWindow();
}

void TestAppearance::openingCapturesTheLessonLook()
{
    QVERIFY(menuEntry(*m_lesson, {"Цвят/шрифт"})->isEnabled());
    // The window is not loaded until the menu entry is used, so it is the opening that captures
    // the look.
    QVERIFY(!m_run->windows->isAppearanceWindowLoaded());
    AppearanceWindow& w = open();
    QVERIFY(m_run->windows->isAppearanceWindowLoaded());
    QCOMPARE(w.windowTitle(), QStringLiteral("Формиране на цвят/избор на шрифт"));

    // The topic box's look, its default text colour kept as the desktop reference it is.
    const QStringList expected = {"всичко това е за управление на цветове", "Times New Roman", "12",
                                  "128", "128", "0", "0",
                                  "32768", "0", "128", "0",
                                  "-2147483640", "8", "0", "0",
                                  "192", "192", "0", "0"};
    // The slot colours at rows 3, 7, 11 and 15 are 128, 32768, the reference and 192, each
    // followed by its components; 32768 splits into 0, 128, 0 because it equals 128 × 256.
    QCOMPARE(table().rows(), expected);

    for (int c = 0; c < 3; ++c)
        QCOMPARE(twipsControl<ui::Label>(w, QStringLiteral("Label_ST_%1").arg(c))->caption(), QString("RGB").mid(c, 1));
    QCOMPARE(twipsControl<ui::Label>(w, "Label_Cv_3")->caption(), QStringLiteral("Цвят"));
    // The window's own background starts grey, not in the window slot's colour. Only choosing slot
    // 0 brings that colour onto it, as slotsAndSliders shows.
    QCOMPARE(w.backColor(), ui::rgb(128, 128, 128));
    QCOMPARE(twipsControl<ui::Slider>(w, "Slider1_0")->value(), 128);
    QCOMPARE(twipsControl<ui::Slider>(w, "Slider1_1")->value(), 0);
    QCOMPARE(twipsControl<ui::Slider>(w, "Slider1_2")->value(), 0);
    QVERIFY(twipsControl<ui::OptionButton>(w, "Option1_0")->isChecked());
    QCOMPARE(w.state().selectedSlot, 0);
    // The sliders show slot 0's (128, 0, 0), yet the mixed colour stays 0 until a choice or a move
    // mixes one.
    QCOMPARE(w.state().mixedColour, 0);

    // The four table colours on the choices and the preview.
    QCOMPARE(twipsControl<ui::PictureBox>(w, "picColor")->backColor(), 128);
    QCOMPARE(twipsControl<ui::OptionButton>(w, "Option1_0")->backColor(), 128);
    QCOMPARE(twipsControl<ui::OptionButton>(w, "Option1_1")->backColor(), 32768);
    // Slot 2 carries the reference value rather than the plain (8, 0, 0) its sliders will show.
    QCOMPARE(twipsControl<ui::OptionButton>(w, "Option1_2")->backColor(), ui::kSystemWindowText);
    QCOMPARE(twipsControl<ui::OptionButton>(w, "Option1_3")->backColor(), 192);
    QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->backColor(), 32768);
    QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->foreColor(), ui::kSystemWindowText);
    // The reference resolves to the application palette's text colour in the real edit widget.
    QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->edit()->palette().color(QPalette::Text),
             QApplication::palette().color(QPalette::Text));
    QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->text(), QStringLiteral("Шрифт"));
    QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->fontName(), QStringLiteral("Times New Roman"));
    QCOMPARE(twipsControl<ui::ListBox>(w, "List_font_1")->selectedText(), QStringLiteral("12"));

    // Every installed font, alphabetical; the captured name chosen only if a font has it.
    QCOMPARE(shownRows(w, "List_font_0").size(), QFontDatabase::families().size());
    for (int i = 1; i < shownRows(w, "List_font_0").size(); ++i)
        QVERIFY2(compareText(shownRows(w, "List_font_0").at(i - 1), shownRows(w, "List_font_0").at(i)) <= 0,
                 qPrintable(shownRows(w, "List_font_0").at(i)));
    // On a machine without Times New Roman nothing is selected, yet the preview checked above
    // still carries the name.
    const int times = QFontDatabase::families().indexOf(QStringLiteral("Times New Roman"));
    QCOMPARE(twipsControl<ui::ListBox>(w, "List_font_0")->selectedText(),
             times < 0 ? QString() : QStringLiteral("Times New Roman"));

    // Every control is reachable by its name.
    for (const char* name : {"picColor", "Label_Cv_0", "Label_Cv_8", "Slider1_2", "Label_ST_2", "Option1_3",
                              "List_font_0", "List_font_1", "Text_Cv_0"})
        QVERIFY2(w.findChild<QWidget*>(name), name);
    QVERIFY(w.findChild<QAction*>("mnu_zapis"));
    QVERIFY(w.findChild<QAction*>("mnu_Otkaz"));
}

void TestAppearance::slotsAndSliders_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<Moves>("moves");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<ui::ColourValue>("windowBack");

    // Each row gives the slot to choose, the slider moves made after it, the table rows expected
    // afterwards, the caption under the preview, and the appearance window's own background.
    const QString code = QStringLiteral("Цвят в 10/16-тичен код = ");
    const ui::ColourValue grey = ui::rgb(128, 128, 128);
    // Slot 1 starts at (0, 128, 0). Moving green to 0 and then red to 255 gives 255, shown as
    // /HFF, while row 3 keeps the window slot's 128.
    QTest::newRow("text background red") << 1 << Moves{{1, 0}, {0, 255}}
                                         << Rows{{7, "255"}, {8, "255"}, {9, "0"}, {10, "0"}, {3, "128"}}
                                         << code + "255 /HFF" << grey;
    // Slot 0 starts at (128, 0, 0). Green and blue to 128 give 128 + 128 × 256 + 128 × 65536 =
    // 8421504, hex 808080, and the window itself turns that grey.
    QTest::newRow("window grey") << 0 << Moves{{1, 128}, {2, 128}}
                                 << Rows{{3, "8421504"}, {4, "128"}, {5, "128"}, {6, "128"}, {7, "32768"}}
                                 << code + "8421504 /H808080" << ui::rgb(128, 128, 128);
    // Choosing slot 0 alone already paints the window with the slot's (128, 0, 0).
    QTest::newRow("window slot chosen, no move") << 0 << Moves{} << Rows{{3, "128"}} << code + "128 /H80"
                                                 << ui::rgb(128, 0, 0);
    // Choosing slot 2 shows (8, 0, 0) on the sliders and in the caption, while row 11 keeps the
    // reference.
    QTest::newRow("text colour reference kept") << 2 << Moves{}
                                                 << Rows{{11, "-2147483640"}, {12, "8"}, {13, "0"}, {14, "0"}}
                                                 << code + "8 /H8" << grey;
    // The first move on slot 2 replaces the reference in row 11 with the plain mixed value.
    QTest::newRow("text colour replaced by a move") << 2 << Moves{{0, 9}} << Rows{{11, "9"}, {12, "9"}}
                                                    << code + "9 /H9" << grey;
    QTest::newRow("button black") << 3 << Moves{{0, 0}} << Rows{{15, "0"}, {16, "0"}} << code + "0 /H0" << grey;
    // Slot 1 with green 0 and blue 255 is 255 × 65536 = 16711680, hex FF0000, so blue is the high
    // byte.
    QTest::newRow("blue only") << 1 << Moves{{1, 0}, {2, 255}} << Rows{{7, "16711680"}, {10, "255"}}
                               << code + "16711680 /HFF0000" << grey;
}

void TestAppearance::slotsAndSliders()
{
    QFETCH(int, slot);
    QFETCH(Moves, moves);
    QFETCH(Rows, rows);
    QFETCH(QString, caption);
    QFETCH(ui::ColourValue, windowBack);

    AppearanceWindow& w = open();
    chooseSlot(w, slot);
    QVERIFY(twipsControl<ui::OptionButton>(w, QStringLiteral("Option1_%1").arg(slot))->isChecked());
    for (const auto& [c, value] : moves) {
        moveSlider(w, c, value);
        // The table follows every move, not only the last one.
        QCOMPARE(table().row(AppearanceWindow::colourRow(slot) + 1 + c), plainInteger(value));
    }
    for (const auto& [row, text] : rows)
        QCOMPARE(table().row(row), text);
    QCOMPARE(twipsControl<ui::Label>(w, "Label_Cv_3")->caption(), caption);

    // The expected mix is rebuilt from the slider positions, so this check does not depend on
    // tracing each row's moves by hand.
    const ui::ColourValue mixed = ui::rgb(twipsControl<ui::Slider>(w, "Slider1_0")->value(),
                                          twipsControl<ui::Slider>(w, "Slider1_1")->value(),
                                          twipsControl<ui::Slider>(w, "Slider1_2")->value());
    QCOMPARE(w.state().mixedColour, mixed);
    for (int c = 0; c < 3; ++c)
        QCOMPARE(twipsControl<ui::Label>(w, QStringLiteral("Label_ST_%1").arg(c))->caption(),
                 plainInteger(twipsControl<ui::Slider>(w, QStringLiteral("Slider1_%1").arg(c))->value()));
    QCOMPARE(twipsControl<ui::PictureBox>(w, "picColor")->backColor(), mixed);
    QCOMPARE(twipsControl<ui::OptionButton>(w, QStringLiteral("Option1_%1").arg(slot))->backColor(), mixed);
    // Only slot 0 reaches the window's own background; the other rows keep the grey it opened
    // with.
    QCOMPARE(w.backColor(), windowBack);
    if (slot == 1)
        QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->backColor(), mixed);
    if (slot == 2)
        QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->foreColor(), mixed);
    // The other slots keep the colours the window opened with.
    const ui::ColourValue opened[4] = {128, 32768, ui::kSystemWindowText, 192};
    for (int k = 0; k < 4; ++k)
        if (k != slot)
            QCOMPARE(twipsControl<ui::OptionButton>(w, QStringLiteral("Option1_%1").arg(k))->backColor(), opened[k]);
}

void TestAppearance::reopeningKeepsTheWindowsState()
{
    AppearanceWindow& w = open();
    chooseSlot(w, 1);
    moveSlider(w, 0, 255);
    // Red 255 over slot 1's (0, 128, 0) is 255 + 32768 = 33023.
    QCOMPARE(table().row(7), QStringLiteral("33023"));

    // The menu entry again: the captured rows are written anew, the window keeps the rest.
    AppearanceWindow& again = open();
    // The same window object comes back; it is not rebuilt.
    QCOMPARE(&again, &w);
    // Row 7 is recaptured as the lesson's unapplied 32768, while row 8 still holds the 255 the
    // slider left there.
    QCOMPARE(table().row(7), QStringLiteral("32768"));
    QCOMPARE(table().row(8), QStringLiteral("255"));
    QCOMPARE(w.state().selectedSlot, 1);
    QCOMPARE(twipsControl<ui::Slider>(w, "Slider1_0")->value(), 255);
    QCOMPARE(twipsControl<ui::Label>(w, "Label_ST_0")->caption(), QStringLiteral("255"));
    // The preview keeps the mixed 33023 even though row 7 was rewritten.
    QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->backColor(), 33023);

    // After closing, the next opening starts afresh from the lesson's look.
    QVERIFY(triggerMenu(w, {"Отказ"}));
    // Отказ unloads the window, and the deferred deletes are flushed so that the next opening
    // builds a new one.
    QVERIFY(!m_run->windows->isAppearanceWindowLoaded());
    flushDeferredDeletes();
    AppearanceWindow& fresh = open();
    QCOMPARE(fresh.state().selectedSlot, 0);
    QVERIFY(twipsControl<ui::OptionButton>(fresh, "Option1_0")->isChecked());
    // A fresh window shows the letter captions again, as before any move.
    QCOMPARE(twipsControl<ui::Label>(fresh, "Label_ST_0")->caption(), QStringLiteral("R"));
    // Rows 8 and 9 are back to slot 1's captured components, 0 and 128.
    QCOMPARE(table().row(8), QStringLiteral("0"));
    QCOMPARE(table().row(9), QStringLiteral("128"));
}

void TestAppearance::sizeChoiceWritesTheRealisedSize_data()
{
    QTest::addColumn<int>("entry");
    // Data rows are named after the size, and entry is that size's row in the list: 8 is row 0 and
    // 14 is row 6.
    for (int size = 8; size <= 14; ++size)
        QTest::newRow(qPrintable(plainInteger(size))) << size - 8;
}

void TestAppearance::sizeChoiceWritesTheRealisedSize()
{
    QFETCH(int, entry);
    AppearanceWindow& w = open();
    // Clicking the row already selected might not count as a choice, so another row is selected
    // first: row 1 when entry is 0, else row 0.
    if (selectedRow(w, "List_font_1") == entry)
        clickRow(w, 1, entry == 0 ? 1 : 0);
    clickRow(w, 1, entry);

    const QString chosen = shownRows(w, "List_font_1").at(entry);
    // The preview takes the number as chosen, before the platform realises it.
    QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->fontSize(), readNumber(chosen));
    // What the platform made of the size, brought to a whole number: on a 96 DPI screen
    // 11 points become 15 pixels, that is 11.25 points.
    const double realised = QFontInfo(twipsControl<ui::TextBox>(w, "Text_Cv_0")->edit()->font()).pointSizeF();
    // Where 11 is not realised exactly, it must be the 11.25 of the example above.
    if (chosen == QStringLiteral("11") && realised != 11.0)
        QCOMPARE(realised, 11.25);
    // roundHalfEven(11.25) is 11, so row 2 holds the chosen entry's text even when the realised
    // size is fractional.
    QCOMPARE(table().row(2), plainInteger(roundHalfEven(realised)));
    QCOMPARE(table().row(2), chosen);
}

void TestAppearance::fractionalCapturedSizeSurvivesSaving()
{
    // A topic box realised at a fraction of a point is captured with its fraction, in the
    // user's number form; no size entry matches it, and saving applies it as it is.
    twipsControl<ui::TextBox>(*m_lesson, "Text_U_0")->setFontSize(11);
    // Read back from the font the platform realised, which is the size the appearance window
    // captures.
    const double realised = QFontInfo(twipsControl<ui::TextBox>(*m_lesson, "Text_U_0")->edit()->font()).pointSizeF();
    AppearanceWindow& w = open();
    // Row 2 keeps the fraction in the user's number form, whereas a size chosen from the list is
    // rounded.
    QCOMPARE(table().row(2), localeNumber(realised));
    // The entries start at 8, so a whole 11 is row 3; a fractional size matches no entry, and
    // nothing is selected (-1).
    QCOMPARE(selectedRow(w, "List_font_1"), realised == 11.0 ? 3 : -1);
    QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->fontSize(), realised);

    QVERIFY(triggerMenu(w, {"Запис"}));
    // Each text field takes the captured size exactly, compared as doubles.
    for (const auto& [name, field] : textFields(*m_run->windows))
        QVERIFY2(field->fontSize() == realised, qPrintable(name));
}

void TestAppearance::fontChoiceNeedsAnExactName_data()
{
    QTest::addColumn<QString>("captured");
    QTest::addColumn<bool>("selected");
    // Takes the first family that differs from its own upper case, so that the upper-case row
    // names a distinct string which only a case-blind match would find.
    QString installed;
    for (const QString& family : QFontDatabase::families())
        if (family != family.toUpper()) {
            installed = family;
            break;
        }
    QTest::newRow("installed") << installed << true;
    QTest::newRow("other case") << installed.toUpper() << false;
    QTest::newRow("no such font") << QStringLiteral("Няма такъв шрифт") << false;
}

void TestAppearance::fontChoiceNeedsAnExactName()
{
    QFETCH(QString, captured);
    QFETCH(bool, selected);
    // An empty capture would mean no such family was found, and the case row would prove nothing.
    QVERIFY(!captured.isEmpty());
    twipsControl<ui::TextBox>(*m_lesson, "Text_U_0")->setFontName(captured);
    AppearanceWindow& w = open();

    QCOMPARE(table().row(1), captured);
    // Only an exact, case-sensitive name selects a row. Otherwise the preview falls back to Times
    // New Roman, while row 1 still keeps the captured name.
    QCOMPARE(twipsControl<ui::ListBox>(w, "List_font_0")->selectedText(), selected ? captured : QString());
    QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->fontName(),
             selected ? captured : QStringLiteral("Times New Roman"));

    // Picking a font from the list puts it into the preview and the table.
    const int pick = selectedRow(w, "List_font_0") == 1 ? 2 : 1;
    const QString picked = shownRows(w, "List_font_0").at(pick);
    clickRow(w, 0, pick);
    QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->fontName(), picked);
    QCOMPARE(table().row(1), picked);
}

void TestAppearance::savingRightAfterOpeningMatchesTheTopicBox_data()
{
    QTest::addColumn<bool>("textSlotChosen");
    QTest::newRow("nothing touched") << false;
    // The preview shows the plain colour (8, 0, 0) then; the table still holds the reference.
    QTest::newRow("text colour slot chosen") << true;
}

void TestAppearance::savingRightAfterOpeningMatchesTheTopicBox()
{
    QFETCH(bool, textSlotChosen);
    Windows& windows = *m_run->windows;
    // "Запис" loads a focus window that is not there, and leaves it hidden.
    windows.unloadFocusWindow();
    // Flushed so that the focus window is really gone before saving.
    flushDeferredDeletes();
    LessonWindow& lesson = *m_lesson;
    // The plan list looks different from the topic box before saving.
    QVERIFY(lookOf(*twipsControl<ui::ListBox>(lesson, "List_Ur_0")) !=
            lookOf(*twipsControl<ui::TextBox>(lesson, "Text_U_0")));
    const ControlLook topic = lookOf(*twipsControl<ui::TextBox>(lesson, "Text_U_0"));
    // The edit's default text colour, kept to show that the reference still resolves to the
    // desktop's after saving.
    const QColor defaultText = twipsControl<ui::TextBox>(lesson, "Text_U_0")->edit()->palette().color(QPalette::Text);

    AppearanceWindow& w = open();
    if (textSlotChosen) {
        chooseSlot(w, 2);
        // The reference shows as a plain (8, 0, 0) once slot 2 is chosen.
        QCOMPARE(twipsControl<ui::TextBox>(w, "Text_Cv_0")->foreColor(), ui::rgb(8, 0, 0));
    }
    QVERIFY(triggerMenu(w, {"Запис"}));
    QVERIFY(!windows.isAppearanceWindowLoaded());
    // Saving loaded the focus window to give its box the look, but did not show it.
    QVERIFY(windows.isFocusWindowLoaded());
    QVERIFY(!windows.focusWindow().isVisible());

    // Nothing of the topic box changed: its default text colour is still the desktop's.
    QCOMPARE(lookOf(*twipsControl<ui::TextBox>(lesson, "Text_U_0")), topic);
    // The saved text colour is the reference, not (8, 0, 0), even when slot 2 was chosen.
    QCOMPARE(topic.fore, ui::kSystemWindowText);
    QCOMPARE(twipsControl<ui::TextBox>(lesson, "Text_U_0")->edit()->palette().color(QPalette::Text), defaultText);
    for (const auto& [name, field] : textFields(windows)) {
        QVERIFY2(lookOf(*field) == topic, qPrintable(name));
        QCOMPARE(field->widget()->palette().color(QPalette::Text), defaultText);
    }
    const FocusWindow& focus = windows.focusWindow();
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->backColor(), topic.back);
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->foreColor(), topic.fore);
    // The focus window's background follows the lesson window's.
    QCOMPARE(focus.backColor(), lesson.backColor());

    // Slot 0's captured (128, 0, 0) goes to both window backgrounds, both picture boxes and
    // Label_U_1; slot 3's (192, 0, 0) goes to Label_U_0 and Label_U_3.
    const ui::ColourValue red = ui::rgb(128, 0, 0);
    QCOMPARE(lesson.backColor(), red);
    QCOMPARE(windows.tasksWindow().backColor(), red);
    QCOMPARE(twipsControl<ui::PictureBox>(lesson, "Picture_Ur_0")->backColor(), red);
    QCOMPARE(twipsControl<ui::PictureBox>(windows.tasksWindow(), "Picture_Un_0")->backColor(), red);
    QCOMPARE(twipsControl<ui::Label>(lesson, "Label_U_1")->backColor(), red);
    QCOMPARE(twipsControl<ui::Label>(lesson, "Label_U_0")->backColor(), ui::rgb(192, 0, 0));
    QCOMPARE(twipsControl<ui::Label>(lesson, "Label_U_3")->backColor(), ui::rgb(192, 0, 0));
    QCOMPARE(table().row(1), QStringLiteral("Times New Roman"));
}

void TestAppearance::savingAppliesTheChosenLook()
{
    Windows& windows = *m_run->windows;
    AppearanceWindow& w = open();
    // Each slot is chosen before its move, since a move changes only the selected slot. Each
    // result starts from that slot's captured colour.
    chooseSlot(w, 0);
    moveSlider(w, 1, 64); // window (128, 64, 0)
    chooseSlot(w, 1);
    moveSlider(w, 0, 255); // text fields (255, 128, 0)
    chooseSlot(w, 2);
    moveSlider(w, 2, 200); // text (8, 0, 200)
    chooseSlot(w, 3);
    moveSlider(w, 1, 255); // buttons (192, 255, 0)
    // A row other than the selected one, so that the click changes the font.
    const int pick = selectedRow(w, "List_font_0") == 0 ? 1 : 0;
    const QString font = shownRows(w, "List_font_0").at(pick);
    clickRow(w, 0, pick);
    clickRow(w, 1, 6); // 14
    QVERIFY(triggerMenu(w, {"Запис"}));

    // The text fields take slot 1 as their background, slot 2 as their text colour, and the chosen
    // font and size.
    const ControlLook applied{ui::rgb(255, 128, 0), ui::rgb(8, 0, 200), font, 14};
    for (const auto& [name, field] : textFields(windows))
        QVERIFY2(lookOf(*field) == applied, qPrintable(name + ": " + describe(lookOf(*field))));
    const FocusWindow& focus = windows.focusWindow();
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->backColor(), applied.back);
    QCOMPARE(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->foreColor(), applied.fore);
    // The focus box takes the colours but not the font.
    QVERIFY(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->fontName() != font);
    // Slot 0's (128, 64, 0) is on every window background and on both picture boxes.
    for (const ui::ColourValue back :
         {windows.lessonWindow().backColor(), windows.tasksWindow().backColor(), focus.backColor(),
          twipsControl<ui::PictureBox>(*m_lesson, "Picture_Ur_0")->backColor(),
          twipsControl<ui::PictureBox>(windows.tasksWindow(), "Picture_Un_0")->backColor()})
        QCOMPARE(back, ui::rgb(128, 64, 0));
    QCOMPARE(twipsControl<ui::Label>(*m_lesson, "Label_U_0")->backColor(), ui::rgb(192, 255, 0));
    QCOMPARE(twipsControl<ui::Label>(*m_lesson, "Label_U_3")->backColor(), ui::rgb(192, 255, 0));
    // The hidden boxes keep their look.
    QCOMPARE(twipsControl<ui::TextBox>(*m_lesson, "Text_U_2")->backColor(), ui::rgb(0, 128, 0));
    // Text_Un_5 is not among textFields and keeps its own size.
    QVERIFY(twipsControl<ui::TextBox>(windows.tasksWindow(), "Text_Un_5")->fontSize() != 14);

    // The next opening captures the applied look.
    open();
    QCOMPARE(table().row(7), plainInteger(applied.back));
    // Row 11 now holds the plain (8, 0, 200) and no longer the reference.
    QCOMPARE(table().row(11), plainInteger(applied.fore));
    QCOMPARE(table().row(3), plainInteger(ui::rgb(128, 64, 0)));
    QCOMPARE(table().row(15), plainInteger(ui::rgb(192, 255, 0)));
    QCOMPARE(table().row(1), font);
}

void TestAppearance::cancellingAppliesNothing_data()
{
    // Cancels either through the Отказ menu entry or by closing the window frame.
    QTest::addColumn<bool>("throughFrame");
    QTest::newRow("Отказ") << false;
    QTest::newRow("closing the window") << true;
}

void TestAppearance::cancellingAppliesNothing()
{
    QFETCH(bool, throughFrame);
    Windows& windows = *m_run->windows;
    // Taken before opening; it includes the focus window only if the run has already loaded one.
    const Scene before = sceneOf(windows);
    AppearanceWindow& w = open();
    chooseSlot(w, 1);
    // Slot 1's (0, 128, 0) with blue 255 is 128 × 256 + 255 × 65536 = 16744448.
    moveSlider(w, 2, 255); // text fields (0, 128, 255)
    // Size row 0 is 8, which row 2 should keep afterwards.
    clickRow(w, 1, 0);
    // close() returns true only when the window accepts the close, so both paths must succeed.
    if (throughFrame)
        QVERIFY(w.close());
    else
        QVERIFY(triggerMenu(w, {"Отказ"}));
    QVERIFY(!windows.isAppearanceWindowLoaded());
    flushDeferredDeletes();

    // Neither path applied anything to the windows already shown.
    QCOMPARE(sceneOf(windows), before);
    // The table keeps what was chosen, and its other readers take the unapplied colour: the
    // answer boxes on the next change of focus, a focus window on its next load.
    const ui::ColourValue unapplied = ui::rgb(0, 128, 255);
    QCOMPARE(table().row(7), plainInteger(unapplied));
    QCOMPARE(table().row(2), QStringLiteral("8"));
    TasksWindow& tasks = windows.tasksWindow();
    // Opening the tasks window and then moving focus makes the answer boxes read the table.
    QVERIFY(triggerMenu(*m_lesson, {"Задачи/Речник"}));
    focusTextBox(tasks, "Text_Un_0");
    // The focused box shows rgb(125, 110, 105) instead; the four others take the unapplied row 7
    // colour.
    QCOMPARE(twipsControl<ui::TextBox>(tasks, "Text_Un_0")->backColor(), ui::rgb(125, 110, 105));
    for (int i = 1; i < 5; ++i)
        QCOMPARE(twipsControl<ui::TextBox>(tasks, QStringLiteral("Text_Un_%1").arg(i))->backColor(), unapplied);
    // The lesson's topic box is not reached by a change of focus and keeps (0, 128, 0).
    QCOMPARE(twipsControl<ui::TextBox>(*m_lesson, "Text_U_0")->backColor(), ui::rgb(0, 128, 0));
    // Reloading the focus window makes it read row 7 afresh.
    windows.unloadFocusWindow();
    flushDeferredDeletes();
    QCOMPARE(twipsControl<ui::TextBox>(windows.focusWindow(), "Obsho_Pole")->backColor(), unapplied);
}

QTEST_MAIN(TestAppearance)
#include "test_appearance.moc"
