// Choosing terms and tasks in the tasks window: the two questions, "Допълнително", the
// task-level lists, the dictionary and the unscrambling of the task texts.
#include "TasksTestSupport.h"

#include "lesson/CodePage.h"
#include "lesson/Scrambler.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QtTest>


namespace {

// The question texts, including the CR LF inside the second, must match the shown messages
// character for character.
const QString kChangeQuestion = QStringLiteral("Да премина ли към друга задача?");
const QString kDifficultyQuestion = QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?");

// Collects the text of each recorded message, in the order they were asked.
QStringList texts(const QList<ui::Message>& asked)
{
    QStringList out;
    for (const ui::Message& m : asked)
        out.append(m.text);
    return out;
}

} // namespace

// Each slot runs as a Qt Test case. Slots ending in _data give rows to the slot of the same name.
class TestTasks : public QObject {
    Q_OBJECT

private slots:
    void questionsAreYesNoWithNoDefault();
    void emptyAnswerBoxSaysWhatGoesThere();
    void sameTaskKeepsClockAndAnswer();
    void declinedChangeKeepsTheTask_data();
    void declinedChangeKeepsTheTask();
    void difficultyQuestion_data();
    void difficultyQuestion();
    void allTasks();
    void taskBeyondTheLessonData();
    void largestTaskListFillsInOnePass();
    void levelLists();
    void levelListClickPresentsTheTask();
    void dictionary();
    void settingsLookup_data();
    void settingsLookup();
    void unscrambling();
    void taskTextsWithScramblingOnAndOff_data();
    void taskTextsWithScramblingOnAndOff();
};

void TestTasks::questionsAreYesNoWithNoDefault()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    // Queued answers are handed out in order: Greska_Otgowor2(2) asks the change question and gets
    // Yes, and (3) asks the difficulty question and gets No.
    run.answers.answer({true, false});
    QCOMPARE(t.Greska_Otgowor2(2), QStringLiteral("Yes"));
    QCOMPARE(t.Greska_Otgowor2(3), QStringLiteral("No"));
    QCOMPARE(texts(run.answers.asked()), (QStringList{kChangeQuestion, kDifficultyQuestion}));
    // Every question carries the lesson's title, Yes and No buttons, and default button 2.
    for (const ui::Message& m : run.answers.asked()) {
        QCOMPARE(m.title, QStringLiteral("Електронен урок"));
        QCOMPARE(m.buttons, ui::Message::Buttons::YesNo);
        QCOMPARE(m.defaultButton, 2);
    }
}

// Clicked again, the task keeps its clock and its answer; after a return to the lesson the
// same click restarts the clock with the full allowance.
void TestTasks::sameTaskKeepsClockAndAnswer()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    run.answers.answer({true});
    // Row 2 is task 3, whose full allowance is 3200.
    clickListRow(t, "List_Un_1", 2);
    QCOMPARE(t.state().remainingTime(), 3200.0);
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(QStringLiteral("a = 1;"));
    // Each tick takes 0.1 from the clock, so seven ticks leave 3199.3, and the readout shows the
    // whole part, 3199.
    for (int i = 0; i < 7; ++i)
        tick(t, QStringLiteral("Timer_n"));
    // Clearing the record lets the next check prove that clicking the same task asks nothing.
    run.answers.clear();

    clickListRow(t, "List_Un_1", 2);
    QVERIFY(run.answers.asked().isEmpty());
    QCOMPARE(t.state().remainingTime(), 3199.3);
    QCOMPARE(twipsControl<ui::Readout>(t, "Chasownik_Label_0")->caption(), QStringLiteral("3199"));
    QCOMPARE(shownText(t, "Text_Un_0"), QStringLiteral("a = 1;"));
    QCOMPARE(shownText(t, "Text_Un_2"), fixtureCondition(3));

    QVERIFY(triggerMenu(t, {"Връщане към урока"}));
    QVERIFY(triggerMenu(run.windows->lessonWindow(), {"Задачи/Речник"}));
    // The timer is stopped so it cannot change the clock between the check of 3199.3 and the
    // click.
    control<ui::Timer>(t, "Timer_n")->setEnabled(false);
    QCOMPARE(t.state().remainingTime(), 3199.3);
    // After a return to the lesson, the same click restarts the clock at 3200 and blanks the
    // readout, but the typed answer stays.
    clickListRow(t, "List_Un_1", 2);
    QVERIFY(run.answers.asked().isEmpty());
    QCOMPARE(t.state().remainingTime(), 3200.0);
    QCOMPARE(twipsControl<ui::Readout>(t, "Chasownik_Label_0")->caption(), QString());
    QCOMPARE(shownText(t, "Text_Un_0"), QStringLiteral("a = 1;"));
}

void TestTasks::declinedChangeKeepsTheTask_data()
{
    QTest::addColumn<int>("current");
    QTest::newRow("from task 1") << 1;
    QTest::newRow("from task 3") << 3;
}

void TestTasks::declinedChangeKeepsTheTask()
{
    QFETCH(int, current);
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    // Reached from another task, so the task's clock is its own (the hand-over writes the
    // zero-based position, which restarts the next presentation).
    run.answers.answer({true, true});
    // For task 1, task 2 is presented first, so both cases reach their task from another task. The
    // two queued Yes answers cover the one or two change questions.
    if (current == 1)
        clickListRow(t, "List_Un_1", 1);
    clickListRow(t, "List_Un_1", current - 1);
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(QStringLiteral("моят отговор"));
    for (int i = 0; i < 5; ++i)
        tick(t, QStringLiteral("Timer_n"));
    const double left = t.state().remainingTime();
    run.answers.clear();
    // The timer is running before the click, so the answerer can tell whether the question stopped
    // it.
    control<ui::Timer>(t, "Timer_n")->setEnabled(true);

    bool timerRanDuringQuestion = true;
    // The answerer records the timer's state while the question is open and answers No.
    ui::MessageBox::setAnswerer([&](const ui::Message&) {
        timerRanDuringQuestion = control<ui::Timer>(t, "Timer_n")->isEnabled();
        return false;
    });
    // The click goes to task 4 from task 1, or to task 1 from task 3.
    clickListRow(t, "List_Un_1", current == 1 ? 3 : 0);
    ui::MessageBox::setAnswerer(nullptr);

    QVERIFY(!timerRanDuringQuestion);
    QVERIFY(control<ui::Timer>(t, "Timer_n")->isEnabled());
    // The timer restarted after the No. It is stopped now so the remaining time cannot move before
    // it is compared.
    control<ui::Timer>(t, "Timer_n")->setEnabled(false);
    QCOMPARE(selectedRow(t, "List_Un_1"), current - 1);
    QCOMPARE(t.state().currentTask, std::int16_t(current));
    // Row 2 of List_Ur(1) holds the current task number, which is back at the kept task after the
    // refusal.
    QCOMPARE(run.data.List_Ur(1).row(2), lesson::plainInteger(current));
    QCOMPARE(shownText(t, "Text_Un_0"), QStringLiteral("моят отговор"));
    QCOMPARE(shownText(t, "Text_Un_2"), fixtureCondition(current));
    QCOMPARE(t.state().remainingTime(), left);
}

void TestTasks::difficultyQuestion_data()
{
    // With switch 25 on, the question is asked only for difficulty 2 and 3. Difficulty 1 never
    // asks it, and neither does any task when the switch is off.
    QTest::addColumn<int>("row25");
    QTest::addColumn<int>("task");
    QTest::addColumn<bool>("asked");
    QTest::newRow("row 25 off, difficulty 2") << 0 << 5 << false;
    QTest::newRow("row 25 off, difficulty 3") << 0 << 10 << false;
    QTest::newRow("row 25 on, difficulty 1") << 1 << 2 << false;
    QTest::newRow("row 25 on, difficulty 2") << 1 << 5 << true;
    QTest::newRow("row 25 on, difficulty 3") << 1 << 10 << true;
}

// Answering No to the difficulty question goes back to the task presented before.
void TestTasks::difficultyQuestion()
{
    QFETCH(int, row25);
    QFETCH(int, task);
    QFETCH(bool, asked);
    LessonRun run;
    // Each pair is a switch number and its value, written into the configuration.
    run.writeConfiguration({{25, row25}});
    TasksWindow& t = openTasks(run);
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(QStringLiteral("първа"));
    // The queued Yes accepts the change, and No refuses the difficulty question when it comes.
    run.answers.answer({true, false});
    clickListRow(t, "List_Un_1", task - 1);
    QStringList expected{kChangeQuestion};
    if (asked)
        expected.append(kDifficultyQuestion);
    QCOMPARE(texts(run.answers.asked()), expected);
    // A refused difficulty question puts task 1 back with the typed answer. A task that is
    // presented shows a single space in the answer box.
    const int shown = asked ? 1 : task;
    QCOMPARE(t.state().currentTask, std::int16_t(shown));
    QCOMPARE(selectedRow(t, "List_Un_1"), shown - 1);
    QCOMPARE(shownText(t, "Text_Un_2"), fixtureCondition(shown));
    QCOMPARE(shownText(t, "Text_Un_0"), asked ? QStringLiteral("първа") : QStringLiteral(" "));
}

void TestTasks::allTasks()
{
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    // Fifteen tasks are offered at first, and the menu caption counts the other nine, giving the
    // 24 in the full list.
    QCOMPARE(shownRows(t, "List_Un_1").size(), 15);
    QCOMPARE(ui::Window::menuCaption(control<QAction>(t, "mnu_All_zadachi")), QStringLiteral("+ 9 задачи"));
    run.answers.answer({true});
    clickListRow(t, "List_Un_1", 6);
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(QStringLiteral("седма"));
    for (int i = 0; i < 3; ++i)
        tick(t, QStringLiteral("Timer_n"));
    const double left = t.state().remainingTime();

    // The menu entry adds the other rows without changing the selection, the current task, the
    // answer or the clock. Afterwards it is disabled and shows "+0".
    QVERIFY(triggerEntry(t, "mnu_All_zadachi"));
    QCOMPARE(shownRows(t, "List_Un_1").size(), 24);
    QCOMPARE(shownRows(t, "List_Un_1").at(23), QStringLiteral("24"));
    QCOMPARE(selectedRow(t, "List_Un_1"), 6);
    QCOMPARE(t.state().currentTask, std::int16_t(7));
    QCOMPARE(shownText(t, "Text_Un_0"), QStringLiteral("седма"));
    QCOMPARE(t.state().remainingTime(), left);
    QVERIFY(!control<QAction>(t, "mnu_All_zadachi")->isEnabled());
    QCOMPARE(ui::Window::menuCaption(control<QAction>(t, "mnu_All_zadachi")), QStringLiteral("+0 задачи"));
    // Only the one change question from the earlier click was asked, so the menu entry asks none.
    QCOMPARE(run.answers.asked().size(), 1);
}

// The lesson's tables end at task 39 and the task texts at 35: a task past them is empty.
void TestTasks::taskBeyondTheLessonData()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    // Rows 16 to 120 are appended so the list reaches past the lesson's data. Row 119 is task 120.
    for (int n = 16; n <= 120; ++n)
        run.data.List_Un(1).append(lesson::plainInteger(n));
    run.answers.answer({true});
    clickListRow(t, "List_Un_1", 119);
    QCOMPARE(t.state().currentTask, std::int16_t(120));
    QCOMPARE(shownText(t, "Text_Un_2"), QString());
    QCOMPARE(shownText(t, "Text_Un_0"), QString());
    // A task with no allowance starts at zero, so one tick times it out and makes the answer box
    // read-only.
    QCOMPARE(t.state().remainingTime(), 0.0);
    tick(t, QStringLiteral("Timer_n"));
    QVERIFY(control<QPlainTextEdit>(t, "Text_Un_0")->isReadOnly());
    QCOMPARE(shownText(t, "Text_Un_3"), QString());
    QCOMPARE(twipsControl<ui::PictureBox>(t, "Picture_Un_0")->source(), run.data.Grafika_W.picture(1).source);
    // Saving with choice 1 writes the file with both headings, encoded in Windows-1251, and
    // nothing under them.
    QVERIFY(chooseSave(t, 1));
    QCOMPARE(run.fileBytes(QStringLiteral("LINPROG_20.TXT")),
             cp1251(QStringLiteral("Условие на задачата:\r\nПредставено решение:\r\n")));
}

// Filling a list costs one widget row per table row, not a rebuild per appended row; the
// largest task list a configuration may offer starts the lesson like any other.
void TestTasks::largestTaskListFillsInOnePass()
{
    {
        LessonRun run;
        run.writeConfiguration({});
        TasksWindow& t = openTasks(run);
        QAbstractItemView* view = listView(t, "List_Un_1");
        // Each rowsInserted signal adds the number of rows it reports. Filling 2000 rows one
        // rebuild at a time would go far past twice 2000.
        int widgetRows = 0;
        connect(view->model(), &QAbstractItemModel::rowsInserted, view,
                [&widgetRows](const QModelIndex&, int first, int last) { widgetRows += last - first + 1; });
        lesson::TextList& rows = run.data.List_Un(1);
        rows.clear();
        const int n = 2000;
        for (int i = 1; i <= n; ++i)
            rows.append(lesson::plainInteger(i));
        const QStringList shown = shownRows(t, "List_Un_1");
        QCOMPARE(shown.size(), n);
        QCOMPARE(shown.last(), lesson::plainInteger(n));
        QVERIFY2(widgetRows <= 2 * n, qPrintable(QStringLiteral("%1 widget rows made for %2").arg(widgetRows).arg(n)));
    }

    LessonRun run;
    lesson::ConfigDescription d = LessonRun::standardConfiguration();
    // The largest offer is accepted without a question and gives 32767 rows, the largest value of
    // std::int16_t, which is also currentTask's type.
    d.tasksOffered = lesson::lcf::kMaxTasksOffered;
    run.writeConfiguration(d);
    TasksWindow& t = openTasks(run);
    QVERIFY(run.answers.asked().isEmpty());
    QCoreApplication::processEvents();
    const QStringList shown = shownRows(t, "List_Un_1");
    QCOMPARE(shown.size(), 32767);
    // The lesson's tasks fill the first rows, so row 23 is task 24, and rows past its data are
    // empty.
    QCOMPARE(shown.at(23), QStringLiteral("24"));
    QCOMPARE(shown.at(32766), QString());
    QCOMPARE(selectedRow(t, "List_Un_1"), 0);
    QCOMPARE(t.state().currentTask, std::int16_t(1));
    QCOMPARE(ui::Window::menuCaption(control<QAction>(t, "mnu_All_zadachi")), QStringLiteral("Допълнително"));
}

void TestTasks::levelLists()
{
    LessonRun run;
    lesson::ConfigDescription d = LessonRun::standardConfiguration();
    // Giving task 10 difficulty 1 moves it into the first level group, among the "Сложност 1" rows
    // below.
    d.difficulty[10 - 1] = 1;
    run.writeConfiguration(d);
    TasksWindow& t = openTasks(run);
    TaskLevelsWindow& levels = run.windows->taskLevelsWindow();
    QVERIFY(!levels.isVisible());
    // The views are told each list as a whole, not once a row: with a screen reader on, a list
    // of thousands of tasks told row by row froze the lesson for minutes.
    int told = 0;
    // Each model change signal from the two level views and the task list counts as one telling,
    // whether it is a reset, an insertion, a removal or a data change.
    for (QAbstractItemView* view : {listView(levels, "Wremena_3"), listView(levels, "Wremena_5"), listView(t, "List_Un_1")}) {
        QAbstractItemModel* model = view->model();
        connect(model, &QAbstractItemModel::modelReset, [&] { ++told; });
        connect(model, &QAbstractItemModel::rowsInserted, [&] { ++told; });
        connect(model, &QAbstractItemModel::rowsRemoved, [&] { ++told; });
        connect(model, &QAbstractItemModel::dataChanged, [&] { ++told; });
    }
    QVERIFY(triggerMenu(t, {"Ниво/Вид на задачи"}));
    QVERIFY(levels.isVisible());
    QVERIFY2(told <= 4, qPrintable(QString::number(told)));

    // Within each difficulty the task numbers are ordered as text, so 10, 11, 12 and 15 come
    // before 2.
    QStringList byLevel;
    for (int n : {1, 10, 11, 12, 15, 2, 3, 4, 8})
        byLevel.append(QStringLiteral("Сложност 1 за задача %1").arg(n));
    for (int n : {13, 14, 5, 6, 7, 9})
        byLevel.append(QStringLiteral("Сложност 2 за задача %1").arg(n));
    QCOMPARE(run.data.Wremena(3).rows(), byLevel);
    // The kind list is ordered by its whole text, so kinds are grouped and task numbers inside a
    // kind are ordered as text.
    const QStringList byKind{
        "геометрия за задача 4", "геометрия за задача 6", "геометрия за задача 9", "комплексни числа за задача 10",
        "макроопределения за задача 2", "пропорция - разтвори за задача 8", "пропорция за задача 1",
        "пропорция за задача 11", "пропорция за задача 12", "пропорция за задача 7", "работа с числа за задача 13",
        "работа с числа за задача 14", "работа с числа за задача 15", "работа с числа за задача 3",
        "работа с числа за задача 5"};
    QCOMPARE(run.data.Wremena(5).rows(), byKind);
    // Opening the window selects nothing in either list.
    QCOMPARE(selectedRow(levels, "Wremena_3"), -1);
    QCOMPARE(selectedRow(levels, "Wremena_5"), -1);

    // After "Допълнително" the lists hold every task.
    told = 0;
    QVERIFY(triggerEntry(t, "mnu_All_zadachi"));
    QCOMPARE(listView(t, "List_Un_1")->model()->rowCount(), 24);
    QVERIFY2(told <= 2, qPrintable(QString::number(told)));
    QVERIFY(triggerMenu(t, {"Ниво/Вид на задачи"}));
    QCOMPARE(run.data.Wremena(3).count(), 24);
    QCOMPARE(run.data.Wremena(5).count(), 24);
}

void TestTasks::levelListClickPresentsTheTask()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    TaskLevelsWindow& levels = run.windows->taskLevelsWindow();
    QVERIFY(triggerMenu(t, {"Ниво/Вид на задачи"}));

    // A list without a selection that gets the keyboard focus (the level list hides under the
    // click and passes the focus on) chooses nothing.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    // The event goes straight to the kind list's view, as when the focus is passed on from a
    // hidden list.
    QApplication::sendEvent(listView(levels, "Wremena_5"), &focusIn);
    QCOMPARE(selectedRow(levels, "Wremena_5"), -1);
    QCOMPARE(t.state().currentTask, std::int16_t(1));
    QVERIFY(run.answers.asked().isEmpty());

    // A row of the kind list first, then one of the level list: only the last stays selected.
    run.answers.answer({true});
    clickListRow(levels, "Wremena_5", 0); // "геометрия за задача 4"
    QCOMPARE(t.state().currentTask, std::int16_t(4));
    QVERIFY(!levels.isVisible());

    QString stateWhileAsked;
    ui::MessageBox::setAnswerer([&](const ui::Message&) {
        // When the question is asked, row 2 of List_Ur(1) already holds 11, the zero-based row of
        // task 12, not the current task 4.
        stateWhileAsked = run.data.List_Ur(1).row(2);
        return true;
    });
    const int row12 = run.data.Wremena(3).rows().indexOf(QStringLiteral("Сложност 1 за задача 12"));
    QCOMPARE(row12, 2);
    QVERIFY(triggerMenu(t, {"Ниво/Вид на задачи"}));
    clickListRow(levels, "Wremena_3", row12);
    ui::MessageBox::setAnswerer(nullptr);

    QCOMPARE(stateWhileAsked, QStringLiteral("11"));
    QCOMPARE(selectedRow(levels, "Wremena_5"), -1);
    QCOMPARE(selectedRow(levels, "Wremena_3"), row12);
    QCOMPARE(selectedRow(t, "List_Un_1"), 11);
    QCOMPARE(t.state().currentTask, std::int16_t(12));
    QCOMPARE(shownText(t, "Text_Un_2"), fixtureCondition(12));
    // Task 12's full allowance is 4100, and choosing from the level list presents it like a click
    // in List_Un_1.
    QCOMPARE(t.state().remainingTime(), 4100.0);
}

void TestTasks::dictionary()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    // The shown terms are in alphabetical order, Latin before Cyrillic, with letter case not
    // separating them.
    const QStringList inTextOrder{
        "abs", "break", "ceil", "continue", "div", "fabs", "floor", "fprintf", "fscanf", "modf", "printf", "scanf",
        "Ада Лъвлейс", "Алън Тюринг", "аритметични операции", "аритметични функции", "Джон Атанасов", "Евклид",
        "коментар", "логически операции", "оператори", "присвояване", "релации между две променливи",
        "тип на променливи", "тригонометрични функции", "циклични процеси", "Чарлз Бабидж", "Ян Амос Коменски"};
    QCOMPARE(run.data.List_Un(0).rows(), inTextOrder);

    const int euclid = inTextOrder.indexOf(QStringLiteral("Евклид"));
    clickListRow(t, "List_Un_0", euclid);
    // Row 1 of List_Ur(1) keeps the clicked row of the shown list, while lastTermIndex is the
    // term's row in glos_All(0) and in Glos.
    QCOMPARE(run.data.List_Ur(1).row(1), lesson::plainInteger(euclid));
    QCOMPARE(t.state().lastTermIndex, std::uint8_t(13));
    QCOMPARE(shownText(t, "Text_Un_1"), run.data.Glos.text(13));
    QVERIFY(shownText(t, "Text_Un_1").startsWith(QStringLiteral("Евклид")));
    QCOMPARE(t.state().pictureSource, lesson::SpiList::Terms);
    QCOMPARE(twipsControl<ui::PictureBox>(t, "Picture_Un_0")->source(), run.data.Grafika_G.picture(4).source);

    // Two equal terms: the later row's definition wins.
    run.data.glos_All(0).setRow(20, QStringLiteral("Евклид"));
    clickListRow(t, "List_Un_0", 0);
    clickListRow(t, "List_Un_0", euclid);
    QCOMPARE(t.state().lastTermIndex, std::uint8_t(20));
    QCOMPARE(shownText(t, "Text_Un_1"), run.data.Glos.text(20));
}

void TestTasks::settingsLookup_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("on");
    // Text starting with a positive whole number turns a switch on. Zero, a negative number, a
    // blank and an empty row leave it off.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("1 and more") << "1 whatever" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("-1") << "-1" << false;
    QTest::newRow("blank") << " " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("7") << "7" << true;
}

void TestTasks::settingsLookup()
{
    QFETCH(QString, row);
    QFETCH(bool, on);
    LessonRun run;
    // The lesson starts without writing a configuration, so every tasks switch from 1 to 40 reads
    // as off.
    run.start();
    TasksWindow& t = run.windows->tasksWindow();
    // Without a configuration every switch of the tasks window is off.
    for (int r = 1; r <= 40; ++r)
        QVERIFY(!run.data.tasksSwitches().on(lesson::Switch(r)));
    // The window reads its own table, `List_Un`(4), not the lesson's.
    run.data.lessonSettings.setRow(int(lesson::Switch::ScrambledTexts), QStringLiteral("1"));
    run.data.List_Un(4).setRow(int(lesson::Switch::ScrambledTexts), row);
    // The text is scrambled with the lead character x, and it comes back as ab only when the
    // switch is on.
    const QString stored = lesson::scrambling::scramble(QStringLiteral("ab"), u'x');
    QCOMPARE(t.Fn_Decrypt(stored) == QStringLiteral("ab"), on);
}

// The stored form worked out by hand: "Пример: 12" in Windows-1251, each byte combined with
// the keys 21, 22, 23, 24, 25, 26, 20, 21, 22, 23 (offset + 1, ... offset, offset + 1, ...),
// reversed, behind the arbitrary lead "x".
void TestTasks::unscrambling()
{
    using namespace lesson::scrambling;
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);

    const QString plain = QStringLiteral("Пример: 12");
    const QString stored = lesson::Windows1251::decode("\x78\x25\x27\x35\x2e\xea\xfc\xf4\xff\xe6\xda");
    QCOMPARE(t.Fn_Decrypt(stored), plain);
    // Any lead character gives the same result, since the lead is not part of the text.
    for (QChar lead : {QChar(u'x'), QChar(u'Я'), QChar(u' ')})
        QCOMPARE(t.Fn_Decrypt(scramble(plain, lead)), plain);
    // A short text after a long one starts its keys anew: 'a' ^ 21 and 'b' ^ 22 are both 't'.
    QCOMPARE(t.Fn_Decrypt(QStringLiteral("qtt")), QStringLiteral("ab"));
    // A lone lead with nothing after it unscrambles to an empty text.
    QCOMPARE(t.Fn_Decrypt(QStringLiteral("q")), QString());

    // With row 31 of List_Un(4) at 0, Fn_Decrypt returns its input unchanged, including scrambled
    // and empty input.
    run.data.List_Un(4).setRow(31, QStringLiteral("0"));
    for (const QString& shown : {stored, QString(), QStringLiteral("plain text")})
        QCOMPARE(t.Fn_Decrypt(shown), shown);
}

void TestTasks::taskTextsWithScramblingOnAndOff_data()
{
    QTest::addColumn<int>("row31");
    QTest::newRow("scrambled") << 1;
    QTest::newRow("plain") << 0;
}

// The lesson's own task 1 reaches the boxes as its author wrote it in content/tasks/01.txt
// (copied here by hand); with row 31 off the stored rows are shown as they are and the hint
// comes from the plain row 0.
void TestTasks::taskTextsWithScramblingOnAndOff()
{
    QFETCH(int, row31);
    const QString condition = QStringLiteral(
        "\r\nЯн Амос Коменски, „учителят на народите“, пише „Светът в картини“ –"
        "\r\nпървия илюстриран учебник за деца. Той смята, че всеки ученик трябва да има свой учебник."
        "\r\nУчилищната библиотека купила a еднакви учебника и платила за тях s евро."
        "\r\nКолко евро ще струват b такива учебника?"
        "\r\nЧислата a (от 1 до 1000) и b (от 0 до 1000) са цели, а s е реално число от 0.01 до 10000."
        "\r\nНапишете програма, която въвежда a, s и b и извежда цената с два знака след точката."
        "\r\nПример: 12 46.20 30"
        "\r\nИзход: 115.50"
        "\r\n");
    const QString hint = QStringLiteral("Намерете първо цената на един учебник, а после я умножете по броя на учебниците.");
    LessonRun run;
    run.writeConfiguration({{31, row31}});
    QVERIFY(triggerMenu(run.start(), {"Задачи/Речник"}));
    TasksWindow& t = run.windows->tasksWindow();
    // The timer is stopped so the clock cannot change the boxes while they are compared.
    control<ui::Timer>(t, "Timer_n")->setEnabled(false);
    QString stored;
    // Rows 2 to 10 of task 1's stored table, each behind a CR LF, make up the box when nothing is
    // unscrambled. That gives nine lines, like the nine CR LF of the expected condition.
    for (int i = 2; i <= 10; ++i)
        stored += QStringLiteral("\r\n") + run.data.Uslowie_L(1).row(i);
    QCOMPARE(shownText(t, "Text_Un_2"), row31 ? condition : stored);
    // The inequality proves that the stored rows differ from the plain text, so the comparison
    // above could not pass with scrambling ignored.
    QVERIFY(shownText(t, "Text_Un_2") != (row31 ? stored : condition));
    t.Show_Hint();
    // The hint follows a blank line at the end of Text_Un_4.
    QVERIFY(shownText(t, "Text_Un_4").endsWith(QStringLiteral("\r\n\r\n") + hint));
}

// The empty answer box tells what goes into it while the student can type there; a box that
// can no longer be typed into says nothing.
void TestTasks::emptyAnswerBoxSaysWhatGoesThere()
{
    LessonRun run;
    TasksWindow& t = presentShortTask(run, 1, 1);
    t.show();
    QPlainTextEdit* answer = control<QPlainTextEdit>(t, "Text_Un_0");
    QVERIFY(answer->toPlainText().isEmpty() && !answer->isReadOnly());
    QCOMPARE(answer->placeholderText(), QStringLiteral("Въведете решението си тук"));
    // Only the answer box carries a placeholder. The other four boxes have none.
    for (const char* other : {"Text_Un_1", "Text_Un_2", "Text_Un_3", "Text_Un_4"})
        QCOMPARE(control<QPlainTextEdit>(t, other)->placeholderText(), QString());
    // Shown where nothing is typed: the empty box is drawn otherwise than one holding a space.
    const QImage empty = answer->viewport()->grab().toImage();
    QTest::keyClicks(answer, QStringLiteral(" "));
    const QImage space = answer->viewport()->grab().toImage();
    QVERIFY(empty != space);
    QTest::keyClick(answer, Qt::Key_Backspace);

    // The task's clock runs out within 100 steps. The read-only answer box then loses its
    // placeholder.
    QVERIFY(stepUntilTimedOut(t, 100) < 100);
    QVERIFY(answer->isReadOnly());
    QCOMPARE(answer->placeholderText(), QString());
}

QTEST_MAIN(TestTasks)
#include "test_tasks.moc"
