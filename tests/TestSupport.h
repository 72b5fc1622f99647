#pragma once

#include "app/Windows.h"
#include "lesson/ConfigDescription.h"
#include "lesson/LessonData.h"
#include "ui/ListBox.h"
#include "ui/MessageBox.h"

#include <QList>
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
    // Loads the content (unless loaded) and runs the start-up of the lesson window.
    LessonWindow& start();

    QString path(const QString& fileName) const { return m_dir.filePath(fileName); }
    QByteArray fileBytes(const QString& fileName) const;

    ScriptedAnswers answers;
    lesson::LessonData data;
    std::unique_ptr<Windows> windows;
    bool ended = false;

private:
    QTemporaryDir m_dir;
    bool m_contentLoaded = false;
    QString m_previousDir;
};

// A student's left click on row r of a list, on the list's viewport.
inline void clickListRow(ui::ListBox& list, int r)
{
    QListView* view = list.listView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(r, 0)).center());
}

// The rows a list shows, as its view reads them.
inline QStringList shownRows(const ui::ListBox& list)
{
    const QAbstractItemModel* model = list.listView()->model();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r)
        rows.append(model->index(r, 0).data().toString());
    return rows;
}

// Windows-1251 bytes of a text, for comparing files byte for byte.
QByteArray cp1251(const QString& text);
