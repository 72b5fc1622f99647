#pragma once

#include "app/Windows.h"
#include "lesson/ConfigDescription.h"
#include "lesson/LessonData.h"
#include "ui/Control.h"
#include "ui/MessageBox.h"
#include "ui/Timer.h"

#include <QAbstractItemView>
#include <QAction>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class LessonWindow;

// Answers the program's questions in tests and keeps what was asked.
class ScriptedAnswers {
public:
    ScriptedAnswers();
    ~ScriptedAnswers();
    // The next questions are answered with these, in order; after them every answer is No.
    void answer(std::initializer_list<bool> yes) { m_answers.append(QList<bool>(yes)); }
    const QList<ui::Message>& asked() const { return m_asked; }
    void clear() { m_asked.clear(), m_answers.clear(); }
    // Runs while each question is open, as the event loop would run a dialog's surroundings.
    std::function<void()> whileOpen;

private:
    QList<ui::Message> m_asked;
    QList<bool> m_answers;
};

// One run of the lesson in a working directory of its own, with the real content and windows.
// Nothing is shown; the end of the program is recorded instead of leaving the test.
class LessonRun {
public:
    LessonRun();
    ~LessonRun();

    // Every switch on, 24 tasks kept and 15 offered, the built-in difficulties and times,
    // version 96 of 2009/10/28 as a number, viewing factor 10.
    static lesson::ConfigDescription standardConfiguration();
    // Writes LINPROG.LCF into the working directory.
    void writeConfiguration(const lesson::ConfigDescription& description);
    // The standard configuration with these switches (row, value) changed.
    void writeConfiguration(std::initializer_list<std::pair<int, int>> switches);

    // Loads the lesson's content once; a test may change the tables between this and start().
    void loadContent();
    // Loads the content (unless loaded), runs the start-up of the lesson window and shows it.
    LessonWindow& start();

    QString path(const QString& fileName) const { return m_dir.filePath(fileName); }
    QByteArray fileBytes(const QString& fileName) const;

    ScriptedAnswers answers;
    lesson::LessonData data;
    std::unique_ptr<Windows> windows;
    bool ended = false;
    int exitStatus = 0;

private:
    QTemporaryDir m_dir;
    bool m_contentLoaded = false;
    QString m_previousDir;
};

// A control of a window, found by its object name as an accessibility tool finds it. The
// tests read what the student sees through these, not through the window's members.
template <class T>
T* control(QWidget& window, const QString& objectName)
{
    if (T* widget = window.findChild<T*>(objectName))
        return widget;
    // A control whose widget is built late is built for the look.
    const auto* late = window.findChild<ui::Control*>(objectName);
    return late ? qobject_cast<T*>(late->widget()) : nullptr;
}
// The window's control behind the widget of that object name, for what only the control
// knows: its twips and its lesson colour values. A control is a QObject child of its widget.
// A name that is not there, or a control of another kind, stops the test program.
template<class T>
T* twipsControl(const QWidget& window, const QString& objectName)
{
    // A control whose widget is built late bears the name itself; another is its widget's child.
    ui::Control* control = window.findChild<ui::Control*>(objectName);
    if (!control) {
        const QWidget* widget = window.findChild<QWidget*>(objectName);
        control = widget ? widget->findChild<ui::Control*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    }
    T* found = dynamic_cast<T*>(control);
    if (!found)
        qFatal("no control %s", qPrintable(objectName));
    return found;
}
QAbstractItemView* listView(QWidget& window, const QString& objectName);
// The text a text box shows, with the program's line breaks (CR LF).
QString shownText(QWidget& window, const QString& objectName);
// The rows a list shows, top to bottom, and the one selected (-1: none).
QStringList shownRows(QWidget& window, const QString& objectName);
QStringList shownRows(QAbstractItemView* view);
int selectedRow(QWidget& window, const QString& objectName);

// The entry of the window's menu bar reached through these captions (accelerator marks left
// out), e.g. {"Автори", "Спонсор"}. A caption that is not there stops the test program.
QAction* menuEntry(QMainWindow& window, const QStringList& captions);
// Chooses that entry as the student does. False, and nothing happens, when some step of the
// way is missing, hidden or disabled.
bool triggerMenu(QMainWindow& window, const QStringList& captions);

// The entry of that object name, chosen as triggerMenu does: for an entry whose caption
// changes ("Допълнително", later "+ N задачи").
bool triggerEntry(QMainWindow& window, const QString& objectName);
// The tasks window's "Запис" and its entry k: 1 condition and answer, 2 the answer alone,
// 3 the author's solution.
bool chooseSave(QMainWindow& tasks, int k);

// A student's click on a control (a picture box), and the keyboard focus arriving at a text
// box as a click into it brings it. A control that is not on the screen stops the test program.
void clickControl(QWidget& window, const QString& objectName, Qt::MouseButton button = Qt::LeftButton);
void focusTextBox(QWidget& window, const QString& objectName);

// A student's left click on row r of a list, on the list's viewport (scrolled to it first).
// A list that is not on the screen, or a row it does not show, stops the test program.
void clickListRow(QAbstractItemView* view, int r);
inline void clickListRow(QWidget& window, const QString& objectName, int r) { clickListRow(listView(window, objectName), r); }

// Clock ticks of a window's timer as its 100 ms would bring them: through the timer itself, so
// every handler connected to it runs.
inline void tick(QWidget& window, const QString& timerName, int ticks = 1)
{
    ui::Timer* timer = window.findChild<ui::Timer*>(timerName);
    if (!timer)
        qFatal("no timer %s", qPrintable(timerName));
    for (int i = 0; i < ticks; ++i)
        timer->tick();
}

// Windows-1251 bytes of a text, for comparing files byte for byte.
QByteArray cp1251(const QString& text);
