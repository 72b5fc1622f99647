// A saved answer is told by a line in the tasks window that goes by itself; a failed save
// keeps its message box.
#include "FileFaults.h"
#include "TasksTestSupport.h"

#include "lesson/Look.h"
#include "ui/LessonStyle.h"
#include "ui/Readout.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QtTest>

#include <algorithm>
#include <cmath>

class TestSavedSign : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(new ui::LessonStyle); }
    void savedAnswerIsSignedForFourSeconds();
    void failedSaveIsAskedNotSigned();
    void signIsReadOutAndLegibleInEveryLook();
    void signAndClockArePaintedInTheirColour();
};

namespace {

// The contrast ratio of two colours, from 1:1 to 21:1, as the accessibility guidelines measure it.
double contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours a widget's pixels hold, as it paints itself now.
QSet<QRgb> paintedColours(QWidget* widget)
{
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y) & RGB_MASK);
    return colours;
}

} // namespace

void TestSavedSign::savedAnswerIsSignedForFourSeconds()
{
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    run.windows->tasksWindow().show();
    run.answers.clear();
    QTest::keyClicks(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), QStringLiteral("cout << 2;"));
    QVERIFY(!twipsControl<ui::Readout>(t, "savedSign")->widget()->isVisible());

    QVERIFY(chooseSave(t, 2));
    QCOMPARE(run.fileBytes(QStringLiteral("LINPROG_01.TXT")), QByteArray("cout << 2;"));
    QVERIFY(run.answers.asked().isEmpty());
    QVERIFY(twipsControl<ui::Readout>(t, "savedSign")->widget()->isVisible());
    QCOMPARE(twipsControl<ui::Readout>(t, "savedSign")->caption(),
             QStringLiteral("Записано във файла \"LINPROG_01.TXT\"."));
    // Under the answer box, within the window.
    const QRect answer = twipsControl<ui::TextBox>(t, "Text_Un_0")->widget()->geometry();
    const QRect sign = twipsControl<ui::Readout>(t, "savedSign")->widget()->geometry();
    QVERIFY(sign.top() >= answer.bottom());
    QVERIFY(t.client()->rect().contains(sign.topLeft()));

    // The clock's ticks take it away after four seconds; the clock itself goes on.
    const auto remaining = t.state().remainingTenths;
    for (int tick = 1; tick < 40; ++tick)
        control<ui::Timer>(t, "Timer_n")->tick();
    QVERIFY(twipsControl<ui::Readout>(t, "savedSign")->widget()->isVisible());
    control<ui::Timer>(t, "Timer_n")->tick();
    QVERIFY(!twipsControl<ui::Readout>(t, "savedSign")->widget()->isVisible());
    QCOMPARE(t.state().remainingTenths, remaining - 40);

    // A second save shows it again, naming the file of the task saved.
    QVERIFY(chooseSave(t, 3));
    QVERIFY(twipsControl<ui::Readout>(t, "savedSign")->widget()->isVisible());
}

void TestSavedSign::failedSaveIsAskedNotSigned()
{
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    run.windows->tasksWindow().show();
    run.answers.clear();
#ifdef Q_OS_WIN
    // Windows does not remove a folder that is a process's working directory: the disk fails.
    const FailingFlush failing;
#else
    QVERIFY(QDir(run.path(QString())).removeRecursively());
#endif
    QVERIFY(chooseSave(t, 2));
    QCOMPARE(run.answers.asked().size(), 1);
    QCOMPARE(run.answers.asked().first().icon, ui::Message::Icon::Stop);
    QVERIFY(!twipsControl<ui::Readout>(t, "savedSign")->widget()->isVisible());
}

// A screen reader is told of the sign as a notification that bears its text, and the sign
// reads at 4.5:1 or better on any window colour the look can give.
void TestSavedSign::signIsReadOutAndLegibleInEveryLook()
{
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    t.show();
    QTest::keyClicks(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), QStringLiteral("cout << 2;"));
    QVERIFY(chooseSave(t, 2));
    QWidget* sign = twipsControl<ui::Readout>(t, "savedSign")->widget();
    QAccessibleInterface* told = QAccessible::queryAccessibleInterface(sign);
    QVERIFY(told);
    QCOMPARE(told->role(), QAccessible::Notification);
    QCOMPARE(told->text(QAccessible::Name), QStringLiteral("Записано във файла \"LINPROG_01.TXT\"."));
    QVERIFY(!told->state().invisible);
    // In the window's tree, where a screen reader finds it.
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&t);
    QAccessibleInterface* up = told;
    while (up && up != window)
        up = up->parent();
    QCOMPARE(up, window);
    QVERIFY(told->parent()->indexOfChild(told) >= 0);

    auto shownContrast = [&] {
        return contrast(sign->palette().color(sign->foregroundRole()), t.client()->palette().color(QPalette::Window));
    };
    QVERIFY2(shownContrast() >= 4.5, qPrintable(QString::number(shownContrast())));
    lesson::Look look = run.windows->lessonWindow().currentLook();
    for (int red = 0; red <= 255; red += 51)
        for (int green = 0; green <= 255; green += 51)
            for (int blue = 0; blue <= 255; blue += 51) {
                look.windowBack = ui::rgb(red, green, blue);
                t.applyLook(look);
                QVERIFY2(shownContrast() >= 4.5,
                         qPrintable(QStringLiteral("%1:1 on %2, %3, %4").arg(shownContrast()).arg(red).arg(green).arg(blue)));
            }
    // Where black and white stand out equally little, the grey a student can mix with the sliders.
    look.windowBack = ui::rgb(118, 118, 118);
    t.applyLook(look);
    QVERIFY2(shownContrast() >= 4.5, qPrintable(QString::number(shownContrast())));
}

// What reaches the screen is the colour the palette holds: the text of the sign and of the
// clock has pixels of that colour and none of the colour a widget's text has by default.
void TestSavedSign::signAndClockArePaintedInTheirColour()
{
    LessonRun run;
    run.writeConfiguration(LessonRun::standardConfiguration());
    TasksWindow& t = openTasks(run);
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    control<ui::Timer>(t, "Timer_n")->tick();
    QTest::keyClicks(twipsControl<ui::TextBox>(t, "Text_Un_0")->edit(), QStringLiteral("cout << 2;"));
    QVERIFY(chooseSave(t, 2));
    const QColor usual = QApplication::palette().color(QPalette::WindowText);
    for (const char* name : {"savedSign", "Chasownik_Label_0"}) {
        QWidget* readout = twipsControl<ui::Readout>(t, name)->widget();
        QVERIFY2(!twipsControl<ui::Readout>(t, name)->caption().trimmed().isEmpty(), name);
        const QColor text = readout->palette().color(readout->foregroundRole());
        QVERIFY2(text != usual, name);
        const QSet<QRgb> painted = paintedColours(readout);
        QVERIFY2(painted.contains(text.rgb() & RGB_MASK), name);
        QVERIFY2(!painted.contains(usual.rgb() & RGB_MASK), name);
    }
}

QTEST_MAIN(TestSavedSign)
#include "test_saved_sign.moc"
