#pragma once

#include "lesson/LessonData.h"

#include <QString>

namespace classview {

// The lesson's tasks for the teacher who reads the answers: the lesson's own tables, filled by
// the lesson's own loader, so a condition reads exactly as the student saw it.
class LessonTasks {
public:
    LessonTasks();

    // How many tasks the lesson has; they are numbered from 1.
    int count() const;
    // Lines with CR LF between them; empty for a task the lesson does not have.
    QString condition(int task) const;
    // Whether an answer file holds the author's solution ("Решение на автора") rather than
    // the student's own text.
    bool isAuthorsSolution(int task, const QString& saved) const;

private:
    lesson::LessonData m_data;
};

} // namespace classview
