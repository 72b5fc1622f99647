// Choosing terms and tasks in the tasks window: the two questions, "Допълнително", the
// task-level lists, the dictionary and the unscrambling of the task texts.
#include "TasksTestSupport.h"

#include "lesson/CodePage.h"
#include "lesson/Scrambler.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QtTest>

#include <algorithm>

namespace {

const QString kChangeQuestion = QStringLiteral("Да премина ли към друга задача?");
const QString kDifficultyQuestion = QStringLiteral("Задачата е с повишена трудност! \r\nСмятате ли, че ще се справите?");

QStringList texts(const QList<ui::Message>& asked)
{
    QStringList out;
    for (const ui::Message& m : asked)
        out.append(m.text);
    return out;
}

} // namespace

class TestTasks : public QObject {
    Q_OBJECT

private slots:
    void questionsAreYesNoWithNoDefault();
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
    run.answers.answer({true, false});
    QCOMPARE(t.Greska_Otgowor2(2), QStringLiteral("Yes"));
    QCOMPARE(t.Greska_Otgowor2(3), QStringLiteral("No"));
    QCOMPARE(texts(run.answers.asked()), (QStringList{kChangeQuestion, kDifficultyQuestion}));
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
    t.List_Un1->setSelectedIndex(2);
    QCOMPARE(t.remainingTime(), 3200.0);
    t.Text_Un[0]->setText(QStringLiteral("a = 1;"));
    for (int i = 0; i < 7; ++i)
        t.Timer_n_Timer();
    run.answers.clear();

    clickListRow(*t.List_Un1, 2);
    QVERIFY(run.answers.asked().isEmpty());
    QCOMPARE(t.remainingTime(), 3199.3);
    QCOMPARE(t.Chasownik_Label0->caption(), QStringLiteral("3199"));
    QCOMPARE(t.Text_Un[0]->text(), QStringLiteral("a = 1;"));
    QCOMPARE(t.Text_Un[2]->text(), authoredCondition(3));

    t.mnu_IzhodN_Click();
    run.windows->lessonWindow().mnu_Wyprosi_Click();
    t.Timer_n.setEnabled(false);
    QCOMPARE(t.remainingTime(), 3199.3);
    clickListRow(*t.List_Un1, 2);
    QVERIFY(run.answers.asked().isEmpty());
    QCOMPARE(t.remainingTime(), 3200.0);
    QCOMPARE(t.Chasownik_Label0->caption(), QString());
    QCOMPARE(t.Text_Un[0]->text(), QStringLiteral("a = 1;"));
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
    if (current == 1)
        t.List_Un1->setSelectedIndex(1);
    t.List_Un1->setSelectedIndex(current - 1);
    t.Text_Un[0]->setText(QStringLiteral("моят отговор"));
    for (int i = 0; i < 5; ++i)
        t.Timer_n_Timer();
    const double left = t.remainingTime();
    run.answers.clear();
    t.Timer_n.setEnabled(true);

    bool timerRanDuringQuestion = true;
    ui::MessageBox::setAnswerer([&](const ui::Message&) {
        timerRanDuringQuestion = t.Timer_n.isEnabled();
        return false;
    });
    t.List_Un1->setSelectedIndex(current == 1 ? 3 : 0);
    ui::MessageBox::setAnswerer(nullptr);

    QVERIFY(!timerRanDuringQuestion);
    QVERIFY(t.Timer_n.isEnabled());
    t.Timer_n.setEnabled(false);
    QCOMPARE(t.List_Un1->selectedIndex(), current - 1);
    QCOMPARE(t.currentTask, std::int16_t(current));
    QCOMPARE(run.data.List_Ur(1).row(2), lesson::plainInteger(current));
    QCOMPARE(t.Text_Un[0]->text(), QStringLiteral("моят отговор"));
    QCOMPARE(t.Text_Un[2]->text(), authoredCondition(current));
    QCOMPARE(t.remainingTime(), left);
}

void TestTasks::difficultyQuestion_data()
{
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
    run.writeConfiguration({{25, row25}});
    TasksWindow& t = openTasks(run);
    t.Text_Un[0]->setText(QStringLiteral("първа"));
    run.answers.answer({true, false});
    t.List_Un1->setSelectedIndex(task - 1);
    QStringList expected{kChangeQuestion};
    if (asked)
        expected.append(kDifficultyQuestion);
    QCOMPARE(texts(run.answers.asked()), expected);
    const int shown = asked ? 1 : task;
    QCOMPARE(t.currentTask, std::int16_t(shown));
    QCOMPARE(t.List_Un1->selectedIndex(), shown - 1);
    QCOMPARE(t.Text_Un[2]->text(), authoredCondition(shown));
    QCOMPARE(t.Text_Un[0]->text(), asked ? QStringLiteral("първа") : QStringLiteral(" "));
}

void TestTasks::allTasks()
{
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& t = openTasks(run);
    QCOMPARE(t.List_Un1->count(), 15);
    QCOMPARE(ui::Window::menuCaption(t.mnu_All_zadachi), QStringLiteral("+ 9 задачи"));
    run.answers.answer({true});
    t.List_Un1->setSelectedIndex(6);
    t.Text_Un[0]->setText(QStringLiteral("седма"));
    for (int i = 0; i < 3; ++i)
        t.Timer_n_Timer();
    const double left = t.remainingTime();

    t.mnu_All_zadachi->trigger();
    QCOMPARE(t.List_Un1->count(), 24);
    QCOMPARE(t.List_Un1->row(23), QStringLiteral("24"));
    QCOMPARE(t.List_Un1->selectedIndex(), 6);
    QCOMPARE(t.currentTask, std::int16_t(7));
    QCOMPARE(t.Text_Un[0]->text(), QStringLiteral("седма"));
    QCOMPARE(t.remainingTime(), left);
    QVERIFY(!t.mnu_All_zadachi->isEnabled());
    QCOMPARE(ui::Window::menuCaption(t.mnu_All_zadachi), QStringLiteral("+0 задачи"));
    QCOMPARE(run.answers.asked().size(), 1);
}

// The lesson's tables end at task 39 and the task texts at 35: a task past them is empty.
void TestTasks::taskBeyondTheLessonData()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    for (int n = 16; n <= 120; ++n)
        run.data.List_Un(1).append(lesson::plainInteger(n));
    run.answers.answer({true});
    t.List_Un1->setSelectedIndex(119);
    QCOMPARE(t.currentTask, std::int16_t(120));
    QCOMPARE(t.Text_Un[2]->text(), QString());
    QCOMPARE(t.Text_Un[0]->text(), QString());
    QCOMPARE(t.remainingTime(), 0.0);
    t.Timer_n_Timer();
    QVERIFY(t.Text_Un[0]->isReadOnly());
    QCOMPARE(t.Text_Un[3]->text(), QString());
    QCOMPARE(t.Picture_Un0->source(), run.data.Grafika_W.picture(1).source);
    t.mnu_ZapReshen_Click(1);
    QCOMPARE(run.fileBytes(QStringLiteral("LINPROG_20.TXT")),
             cp1251(QStringLiteral("Условие на задачата:\r\nПредставено решение:\r\n")));
}

// Filling a list tells the view one row per table row, not a rebuild per appended row; the
// largest task list a configuration may offer starts the lesson like any other.
void TestTasks::largestTaskListFillsInOnePass()
{
    {
        LessonRun run;
        run.writeConfiguration({});
        TasksWindow& t = openTasks(run);
        QListView* view = t.List_Un1->listView();
        int widgetRows = 0;
        connect(view->model(), &QAbstractItemModel::rowsInserted, view,
                [&widgetRows](const QModelIndex&, int first, int last) { widgetRows += last - first + 1; });
        lesson::TextList& rows = run.data.List_Un(1);
        rows.clear();
        const int n = 2000;
        for (int i = 1; i <= n; ++i)
            rows.append(lesson::plainInteger(i));
        QCOMPARE(view->model()->rowCount(), n);
        QCOMPARE(view->model()->index(n - 1, 0).data().toString(), lesson::plainInteger(n));
        QVERIFY2(widgetRows <= 2 * n, qPrintable(QStringLiteral("%1 widget rows made for %2").arg(widgetRows).arg(n)));
    }

    LessonRun run;
    lesson::ConfigDescription d = LessonRun::standardConfiguration();
    d.tasksOffered = lesson::lcf::kMaxTasksOffered;
    run.writeConfiguration(d);
    TasksWindow& t = openTasks(run);
    QVERIFY(run.answers.asked().isEmpty());
    QCoreApplication::processEvents();
    QListView* view = t.List_Un1->listView();
    QCOMPARE(view->model()->rowCount(), 32767);
    QCOMPARE(view->model()->index(23, 0).data().toString(), QStringLiteral("24"));
    QCOMPARE(view->model()->index(32766, 0).data().toString(), QString());
    QCOMPARE(view->currentIndex().row(), 0);
    QCOMPARE(t.currentTask, std::int16_t(1));
    QCOMPARE(ui::Window::menuCaption(t.mnu_All_zadachi), QStringLiteral("Допълнително"));
}

void TestTasks::levelLists()
{
    LessonRun run;
    lesson::ConfigDescription d = LessonRun::standardConfiguration();
    d.difficulty[10 - 1] = 1;
    run.writeConfiguration(d);
    TasksWindow& t = openTasks(run);
    TaskLevelsWindow& levels = run.windows->taskLevelsWindow();
    QVERIFY(!levels.isVisible());
    t.mnu_Tip_Wid->trigger();
    QVERIFY(levels.isVisible());

    QStringList byLevel;
    for (int n : {1, 10, 11, 12, 15, 2, 3, 4, 8})
        byLevel.append(QStringLiteral("Сложност 1 за задача %1").arg(n));
    for (int n : {13, 14, 5, 6, 7, 9})
        byLevel.append(QStringLiteral("Сложност 2 за задача %1").arg(n));
    QCOMPARE(run.data.Wremena(3).rows(), byLevel);
    const QStringList byKind{
        "геометрия за задача 2", "геометрия за задача 4", "геометрия за задача 6", "геометрия за задача 9",
        "комплексни числа за задача 10", "пропорция - разтвори за задача 8", "пропорция за задача 1",
        "пропорция за задача 11", "пропорция за задача 12", "пропорция за задача 7", "работа с числа за задача 13",
        "работа с числа за задача 14", "работа с числа за задача 15", "работа с числа за задача 3",
        "работа с числа за задача 5"};
    QCOMPARE(run.data.Wremena(5).rows(), byKind);
    QCOMPARE(levels.Wremena3->selectedIndex(), -1);
    QCOMPARE(levels.Wremena5->selectedIndex(), -1);

    // After "Допълнително" the lists hold every task.
    t.mnu_All_zadachi_Click();
    t.mnu_Tip_Wid_Click();
    QCOMPARE(run.data.Wremena(3).count(), 24);
    QCOMPARE(run.data.Wremena(5).count(), 24);
}

void TestTasks::levelListClickPresentsTheTask()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    TaskLevelsWindow& levels = run.windows->taskLevelsWindow();
    t.mnu_Tip_Wid_Click();

    // A list without a selection that gets the keyboard focus (the level list hides under the
    // click and passes the focus on) chooses nothing.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(levels.Wremena5->listView(), &focusIn);
    QCOMPARE(levels.Wremena5->selectedIndex(), -1);
    QCOMPARE(t.currentTask, std::int16_t(1));
    QVERIFY(run.answers.asked().isEmpty());

    // A row of the kind list first, then one of the level list: only the last stays selected.
    run.answers.answer({true});
    levels.Wremena5->setSelectedIndex(0); // "геометрия за задача 2"
    QCOMPARE(t.currentTask, std::int16_t(2));
    QVERIFY(!levels.isVisible());

    QString stateWhileAsked;
    ui::MessageBox::setAnswerer([&](const ui::Message&) {
        stateWhileAsked = run.data.List_Ur(1).row(2);
        return true;
    });
    const int row12 = run.data.Wremena(3).rows().indexOf(QStringLiteral("Сложност 1 за задача 12"));
    QCOMPARE(row12, 2);
    levels.Wremena3->setSelectedIndex(row12);
    ui::MessageBox::setAnswerer(nullptr);

    QCOMPARE(stateWhileAsked, QStringLiteral("11"));
    QCOMPARE(levels.Wremena5->selectedIndex(), -1);
    QCOMPARE(levels.Wremena3->selectedIndex(), row12);
    QCOMPARE(t.List_Un1->selectedIndex(), 11);
    QCOMPARE(t.currentTask, std::int16_t(12));
    QCOMPARE(t.Text_Un[2]->text(), authoredCondition(12));
    QCOMPARE(t.remainingTime(), 4100.0);
}

void TestTasks::dictionary()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    const QStringList inTextOrder{
        "abs", "break", "ceil", "continue", "div", "fabs", "floor", "fprintf", "fscanf", "modf", "printf", "scanf",
        "Ада Лъвлейс", "Алън Тюринг", "аритметични операции", "аритметични функции", "Джон Атанасов", "Евклид",
        "коментар", "логически операции", "оператори", "присвояване", "релации между две променливи",
        "тип на променливи", "тригонометрични функции", "циклични процеси", "Чарлз Бабидж", "Ян Амос Коменски"};
    QCOMPARE(run.data.List_Un(0).rows(), inTextOrder);

    const int euclid = inTextOrder.indexOf(QStringLiteral("Евклид"));
    t.List_Un0->setSelectedIndex(euclid);
    QCOMPARE(run.data.List_Ur(1).row(1), lesson::plainInteger(euclid));
    QCOMPARE(t.lastTermIndex, std::uint8_t(13));
    QCOMPARE(t.Text_Un[1]->text(), run.data.Glos.text(13));
    QVERIFY(t.Text_Un[1]->text().startsWith(QStringLiteral("Евклид")));
    QCOMPARE(t.pictureSource, lesson::SpiList::Terms);
    QCOMPARE(t.Picture_Un0->source(), run.data.Grafika_G.picture(4).source);

    // Two equal terms: the later row's definition wins.
    run.data.glos_All(0).setRow(20, QStringLiteral("Евклид"));
    t.List_Un0->setSelectedIndex(0);
    t.List_Un0->setSelectedIndex(euclid);
    QCOMPARE(t.lastTermIndex, std::uint8_t(20));
    QCOMPARE(t.Text_Un[1]->text(), run.data.Glos.text(20));
}

void TestTasks::settingsLookup_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<double>("value");
    QTest::newRow("1") << "1" << 1.0;
    QTest::newRow("1 and more") << "1 whatever" << 1.0;
    QTest::newRow("0") << "0" << 0.0;
    QTest::newRow("-1") << "-1" << 0.0;
    QTest::newRow("blank") << " " << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("7") << "7" << 7.0;
}

void TestTasks::settingsLookup()
{
    QFETCH(QString, row);
    QFETCH(double, value);
    LessonRun run;
    run.start();
    TasksWindow& t = run.windows->tasksWindow();
    // Without a configuration every switch of the tasks window is off.
    for (int r = 1; r <= 40; ++r)
        QCOMPARE(t.Lookup_Setting(lesson::Switch(r)), 0.0);
    run.data.List_Un(4).setRow(lesson::Switch::ScrambledTexts, row);
    QCOMPARE(t.Lookup_Setting(lesson::Switch::ScrambledTexts), value);
}

// The key runs offset + 1, ..., offset + cycle - 1, offset, offset + 1, ... from the first
// character of every text anew.
void TestTasks::unscrambling()
{
    using namespace lesson::scrambling;
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);

    const QString plain = QStringLiteral("Пример: 12 5 — cout << x;");
    QString combined;
    for (int i = 0; i < plain.size(); ++i) {
        const int key = kOffset + (i + 1) % kCycle;
        combined.append(lesson::Windows1251::character(
            static_cast<unsigned char>(lesson::Windows1251::code(plain.at(i)) ^ key)));
    }
    std::reverse(combined.begin(), combined.end());
    for (QChar lead : {QChar(u'x'), QChar(u'Я'), QChar(u' ')}) {
        QCOMPARE(t.Fn_Decrypt(lead + combined), plain);
        QCOMPARE(t.Fn_Decrypt(scramble(plain, lead)), plain);
    }
    // A short text after a long one starts its keys anew.
    QCOMPARE(t.Fn_Decrypt(scramble(QStringLiteral("ab"), u'q')), QStringLiteral("ab"));
    QCOMPARE(t.Fn_Decrypt(QStringLiteral("q")), QString());

    run.data.List_Un(4).setRow(31, QStringLiteral("0"));
    for (const QString& stored : {QChar(u'x') + combined, QString(), QStringLiteral("plain text")})
        QCOMPARE(t.Fn_Decrypt(stored), stored);
}

void TestTasks::taskTextsWithScramblingOnAndOff_data()
{
    QTest::addColumn<int>("row31");
    QTest::newRow("scrambled") << 1;
    QTest::newRow("plain") << 0;
}

// With row 31 off the stored rows are shown as they are and the hint comes from row 0.
void TestTasks::taskTextsWithScramblingOnAndOff()
{
    QFETCH(int, row31);
    LessonRun run;
    run.writeConfiguration({{31, row31}});
    TasksWindow& t = openTasks(run);
    QString stored;
    for (int i = 2; i <= 10; ++i)
        stored += QStringLiteral("\r\n") + run.data.Uslowie_L(1).row(i);
    QCOMPARE(t.Text_Un[2]->text(), row31 ? authoredCondition(1) : stored);
    QVERIFY(t.Text_Un[2]->text() != (row31 ? stored : authoredCondition(1)));
    t.Show_Hint();
    QVERIFY(t.Text_Un[4]->text().endsWith(QStringLiteral("\r\n\r\n") + authoredTask(1).hint));
}

QTEST_MAIN(TestTasks)
#include "test_tasks.moc"
