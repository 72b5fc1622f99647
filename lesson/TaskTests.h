#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace lesson {

// One test of a task: an input line and what a right program prints for it (its lines joined by
// '\n', trailing blanks dropped). The format is in docs/content-format.md.
struct TaskTest {
    QString input;
    QString expected;

    friend bool operator==(const TaskTest&, const TaskTest&) = default;
};

// The tests in a tests file (UTF-8). A malformed file gives no tests and says why in *error
// ("line 3: ..."); a well-formed one clears *error.
QList<TaskTest> parseTaskTests(QByteArrayView utf8, QString* error = nullptr);

// The embedded tests of task n (content/tests/NN.txt, in lesson_content's resources); none, and
// *error set, when its file is missing or malformed.
QList<TaskTest> taskTests(int task, QString* error = nullptr);

} // namespace lesson
