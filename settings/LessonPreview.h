#pragma once

#include "lesson/ConfigDescription.h"
#include "lesson/LessonData.h"
#include "settings/ValueChecks.h"

#include <QStringList>

#include <optional>

// What the lesson makes of a configuration: the lesson's own reader applied to a copy of its
// tables, then read back the way the lesson's windows read them.
namespace settings {

struct TaskPreview {
    bool inLesson = false;        // kept by the configuration
    double difficulty = 0;        // the digit the lesson keeps
    double allowanceSeconds = 0;  // after the difficulty factor
    std::optional<double> hintSeconds; // after the start of the task; none: the time runs out first
};

struct LessonPreviewResult {
    QString rejection;         // why the lesson would not take the file; empty when it would
    QStringList taskList;      // the rows of the student's task list
    QString allTasksCaption;   // "Допълнително" or "+ N задачи"
    QString caption;           // the lesson window's caption
    bool hintsOffered = false;
    QList<TaskPreview> tasks;  // task n is element n - 1
    QList<int> viewingSeconds; // plan point d is element d - 1
};

class LessonPreview {
public:
    LessonPreview();

    const LessonFacts& facts() const { return m_facts; }
    QString taskLabel(int n) const;
    QString taskKind(int n) const;
    QString conditionFirstLine(int n) const;
    QString pointTitle(int d) const;
    int pointLength(int d) const;

    LessonPreviewResult preview(const lesson::ConfigDescription& description) const;

private:
    lesson::LessonData m_lesson; // as built, before any configuration
    LessonFacts m_facts;
};

} // namespace settings
