/*
 * Helpers that let tests drive the lesson program as a student would and read back what it shows.
 * ScriptedAnswers replaces the program's message boxes with a recorder that returns scripted Yes
 * or No answers. LessonRun gives each test its own working folder, configuration file and windows,
 * and records the program's end instead of exiting. The free functions find controls by object
 * name and flush queued updates before reading lists. Where a control or menu entry is not there
 * or not on the screen, they stop the test program.
 */
#include "FileBytes.h"
#include "TestSupport.h"

#include "app/LessonWindow.h"
#include "lesson/CodePage.h"
#include "lesson/ContentLoader.h"
#include "ui/Window.h"

#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

ScriptedAnswers::ScriptedAnswers()
{
    // The question is recorded before whileOpen runs, so that callback already sees it in asked();
    // once the scripted answers run out, each further question gets false.
    ui::MessageBox::setAnswerer([this](const ui::Message& message) {
        m_asked.append(message);
        if (whileOpen)
            whileOpen();
        return m_answers.isEmpty() ? false : m_answers.takeFirst();
    });
}

// Clearing the answerer leaves no callback that still uses this object after it is gone.
ScriptedAnswers::~ScriptedAnswers() { ui::MessageBox::setAnswerer(nullptr); }

// m_previousDir is read before the body changes the directory, and m_dir, declared earlier,
// already exists; files the program writes by relative name, such as LINPROG.LCF, land in the
// temporary folder.
LessonRun::LessonRun() : m_previousDir(QDir::currentPath())
{
    QDir::setCurrent(m_dir.path());
}

LessonRun::~LessonRun()
{
    // The windows are destroyed first, while the run's folder is still current; the temporary
    // folder is removed only after the body, once the old directory is current again.
    windows.reset();
    QDir::setCurrent(m_previousDir);
}

lesson::ConfigDescription LessonRun::standardConfiguration()
{
    lesson::ConfigDescription d;
    d.identifier = QStringLiteral("LINPROG");
    d.version = 96;
    d.edition = 20091028;
    d.tasksKept = 24;
    d.tasksOffered = 15;
    // Difficulties of the first 24 tasks; any value index from 24 on gets 1.
    const int difficulty[24] = {1, 1, 1, 1, 2, 2, 2, 1, 2, 3, 1, 1, 2, 2, 1, 1, 1, 2, 1, 1, 1, 2, 2, 1};
    for (int i = 0; i < lesson::lcf::kValueCount; ++i) {
        d.switches[i] = 1;
        d.difficulty[i] = std::int16_t(i < 24 ? difficulty[i] : 1);
        // For example, index 0 gets hint time 5 and allowance 20, index 1 gets 86 and 3100, index
        // 10 gets 95 and 4000.
        d.hintTime[i] = std::int16_t(i == 0 ? 5 : 85 + i);
        d.allowance[i] = std::int16_t(i == 0 ? 20 : 3000 + 100 * i);
        d.viewingFactor[i] = 10;
    }
    return d;
}

void LessonRun::writeConfiguration(const lesson::ConfigDescription& description)
{
    QFile file(path(QStringLiteral("LINPROG.LCF")));
    if (file.open(QIODevice::WriteOnly))
        file.write(lesson::encodeConfiguration(description));
}

void LessonRun::writeConfiguration(std::initializer_list<std::pair<int, int>> switches)
{
    lesson::ConfigDescription d = standardConfiguration();
    // Rows are counted from 1: {{25, 0}} sets switches[24] to 0, and every other switch stays 1.
    for (const auto& [row, value] : switches)
        d.switches[row - 1] = std::int16_t(value);
    writeConfiguration(d);
}

void LessonRun::loadContent()
{
    // The flag makes a later start() skip loading, so changes a test made to the tables after
    // calling this survive.
    if (!m_contentLoaded)
        lesson::loadContent(data);
    m_contentLoaded = true;
}

LessonWindow& LessonRun::start()
{
    loadContent();
    // A new Windows is made on each call, destroying any earlier one.
    windows = std::make_unique<Windows>(data);
    // The program's end only sets these two fields, so a test can check ended and exitStatus after
    // choosing Exit.
    windows->onEnd = [this](int status) {
        ended = true;
        exitStatus = status;
    };
    LessonWindow& lesson = windows->start();
    lesson.show(); // as the program does, in the size the test environment gives
    return lesson;
}

// The leading :: calls the free function from FileBytes.h, not this member.
QByteArray LessonRun::fileBytes(const QString& fileName) const { return ::fileBytes(path(fileName)); }

QAbstractItemView* listView(QWidget& window, const QString& objectName)
{
    QAbstractItemView* view = control<QAbstractItemView>(window, objectName);
    if (!view)
        qFatal("no list %s", qPrintable(objectName));
    return view;
}

QString shownText(QWidget& window, const QString& objectName)
{
    const QPlainTextEdit* box = control<QPlainTextEdit>(window, objectName);
    if (!box)
        qFatal("no text box %s", qPrintable(objectName));
    // QPlainTextEdit separates lines with LF; turning each into CR LF lets the text be compared
    // with the program's files.
    return box->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

QStringList shownRows(QWidget& window, const QString& objectName) { return shownRows(listView(window, objectName)); }

QStringList shownRows(QAbstractItemView* view)
{
    // Delivers calls already queued for the view, so rows waiting for the screen are in the model
    // before it is read; only column 0 is read.
    QCoreApplication::sendPostedEvents(view, QEvent::MetaCall); // rows queued for the screen
    const QAbstractItemModel* model = view->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r)
        rows.append(model->index(r, 0).data().toString());
    return rows;
}

int selectedRow(QWidget& window, const QString& objectName)
{
    QAbstractItemView* view = listView(window, objectName);
    QCoreApplication::sendPostedEvents(view, QEvent::MetaCall); // rows queued for the screen
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

namespace {

QAction* findEntry(const QList<QAction*>& entries, const QString& caption)
{
    for (QAction* entry : entries)
        if (!entry->isSeparator() && ui::Window::menuCaption(entry) == caption)
            return entry;
    return nullptr;
}

} // namespace

QAction* menuEntry(QMainWindow& window, const QStringList& captions)
{
    QList<QAction*> entries = window.menuBar()->actions();
    QAction* entry = nullptr;
    // Each caption is looked up among the previous entry's submenu: {"Запис", "Запис само
    // решение"} finds "Запис" on the menu bar, then the entry in its menu. An entry without a
    // submenu leaves an empty list, so any further caption stops the program.
    for (const QString& caption : captions) {
        entry = findEntry(entries, caption);
        if (!entry)
            qFatal("no menu entry %s", qPrintable(captions.join(u'/')));
        entries = entry->menu() ? entry->menu()->actions() : QList<QAction*>();
    }
    return entry;
}

bool triggerMenu(QMainWindow& window, const QStringList& captions)
{
    // Each prefix is checked in turn, depth 1 being the menu bar entry; a missing caption stops
    // the program through menuEntry, and a hidden or disabled step returns false before anything
    // is triggered.
    for (qsizetype depth = 1; depth <= captions.size(); ++depth) {
        const QAction* step = menuEntry(window, captions.first(depth));
        if (!step->isVisible() || !step->isEnabled())
            return false;
    }
    menuEntry(window, captions)->trigger();
    return true;
}

bool triggerEntry(QMainWindow& window, const QString& objectName)
{
    QAction* entry = control<QAction>(window, objectName);
    // Only entries placed directly on the menu bar are accepted.
    if (!entry || !window.menuBar()->actions().contains(entry))
        qFatal("no menu bar entry %s", qPrintable(objectName));
    if (!entry->isVisible() || !entry->isEnabled())
        return false;
    entry->trigger();
    return true;
}

bool chooseSave(QMainWindow& tasks, int k)
{
    // The empty string at index 0 lets k index the list directly: k = 2 picks "Запис само
    // решение".
    const QStringList entries = {QString(), QStringLiteral("Запис условие+решение"), QStringLiteral("Запис само решение"),
                                 QStringLiteral("Решение на автора")};
    return triggerMenu(tasks, {QStringLiteral("Запис"), entries.at(k)});
}

namespace {

QWidget* onScreen(QWidget& window, const QString& objectName)
{
    QWidget* widget = control<QWidget>(window, objectName);
    if (!widget || !widget->isVisible())
        qFatal("%s is not on the screen: no student can reach it", qPrintable(objectName));
    return widget;
}

} // namespace

void clickControl(QWidget& window, const QString& objectName, Qt::MouseButton button)
{
    QTest::mouseClick(onScreen(window, objectName), button);
}

void focusTextBox(QWidget& window, const QString& objectName)
{
    // The event goes straight to the widget, so its focus-in handling runs whichever window is
    // active.
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(onScreen(window, objectName), &in);
}

void clickListRow(QAbstractItemView* view, int r)
{
    if (!view->isVisible())
        qFatal("%s is not on the screen: no student can click it", qPrintable(view->objectName()));
    QCoreApplication::sendPostedEvents(view, QEvent::MetaCall); // rows queued for the screen
    const QModelIndex index = view->model()->index(r, 0);
    if (!index.isValid())
        qFatal("%s shows no row %d", qPrintable(view->objectName()), r);
    // Scrolling first puts the row inside the viewport, so the click at its rectangle's centre
    // lands on it.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

QByteArray cp1251(const QString& text) { return lesson::Windows1251::encode(text); }
