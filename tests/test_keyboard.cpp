// A student without a mouse: menu letters, F10 and a lone Alt, Escape on the viewers, the tab
// order of the lesson and tasks windows, and the focus mark.
#include "TasksTestSupport.h"

#include "app/PictureWindow.h"
#include "appearance/AppearanceWindow.h"
#include "tasks/FocusWindow.h"
#include "ui/LessonStyle.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QtTest>

namespace {

// Shows a window and gives it the keyboard, as a click on it would.
void activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
}

// Each menu's letters: the entry's caption and its letter, as Alt + letter chooses it.
QList<std::pair<QString, QChar>> lettersOf(const QList<QAction*>& actions)
{
    QList<std::pair<QString, QChar>> letters;
    for (QAction* action : actions) {
        const QKeySequence key = QKeySequence::mnemonic(action->text());
        letters.append({ui::Window::menuCaption(action), key.isEmpty() ? QChar() : QChar(key[0].key())});
    }
    return letters;
}

QStringList tabOrder(QWidget* first, int steps)
{
    QStringList order;
    first->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < steps; ++i) {
        QWidget* now = QApplication::focusWidget();
        order.append(now ? now->objectName() : QString());
        QTest::keyClick(now, Qt::Key_Tab);
    }
    return order;
}

} // namespace

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setStyle(new ui::LessonStyle); }
    void everyMenuHasItsOwnLetter();
    void letterKeptWhenTheCaptionChanges();
    void altAndLetterChooseTheEntry();
    void menuLetterByItsKeyInEveryLayout_data();
    void menuLetterByItsKeyInEveryLayout();
    void f10AndLoneAltOpenTheMenuBar_data();
    void f10AndLoneAltOpenTheMenuBar();
    void escapeClosesTheViewers();
    void tabFollowsTheScreen();
    void focusMarkAroundTheBox();
};

void TestKeyboard::everyMenuHasItsOwnLetter()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& lesson = run.start();
    TasksWindow& tasks = run.windows->tasksWindow();
    AppearanceWindow& appearance = run.windows->appearanceWindow();
    using Letters = QList<std::pair<QString, QChar>>;
    const QList<std::pair<QList<QAction*>, Letters>> menus = {
        {lesson.menuBar()->actions(),
         {{"Изход", u'И'},
          {"Фокус", u'Ф'},
          {"Цвят/шрифт", u'Ц'},
          {"Задачи/Речник", u'З'},
          {"Информация за урока", u'Н'},
          {"Автори", u'А'}}},
        {control<QMenu>(lesson, "mnu_Sydyrv_plan")->actions(),
         {{"Допълнителен материал", u'Д'},
          {"Използвана литература & Internet site", u'И'},
          {"Държавни образователни изисквания", u'О'},
          {"Продължителност на урока", u'П'},
          {"Цел на урока", u'Ц'},
          {"Междупредметни връзки", u'М'},
          {"Вътрешно предметни връзки", u'В'},
          {"Необходими пособия", u'Н'},
          {"Ход на урока", u'Х'}}},
        {control<QMenu>(lesson, "awtor0")->actions(),
         {{"Спонсор", u'С'}, {"Автор на урока", u'А'}, {"За програмата", u'З'}}},
        {tasks.menuBar()->actions(),
         {{"Връщане към урока", u'В'}, {"Ниво/Вид на задачи", u'Н'}, {"Фокус", u'Ф'}, {"+ 9 задачи", u'И'}, {"Запис", u'З'}}},
        {control<QMenu>(tasks, "zap_resheshenie")->actions(),
         {{"Запис условие+решение", u'У'}, {"Запис само решение", u'С'}, {"Решение на автора", u'Р'}}},
        {appearance.menuBar()->actions(), {{"Запис", u'З'}, {"Отказ", u'О'}}},
    };
    for (const auto& [actions, expected] : menus) {
        QCOMPARE(lettersOf(actions), expected);
        // A screen reader says the caption as it is written.
        for (QAction* action : actions) {
            QWidget* owner = action->associatedObjects().isEmpty()
                                 ? nullptr
                                 : qobject_cast<QWidget*>(action->associatedObjects().first());
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(owner);
            QVERIFY(menu);
            QAccessibleInterface* entry = menu->child(int(owner->actions().indexOf(action)));
            QVERIFY(entry);
            QCOMPARE(entry->text(QAccessible::Name), ui::Window::menuCaption(action));
        }
    }
}

void TestKeyboard::letterKeptWhenTheCaptionChanges()
{
    LessonRun run;
    run.writeConfiguration({});
    TasksWindow& t = openTasks(run);
    QCOMPARE(control<QAction>(t, "mnu_All_zadachi")->text(), QStringLiteral("+ 9 задач&и"));
    QVERIFY(triggerEntry(t, "mnu_All_zadachi"));
    QCOMPARE(control<QAction>(t, "mnu_All_zadachi")->text(), QStringLiteral("+0 задач&и"));
    ui::Window::setMenuCaption(control<QAction>(t, "mnu_All_zadachi"), QStringLiteral("A & B"));
    QCOMPARE(control<QAction>(t, "mnu_All_zadachi")->text(), QStringLiteral("A && B"));
    QCOMPARE(ui::Window::menuCaption(control<QAction>(t, "mnu_All_zadachi")), QStringLiteral("A & B"));
}

void TestKeyboard::altAndLetterChooseTheEntry()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& lesson = run.start();
    activate(lesson);
    run.answers.clear();
    QTest::sendKeyEvent(QTest::Click, &lesson, Qt::Key(u'И'), QStringLiteral("и"), Qt::AltModifier);
    QCOMPARE(run.answers.asked().size(), 1);
    QCOMPARE(run.answers.asked().first().text, QStringLiteral("Желаете ли изход от урока?"));
    QVERIFY(!run.ended);
}

void TestKeyboard::menuLetterByItsKeyInEveryLayout_data()
{
    QTest::addColumn<QString>("window");   // "tasks": typing in the answer box; "lesson": in the content box
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");     // what the key types in the layout that is on
    QTest::addColumn<int>("chord");
    QTest::addColumn<QString>("inMenu");   // a key then pressed in the menu opened; empty: none
    QTest::addColumn<QString>("outcome");
    const int kAlt = Qt::AltModifier;
    const int kAltShift = Qt::AltModifier | Qt::ShiftModifier;
    const int kAltGr = Qt::ControlModifier | Qt::AltModifier;

    // Запис (З): Z in the phonetic layouts, P in BDS.
    QTest::newRow("Cyrillic: Alt+З") << "tasks" << int(u'З') << "з" << kAlt << "" << "menu Запис";
    QTest::newRow("phonetic: Alt+Z") << "tasks" << int(Qt::Key_Z) << "z" << kAlt << "" << "menu Запис";
    QTest::newRow("BDS: Alt+P") << "tasks" << int(Qt::Key_P) << "p" << kAlt << "" << "menu Запис";
    QTest::newRow("capital: Alt+Shift+Z") << "tasks" << int(Qt::Key_Z) << "Z" << kAltShift << "" << "menu Запис";
    // Връщане към урока (В): W in the traditional phonetic layout, V in the new, L in BDS.
    QTest::newRow("traditional phonetic: Alt+W") << "tasks" << int(Qt::Key_W) << "w" << kAlt << "" << "back in the lesson";
    QTest::newRow("new phonetic: Alt+V") << "tasks" << int(Qt::Key_V) << "v" << kAlt << "" << "back in the lesson";
    QTest::newRow("BDS: Alt+L") << "tasks" << int(Qt::Key_L) << "l" << kAlt << "" << "back in the lesson";
    // No menu letter at Q in any of them: nothing happens, and nothing is typed.
    QTest::newRow("no letter: Alt+Q") << "tasks" << int(Qt::Key_Q) << "q" << kAlt << "" << "nothing";
    QTest::newRow("no letter: Alt+Ю") << "tasks" << int(u'Ю') << "ю" << kAlt << "" << "nothing";
    // In the open menu, the entry's letter (С) by its key, without Alt.
    QTest::newRow("phonetic: Alt+Z, S") << "tasks" << int(Qt::Key_Z) << "z" << kAlt << "s" << "saved";
    QTest::newRow("BDS: Alt+P, I") << "tasks" << int(Qt::Key_P) << "p" << kAlt << "i" << "saved";
    QTest::newRow("Cyrillic: Alt+З, С") << "tasks" << int(u'З') << "з" << kAlt << "с" << "saved";
    // AltGr comes as Control and Alt on Windows: it types its character and opens no menu.
    QTest::newRow("AltGr: Ctrl+Alt+Q") << "tasks" << int(Qt::Key_Q) << "@" << kAltGr << "" << "typed";
    QTest::newRow("AltGr: Ctrl+Alt+Z") << "tasks" << int(Qt::Key_Z) << "<" << kAltGr << "" << "typed";
    // Изход (И): I in the phonetic layouts, R in BDS.
    QTest::newRow("lesson, phonetic: Alt+I") << "lesson" << int(Qt::Key_I) << "i" << kAlt << "" << "exit question";
    QTest::newRow("lesson, BDS: Alt+R") << "lesson" << int(Qt::Key_R) << "r" << kAlt << "" << "exit question";
}

// Alt and a letter never types into a box, and the key of a menu letter opens its menu in
// the layouts a student uses, the Latin one included.
void TestKeyboard::menuLetterByItsKeyInEveryLayout()
{
    QFETCH(QString, window);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, chord);
    QFETCH(QString, inMenu);
    QFETCH(QString, outcome);
    LessonRun run;
    run.writeConfiguration({{25, 0}});
    TasksWindow& tasks = openTasks(run);
    LessonWindow& lesson = run.windows->lessonWindow();
    if (window == u"lesson")
        QVERIFY(triggerMenu(tasks, {"Връщане към урока"}));
    ui::Window& shown = window == u"lesson" ? static_cast<ui::Window&>(lesson) : tasks;
    activate(shown);
    const QString box = window == u"lesson" ? QStringLiteral("Text_U_1") : QStringLiteral("Text_Un_0");
    QPlainTextEdit* edit = twipsControl<ui::TextBox>(shown, box)->edit();
    edit->setFocus();
    if (window == u"tasks") {
        QTest::keyClicks(edit, QStringLiteral("cout"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("cout"));
    }
    const QString typed = edit->toPlainText();
    run.answers.clear();

    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(key), text, Qt::KeyboardModifiers(chord));
    QMenu* save = control<QMenu>(tasks, "zap_resheshenie");
    if (!inMenu.isEmpty()) {
        QVERIFY(save->isVisible());
        QTest::sendKeyEvent(QTest::Click, save, Qt::Key(inMenu.toUpper().at(0).unicode()), inMenu, Qt::NoModifier);
    }

    QCOMPARE(edit->toPlainText(), outcome == u"typed" ? typed + text : typed);
    QCOMPARE(save->isVisible(), outcome == u"menu Запис");
    QCOMPARE(tasks.isVisible(), outcome != u"back in the lesson" && window == u"tasks");
    QCOMPARE(QFile::exists(run.path(QStringLiteral("LINPROG_01.TXT"))), outcome == u"saved");
    QCOMPARE(run.answers.asked().size(), outcome == u"exit question" ? 1 : 0);
    if (outcome == u"saved")
        QCOMPARE(run.fileBytes(QStringLiteral("LINPROG_01.TXT")), QByteArray("cout"));
    save->hide();
}

void TestKeyboard::f10AndLoneAltOpenTheMenuBar_data()
{
    QTest::addColumn<bool>("f10");
    QTest::newRow("F10") << true;
    QTest::newRow("Alt") << false;
}

void TestKeyboard::f10AndLoneAltOpenTheMenuBar()
{
    QFETCH(bool, f10);
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& lesson = run.start();
    activate(lesson);
    twipsControl<ui::ListBox>(lesson, "List_Ur_0")->widget()->setFocus();
    QMenuBar* bar = lesson.menuBar();
    const QRect exitEntry = bar->actionGeometry(control<QAction>(lesson, "mnu_Izhod"));
    const QImage unlit = bar->grab(exitEntry).toImage();
    if (f10) {
        QTest::keyClick(twipsControl<ui::ListBox>(lesson, "List_Ur_0")->widget(), Qt::Key_F10);
    } else {
        QTest::keyPress(twipsControl<ui::ListBox>(lesson, "List_Ur_0")->widget(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(twipsControl<ui::ListBox>(lesson, "List_Ur_0")->widget(), Qt::Key_Alt, Qt::NoModifier);
    }
    QCOMPARE(bar->activeAction(), control<QAction>(lesson, "mnu_Izhod"));
    QVERIFY(bar->hasFocus());
    // The entry reached shows, though no menu is open.
    QVERIFY(bar->grab(exitEntry).toImage() != unlit);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(bar->activeAction(), control<QAction>(lesson, "mnu_Fokus"));
    // Escape gives the keyboard back to the plan list.
    QTest::keyClick(bar, Qt::Key_Escape);
    QCOMPARE(bar->activeAction(), nullptr);
    QCOMPARE(QApplication::focusWidget(), twipsControl<ui::ListBox>(lesson, "List_Ur_0")->widget());
}

void TestKeyboard::escapeClosesTheViewers()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& lesson = run.start();
    QVERIFY(triggerMenu(lesson, {"Автори", "Спонсор"}));
    QVERIFY(triggerMenu(lesson, {"Фокус"}));
    QVERIFY(run.windows->isFocusWindowLoaded());
    FocusWindow& focus = run.windows->focusWindow();
    activate(focus);
    QTest::keyClick(twipsControl<ui::TextBox>(focus, "Obsho_Pole")->widget(), Qt::Key_Escape);
    QVERIFY(!focus.isVisible());
    QVERIFY(!run.windows->isFocusWindowLoaded());

    PictureWindow& viewer = run.windows->pictureWindow();
    viewer.showPicture(run.data.Grafika_W.picture(2), 3000, 3000, 100, 100);
    activate(viewer);
    QTest::keyClick(&viewer, Qt::Key_Escape);
    QVERIFY(!viewer.isVisible());
}

// Row by row from the top left, whatever order the controls were made in.
void TestKeyboard::tabFollowsTheScreen()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& lesson = run.start();
    activate(lesson);
    QCOMPARE(tabOrder(twipsControl<ui::TextBox>(lesson, "Text_U_0")->widget(), 4),
             QStringList({"Text_U_0", "List_Ur_0", "Text_U_1", "Text_U_0"}));

    QVERIFY(triggerMenu(lesson, {"Задачи/Речник"}));
    TasksWindow& tasks = run.windows->tasksWindow();
    control<ui::Timer>(tasks, "Timer_n")->setEnabled(false);
    activate(tasks);
    QCOMPARE(tabOrder(twipsControl<ui::ListBox>(tasks, "List_Un_0")->widget(), 8),
             QStringList({"List_Un_0", "Text_Un_1", "List_Un_1", "Text_Un_2", "Text_Un_4", "Text_Un_3", "Text_Un_0",
                          "List_Un_0"}));
}

// The box with the keyboard is framed in its text colour; the others are not.
void TestKeyboard::focusMarkAroundTheBox()
{
    LessonRun run;
    run.writeConfiguration({});
    LessonWindow& lesson = run.start();
    activate(lesson);
    QWidget* plan = twipsControl<ui::ListBox>(lesson, "List_Ur_0")->widget();
    QWidget* topic = twipsControl<ui::TextBox>(lesson, "Text_U_0")->widget();
    const QColor planText = plan->palette().color(QPalette::Text);
    const QColor topicText = topic->palette().color(QPalette::Text);
    auto edgeColour = [](QWidget* box) { return box->grab().toImage().pixelColor(1, box->height() / 2); };

    plan->setFocus();
    QCOMPARE(edgeColour(plan), planText);
    QVERIFY(edgeColour(topic) != topicText);
    topic->setFocus();
    QVERIFY(edgeColour(plan) != planText);
    QCOMPARE(edgeColour(topic), topicText);
}

QTEST_MAIN(TestKeyboard)
#include "test_keyboard.moc"
