// The lesson window's start-up, messages, settings, information entries and way out.
#include "TestSupport.h"

#include "app/LessonWindow.h"
#include "tasks/TaskLevelsWindow.h"
#include "tasks/TasksWindow.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QtTest>

// Each slot builds its own LessonRun, so no window, answer script or file carries over between
// cases; a slot ending in _data fills the rows that QFETCH reads in the slot of the same name.
class TestLessonWindow : public QObject {
    Q_OBJECT

private slots:
    void startsWithoutConfiguration();
    void captionShowsTheVersion_data();
    void captionShowsTheVersion();
    void plansListsRowsInCodeOrder();
    void topicPicture_data();
    void topicPicture();
    void messageCatalogue();
    void exitQuestion();
    void closingTheFrameAsksTheSameQuestion();
    void settingsOpenAndCloseCommands();
    void informationAndAuthorEntries();
    void rightButtonOverTheBackgroundOnly_data();
    void rightButtonOverTheBackgroundOnly();
    void returnFromTasksShowsTheWindowAsItWas();
    void exitSummaryBytes();
    void exitSummaryNotWrittenWhenSwitchedOff();
    void exitSummaryFailureIsTold();
    void earlierSummaryWithAnswersIsKept_data();
    void earlierSummaryWithAnswersIsKept();
};

// With no configuration written, the window starts on its built-in table, refuses the material and
// the tasks entry, and keeps its timer running.
void TestLessonWindow::startsWithoutConfiguration()
{
    LessonRun run;
    LessonWindow& w = run.start();
    w.show();
    // Only one message is asked during start-up, and its text begins with the code and CRLF, the
    // same shape messageCatalogue checks for code 1.
    QCOMPARE(run.answers.asked().size(), 1);
    QCOMPARE(run.answers.asked().first().text.left(3), QStringLiteral("1\r\n"));
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("  Версия  .96 от 2009/10/28")));
    QCOMPARE(shownText(w, "Text_U_0"), QStringLiteral("Обобщение линейни програми"));
    const QStringList plan = shownRows(w, "List_Ur_0");
    QCOMPARE(plan.size(), 6);
    QCOMPARE(plan.first(), QStringLiteral("1. Макроопределения"));
    QCOMPARE(plan.last(), QStringLiteral("3в) библиотечни функции abs, fabs от библиотека cmath"));
    // Every switch of the built-in table is off but 27, 28, 33..38.
    QVERIFY(!listView(w, "List_Ur_0")->isEnabled());
    QCOMPARE(shownText(w, "Text_U_1"), QStringLiteral("Достъпът до учебния материал е забранен!"));
    QVERIFY(!triggerMenu(w, {"Задачи/Речник"}));
    // The refused tasks entry must leave the tasks window hidden, not merely disabled.
    QVERIFY(!run.windows->tasksWindow().isVisible());
    QCOMPARE(run.data.List_Ur(1).row(2), QStringLiteral("0"));
    QVERIFY(menuEntry(run.windows->tasksWindow(), {"Допълнително"})->isEnabled());
    // These start values of the state are pinned as the built-in table leaves them, so a change to
    // that table shows up here.
    QCOMPARE(w.state().planItemCount, std::int16_t(6));
    QCOMPARE(w.state().planVisited[0], std::uint8_t(6));
    QCOMPARE(w.state().planViewTime[6], std::int16_t(20));
    QVERIFY(control<ui::Timer>(w, "Timer1")->isEnabled());
    // No clicks count while the material is closed.
    twipsControl<ui::ListBox>(w, "List_Ur_0")->setSelectedIndex(0);
    QCOMPARE(w.state().planViewTime[0], std::int16_t(0));
}

// The version integer is shown divided by a hundred without trailing zeros: 96 gives ".96", 100
// gives "1", and 105 gives "1.05"; this ending is formatted differently from the built-in one in
// startsWithoutConfiguration.
void TestLessonWindow::captionShowsTheVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("ending");
    QTest::newRow("96") << 96 << "  Версия  .96 от  20091028";
    QTest::newRow("100") << 100 << "  Версия  1 от  20091028";
    QTest::newRow("105") << 105 << "  Версия  1.05 от  20091028";
}

void TestLessonWindow::captionShowsTheVersion()
{
    QFETCH(int, version);
    QFETCH(QString, ending);
    LessonRun run;
    lesson::ConfigDescription d = LessonRun::standardConfiguration();
    d.version = version;
    run.writeConfiguration(d);
    LessonWindow& w = run.start();
    // A configuration that was written and read raises no message at start.
    QVERIFY(run.answers.asked().isEmpty());
    QCOMPARE(w.windowTitle(), LessonWindow::kDesignCaption + " Обобщение линейни програми" + ending);
}

// The first plan row is the topic, and each later row carries a code prefix that orders it and is
// then cut off.
void TestLessonWindow::plansListsRowsInCodeOrder()
{
    LessonRun run;
    run.writeConfiguration({});
    lesson::TextList& plan = run.data.Plan_Lekto(0);
    plan.clear();
    for (const char* row : {"Тема", "003 Трета", "001 Първа", "04 x", "002 Втора"})
        plan.append(QString::fromUtf8(row));
    LessonWindow& w = run.start();
    w.show();
    // All four rows after the topic are counted, yet only the three with three-digit codes are
    // shown, in the order 001, 002, 003, whatever their order in the table.
    QCOMPARE(w.state().planItemCount, std::int16_t(4));
    QCOMPARE(shownRows(w, "List_Ur_0"), QStringList({"Първа", "Втора", "Трета"}));
    // Row 0 of List_Ur(2) must start with twenty-one spaces.
    QCOMPARE(run.data.List_Ur(2).row(0).left(21), QString(21, u' '));
}

// Row 0 of Spi_GR(3) chooses the topic picture: "0" gives kind 0 and picture 1 of Grafika_W, while
// "3" gives kind 1 and picture 3 of Grafika_G.
void TestLessonWindow::topicPicture_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("picture");
    QTest::newRow("none") << "0" << 0 << 0;
    QTest::newRow("picture 3") << "3" << 1 << 3;
}

void TestLessonWindow::topicPicture()
{
    QFETCH(QString, row);
    QFETCH(int, kind);
    QFETCH(int, picture);
    LessonRun run;
    run.data.Spi_GR(3).setRow(0, row);
    LessonWindow& w = run.start();
    QCOMPARE(int(w.state().pictureKind), kind);
    // shownPictureIndex is a double, so the expected index is converted before comparing.
    QCOMPARE(w.state().shownPictureIndex, double(picture));
    const lesson::Picture expected = picture ? run.data.Grafika_G.picture(picture) : run.data.Grafika_W.picture(1);
    QCOMPARE(twipsControl<ui::PictureBox>(w, "Picture_Ur_0")->source(), expected.source);
}

// Each code maps to a fixed title, lines joined with CRLF, buttons and icon, and the second button
// is always the default.
void TestLessonWindow::messageCatalogue()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    struct Case {
        int code;
        QStringList lines;
        ui::Message::Buttons buttons;
        ui::Message::Icon icon;
    };
    const Case cases[] = {
        {1,
         {"1", "Липсва съответстващ конфигурационен файл  ", "Моля, копирайте изпълнимия и коректния конфигурационен файл",
          "в основната директория на урока "},
         ui::Message::Buttons::Ok,
         ui::Message::Icon::Stop},
        {2, {"Желаете ли изход от урока?"}, ui::Message::Buttons::YesNo, ui::Message::Icon::None},
        {3,
         {"3", "Използваният конфигурационния файл е некоректен!", "Кодът на несъответствие е: ",
          "Моля, минете през режим Настройка."},
         ui::Message::Buttons::Ok,
         ui::Message::Icon::Stop},
    };
    for (const Case& c : cases) {
        run.answers.clear();
        run.answers.answer({true});
        const QString answer = w.Greska_Otgowor1(c.code);
        // The scripted answer true reads back as "Yes" only for a Yes/No box; an Ok box answers
        // "No" whatever is pressed.
        QCOMPARE(answer, QString(c.buttons == ui::Message::Buttons::YesNo ? "Yes" : "No"));
        const ui::Message& m = run.answers.asked().first();
        QCOMPARE(m.title, QStringLiteral("Електронен урок"));
        QCOMPARE(m.text, c.lines.join("\r\n"));
        QCOMPARE(m.buttons, c.buttons);
        QCOMPARE(m.icon, c.icon);
        QCOMPARE(m.defaultButton, 2);
    }
    // With the script cleared, code 2 still answers "No", and an unknown code 9 answers "No"
    // without asking, so only one message is recorded across both calls.
    run.answers.clear();
    QCOMPARE(w.Greska_Otgowor1(2), QStringLiteral("No"));
    QCOMPARE(w.Greska_Otgowor1(9), QStringLiteral("No"));
    QCOMPARE(run.answers.asked().size(), 1);
}

// Declining the exit question must undo nothing and record nothing, while accepting it ends the
// run and writes the exit summary.
void TestLessonWindow::exitQuestion()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    w.show();
    // Visiting a plan row first gives view times and content text that a wrong exit path could
    // disturb.
    clickListRow(w, "List_Ur_0", 1);
    const auto before = w.state().planViewTime;
    const QString text = shownText(w, "Text_U_1");
    run.answers.answer({false});
    QVERIFY(triggerMenu(w, {"Изход"}));
    QCOMPARE(run.answers.asked().size(), 1);
    QCOMPARE(run.answers.asked().first().text, QStringLiteral("Желаете ли изход от урока?"));
    QVERIFY(!run.ended);
    QVERIFY(w.isVisible());
    QVERIFY(control<ui::Timer>(w, "Timer1")->isEnabled());
    QCOMPARE(w.state().planViewTime, before);
    QCOMPARE(shownText(w, "Text_U_1"), text);
    QVERIFY(!QFile::exists(run.path(w.exitSummaryFileName())));

    run.answers.answer({true});
    QVERIFY(triggerMenu(w, {"Изход"}));
    QVERIFY(run.ended);
    QVERIFY(QFile::exists(run.path(w.exitSummaryFileName())));
}

// Closing the frame goes through the same question, and close() returns false while the answer is
// No.
void TestLessonWindow::closingTheFrameAsksTheSameQuestion()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    run.answers.answer({false});
    QVERIFY(!w.close());
    QVERIFY(!run.ended);
    QCOMPARE(run.answers.asked().last().text, QStringLiteral("Желаете ли изход от урока?"));
    run.answers.answer({true});
    w.close();
    QVERIFY(run.ended);
}

// Each case switches some settings off as (number, value) pairs and lists the 1-based entries of
// the information menu that must then be disabled; for example, switches 9 and 23 off together
// disable entries 1, 7 and 9.
void TestLessonWindow::settingsOpenAndCloseCommands()
{
    struct Case {
        std::initializer_list<std::pair<int, int>> switches;
        QList<int> disabledEntries;
    };
    const Case cases[] = {
        {{}, {}},
        {{{19, 0}}, {3, 5}},
        {{{21, 0}}, {5, 7}},
        {{{20, 0}}, {4, 6}},
        {{{9, 0}, {23, 0}}, {1, 7, 9}},
        {{{22, 0}}, {6, 8}},
    };
    for (const Case& c : cases) {
        LessonRun run;
        run.writeConfiguration(c.switches);
        LessonWindow& w = run.start();
        const QList<QAction*> entries = menuEntry(w, {"Информация за урока"})->menu()->actions();
        QCOMPARE(entries.size(), 9);
        // Every one of the nine entries is checked, so an entry disabled by mistake fails the case
        // as well as one left enabled.
        for (int i = 1; i <= 9; ++i)
            QCOMPARE(entries[i - 1]->isEnabled(), !c.disabledEntries.contains(i));
    }

    // Nine switches off at once, together with an empty literature text, shut the literature
    // entry, the dictionary, the colour/font and focus entries and two Wremena lists.
    LessonRun run;
    run.writeConfiguration({{1, 0}, {3, 0}, {4, 0}, {7, 0}, {8, 0}, {26, 0}, {11, 0}, {13, 0}, {24, 0}});
    run.loadContent();
    run.data.Dopyln_M.setText(2, QString()); // a lesson without literature
    LessonWindow& w = run.start();
    QVERIFY(!triggerMenu(w, {"Информация за урока", "Използвана литература & Internet site"}));
    TasksWindow& tasks = run.windows->tasksWindow();
    QVERIFY(!listView(tasks, "List_Un_1")->isEnabled());
    QVERIFY(!control<QWidget>(tasks, "Chasownik_Label_0")->isVisible());
    QVERIFY(!listView(tasks, "List_Un_0")->isEnabled());
    QCOMPARE(shownText(tasks, "Text_Un_1"), QStringLiteral("Достъпът до речника е забранен!"));
    QVERIFY(!triggerMenu(w, {"Цвят/шрифт"}));
    QVERIFY(!listView(run.windows->taskLevelsWindow(), "Wremena_3")->isEnabled());
    QVERIFY(!listView(run.windows->taskLevelsWindow(), "Wremena_5")->isEnabled());
    QVERIFY(!control<QWidget>(w, "Shape_Lenta_0")->isVisible() && !control<QWidget>(w, "Shape_Lenta_1")->isVisible());
    QVERIFY(!triggerMenu(w, {"Фокус"}));
    QVERIFY(!triggerMenu(tasks, {"Фокус"}));
    // Even with these switches off, the table for List_Un(0) keeps its 28 rows.
    QCOMPARE(run.data.List_Un(0).count(), 28);
    // Row 15 on shows "Запис условие+решение", and the entry saves the condition with the answer.
    QVERIFY(triggerMenu(w, {"Задачи/Речник"}));
    QVERIFY(tasks.isVisible() && !w.isVisible());
    // Only the condition-and-answer save is offered, and the file it writes starts with the cp1251
    // bytes of the condition heading.
    QVERIFY(!triggerMenu(tasks, {"Запис", "Запис само решение"}));
    QVERIFY(triggerMenu(tasks, {"Запис", "Запис условие+решение"}));
    QVERIFY(run.fileBytes(QStringLiteral("LINPROG_01.TXT")).startsWith(cp1251(QStringLiteral("Условие на задачата:"))));

    // Switch 15 off hides the condition-and-answer entry, and triggering it then does nothing.
    LessonRun hidden;
    hidden.writeConfiguration({{15, 0}});
    hidden.start();
    QVERIFY(!menuEntry(hidden.windows->tasksWindow(), {"Запис", "Запис условие+решение"})->isVisible());
    QVERIFY(!triggerMenu(hidden.windows->tasksWindow(), {"Запис", "Запис условие+решение"}));
}

// Every entry of "Информация за урока" and "Автори" shows its own text; only "Спонсор" brings
// its picture, and this lesson has no information picture.
void TestLessonWindow::informationAndAuthorEntries()
{
    // captions is the menu path to trigger, and supporterPicture marks the single entry that must
    // replace the picture on screen.
    struct Entry {
        QStringList captions;
        QString text;
        bool supporterPicture;
    };
    const QString information = QStringLiteral("Информация за урока");
    const QString authors = QStringLiteral("Автори");
    const Entry entries[] = {
        {{information, "Допълнителен материал"}, "сведение 1", false},
        {{information, "Използвана литература & Internet site"}, "сведение 2", false},
        {{information, "Държавни образователни изисквания"}, "сведение 3", false},
        {{information, "Продължителност на урока"}, "сведение 4", false},
        {{information, "Цел на урока"}, "сведение 5", false},
        {{information, "Междупредметни връзки"}, "сведение 6", false},
        {{information, "Вътрешно предметни връзки"}, "сведение 7", false},
        {{information, "Необходими пособия"}, "сведение 8", false},
        {{information, "Ход на урока"}, "сведение 9", false},
        {{authors, "Спонсор"}, "автор 1", true},
        {{authors, "Автор на урока"}, "автор 2", false},
        {{authors, "За програмата"}, "автор 3", false},
    };
    for (const Entry& entry : entries) {
        LessonRun run;
        run.writeConfiguration({});
        run.loadContent();
        for (int i = 1; i <= 9; ++i)
            run.data.Dopyln_M.setText(i, QStringLiteral("сведение %1").arg(i));
        for (int i = 1; i <= 3; ++i)
            run.data.infoTexts.setText(i, QStringLiteral("автор %1").arg(i));
        // Giving every point after the topic picture 3 puts a picture on screen before the entry
        // is triggered, so the test can tell whether the entry changed it.
        for (int d = 1; d < run.data.Plan_Lekto(0).count(); ++d)
            run.data.Spi_GR(3).setRow(d, QStringLiteral("3")); // every point with a picture to keep
        LessonWindow& w = run.start();
        w.show();
        clickListRow(w, "List_Ur_0", 2);
        const QImage pointPicture = control<QLabel>(w, "Picture_Ur_0")->pixmap().toImage();
        QVERIFY(!pointPicture.isNull());

        QVERIFY2(triggerMenu(w, entry.captions), qPrintable(entry.captions.join('/')));
        QCOMPARE(shownText(w, "Text_U_1"), entry.text);
        const QImage shown = control<QLabel>(w, "Picture_Ur_0")->pixmap().toImage();
        // The picture stays unchanged for every entry except "Спонсор", which shows picture 2 of
        // Grafika_W.
        QCOMPARE(shown == pointPicture, !entry.supporterPicture);
        if (entry.supporterPicture)
            QCOMPARE(twipsControl<ui::PictureBox>(w, "Picture_Ur_0")->source(), run.data.Grafika_W.picture(2).source);
    }
}

// Each row names the control to press the right button on; an empty name means the bare client
// area at (3, 3).
void TestLessonWindow::rightButtonOverTheBackgroundOnly_data()
{
    QTest::addColumn<QString>("control"); // empty: the window's background
    QTest::addColumn<bool>("opens");
    QTest::newRow("background") << QString() << true;
    QTest::newRow("topic box") << QStringLiteral("Text_U_0") << false;
    QTest::newRow("content box") << QStringLiteral("Text_U_1") << false;
    QTest::newRow("caption План") << QStringLiteral("Label_U_0") << false;
    QTest::newRow("caption Тема") << QStringLiteral("Label_U_3") << false;
    QTest::newRow("label over the tape") << QStringLiteral("Label_U_1") << false;
    QTest::newRow("label over the bar") << QStringLiteral("Label_U_2") << false;
}

// "Информация за урока" pops up for a right button that no control under the mouse takes.
void TestLessonWindow::rightButtonOverTheBackgroundOnly()
{
    QFETCH(QString, control);
    QFETCH(bool, opens);
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The press goes to the client area, where the window's controls live.
    QWidget* target = w.client();
    QPoint at(3, 3);
    if (!control.isEmpty()) {
        target = w.client()->findChild<QWidget*>(control);
        QVERIFY(target);
        // A plain text box takes mouse events on its viewport, so the press is sent there rather
        // than to the frame.
        if (auto* box = qobject_cast<QPlainTextEdit*>(target))
            target = box->viewport();
        // The centre of the visible region is used so the press lands on the control itself, even
        // when the window cuts part of it off.
        at = target->visibleRegion().boundingRect().center(); // the part the window does not cut off
    } else {
        // This confirms that no child covers (3, 3), so the background row really presses the
        // background.
        QCOMPARE(w.client()->childAt(at), nullptr);
    }
    QTest::mousePress(target, Qt::RightButton, {}, at);
    QMenu* information = menuEntry(w, {"Информация за урока"})->menu();
    QCOMPARE(information->isVisible(), opens);
    // The menu is hidden before the release, so a popup from this row cannot stay open.
    information->hide();
    QTest::mouseRelease(target, Qt::RightButton, {}, at);
}

// "Връщане към урока" brings the lesson window back in the size the student left it in.
void TestLessonWindow::returnFromTasksShowsTheWindowAsItWas()
{
    // Both a normal 800×500 window and a maximized one must come back in the same size.
    for (const bool maximized : {false, true}) {
        LessonRun run;
        run.writeConfiguration({});
        LessonWindow& w = run.start();
        if (maximized) {
            w.showMaximizedOnScreen();
        } else {
            w.showNormal();
            w.resize(800, 500);
        }
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect before = w.geometry();
        QVERIFY(triggerMenu(w, {"Задачи/Речник"}));
        TasksWindow& tasks = run.windows->tasksWindow();
        QVERIFY(!w.isVisible() && tasks.isVisible());
        QVERIFY(triggerMenu(tasks, {"Връщане към урока"}));
        QVERIFY(w.isVisible() && !tasks.isVisible());
#ifndef Q_OS_WIN // Wine leaves restored a window given the screen's geometry before it is maximized
        QCOMPARE(w.isMaximized(), maximized);
#endif
        // The geometry must match what was recorded before leaving, in both cases.
        QCOMPARE(w.geometry(), before);
    }
}

// The summary is cp1251 text with CRLF line ends: a header line, then "Задача N" and the answer
// for each task with at least six characters typed.
void TestLessonWindow::exitSummaryBytes()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    QCOMPARE(w.exitSummaryFileName(), QStringLiteral("otgovori@example.com"));
    QVERIFY(w.Write_Exit_Summary().ok);
    QCOMPARE(run.fileBytes(w.exitSummaryFileName()), cp1251("Има въведен текст по следните задачи:\r\n"));

    // Rows 2 to 5 of List_Un(3) hold "abc" (3 characters), "петте" (5), a two-line answer and
    // "шестте" (6), so only rows 4 and 5 are listed, each under its own row number, and the
    // two-line answer keeps its inner CRLF.
    run.data.List_Un(3).setRow(2, "abc");
    run.data.List_Un(3).setRow(3, "петте"); // five characters are not an answer yet; six are
    run.data.List_Un(3).setRow(4, "отговор\r\n1234");
    run.data.List_Un(3).setRow(5, "шестте");
    QVERIFY(w.Write_Exit_Summary().ok);
    QCOMPARE(run.fileBytes(w.exitSummaryFileName()),
             cp1251("Има въведен текст по следните задачи:\r\nЗадача 4\r\nотговор\r\n1234\r\nЗадача 5\r\nшестте\r\n"));

    // Switch 31 off makes the window choose a different summary file name.
    LessonRun second;
    second.writeConfiguration({{31, 0}});
    QCOMPARE(second.start().exitSummaryFileName(), QStringLiteral("uchenik@example.com"));
}

// With switch 12 off, exit writes nothing: an earlier file keeps its bytes even though task 4 has
// a long answer.
void TestLessonWindow::exitSummaryNotWrittenWhenSwitchedOff()
{
    LessonRun run;
    run.writeConfiguration({{12, 0}});
    LessonWindow& w = run.start();
    QFile old(run.path(w.exitSummaryFileName()));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier");
    old.close();
    run.data.List_Un(3).setRow(4, "a long answer");
    run.answers.answer({true});
    QVERIFY(triggerMenu(w, {"Изход"}));
    QVERIFY(run.ended);
    QCOMPARE(run.fileBytes(w.exitSummaryFileName()), QByteArray("earlier"));
}

// A directory under the summary's name makes the write fail; the run still ends, and a second
// message naming the file follows the exit question.
void TestLessonWindow::exitSummaryFailureIsTold()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    QVERIFY(QDir(run.path(QString())).mkdir(w.exitSummaryFileName())); // root ignores permissions; a directory does not
    run.answers.clear();
    run.answers.answer({true});
    QVERIFY(triggerMenu(w, {"Изход"}));
    QVERIFY(run.ended);
    QCOMPARE(run.answers.asked().size(), 2);
    QVERIFY(run.answers.asked().last().text.contains(w.exitSummaryFileName()));
}

// An earlier summary that lists answers is kept under a name stamped with its modification time to
// the minute, with "-2" added when that name is taken; a summary with the same answers, one
// without answers, or no summary at all leaves no kept copy.
void TestLessonWindow::earlierSummaryWithAnswersIsKept_data()
{
    const QByteArray header = cp1251("Има въведен текст по следните задачи:\r\n");
    const QByteArray withAnswers = header + cp1251("Задача 4\r\nотговор от вчера\r\n");
    const QByteArray typedSummary = header + cp1251("Задача 1\r\ncout << 1;\r\n");
    QTest::addColumn<QByteArray>("earlier"); // the summary there before the run; null: none
    QTest::addColumn<QString>("typed");      // the answer typed for task 1 in this run
    QTest::addColumn<bool>("datedNameTaken"); // a copy kept earlier in the same minute
    QTest::addColumn<QByteArray>("written");  // the summary under the fixed name after the run
    QTest::addColumn<QString>("keptAs");     // the name the earlier summary is kept under; empty: none

    const QString dated = QStringLiteral("otgovori@example.com.2026-12-14_0930");
    QTest::newRow("answers, then a run without any") << withAnswers << "" << false << header << dated;
    QTest::newRow("answers, then other answers") << withAnswers << "cout << 1;" << false << typedSummary << dated;
    QTest::newRow("the dated name taken") << withAnswers << "" << true << header << dated + "-2";
    QTest::newRow("the same answers again") << typedSummary << "cout << 1;" << false << typedSummary << "";
    QTest::newRow("a summary without answers") << header << "cout << 1;" << false << typedSummary << "";
    QTest::newRow("no summary before") << QByteArray() << "" << false << header << "";
}

// A later run never replaces a summary that lists answers without keeping it: the student's
// unsaved answers are in it.
void TestLessonWindow::earlierSummaryWithAnswersIsKept()
{
    QFETCH(QByteArray, earlier);
    QFETCH(QString, typed);
    QFETCH(bool, datedNameTaken);
    QFETCH(QByteArray, written);
    QFETCH(QString, keptAs);
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& w = run.start();
    const QString name = w.exitSummaryFileName();
    const auto writeFile = [&run](const QString& file, const QByteArray& bytes) {
        QFile f(run.path(file));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    };
    if (!earlier.isNull()) {
        writeFile(name, earlier);
        QFile f(run.path(name));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The modification time is set so the stamped name is known; its seconds do not appear in
        // the name.
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 14), QTime(9, 30, 12)), QFileDevice::FileModificationTime));
    }
    if (datedNameTaken)
        writeFile(name + ".2026-12-14_0930", "kept before");

    QVERIFY(triggerMenu(w, {"Задачи/Речник"}));
    TasksWindow& tasks = run.windows->tasksWindow();
    // Timer_n is switched off so it cannot fire while the keys are typed.
    control<ui::Timer>(tasks, "Timer_n")->setEnabled(false);
    // An empty typed value types nothing, so that run leaves no answers and writes the bare
    // header.
    QTest::keyClicks(twipsControl<ui::TextBox>(tasks, "Text_Un_0")->edit(), typed);
    QVERIFY(triggerMenu(tasks, {"Връщане към урока"}));
    run.answers.clear();
    run.answers.answer({true});
    QVERIFY(triggerMenu(w, {"Изход"}));
    QVERIFY(run.ended);
    // Exactly one message means both keeping the earlier file and writing the new summary
    // succeeded.
    QCOMPARE(run.answers.asked().size(), 1); // the exit question alone: nothing failed

    QCOMPARE(run.fileBytes(name), written);
    // Afterwards the folder may hold only the configuration, the summary and the expected copies;
    // listing hidden files too means no stray copy can escape the comparison.
    QStringList expected{QStringLiteral("LINPROG.LCF"), name};
    if (datedNameTaken)
        expected << name + ".2026-12-14_0930";
    if (!keptAs.isEmpty())
        expected << keptAs;
    expected.sort();
    QStringList files = QDir(run.path(QString())).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QCOMPARE(files, expected);
    if (!keptAs.isEmpty())
        QCOMPARE(run.fileBytes(keptAs), earlier);
    if (datedNameTaken)
        QCOMPARE(run.fileBytes(name + ".2026-12-14_0930"), QByteArray("kept before"));
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestLessonWindow)
#include "test_lesson_window.moc"
