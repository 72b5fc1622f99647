#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// A task as its author writes it (content/tasks/NN.txt) and as the program stores it.
namespace lesson {

struct TaskSource {
    QString hint;
    QStringList condition; // at most kConditionRows lines
    QStringList solution;
};

inline constexpr int kFirstConditionRow = 2;
inline constexpr int kConditionRows = 9;
inline constexpr int kFirstSolutionRow = kFirstConditionRow + kConditionRows;

// Parses the [hint] / [condition] / [solution] sections; on a fault returns false and says why.
bool parseTaskSource(const QString& text, TaskSource* task, QString* error);

// The rows of the task's list: the plain hint, the scrambled hint, the scrambled condition
// padded to its nine rows, the scrambled solution. seed picks the arbitrary lead characters.
QStringList storedTaskRows(const TaskSource& task, unsigned seed);

// The packed file of all tasks: task n is element n - 1, each row stored as the program keeps
// it (lesson::storedText). Unpacked rows are read where they lie in packed, which must outlive
// them, as the program's embedded file does.
QByteArray packTasks(const QList<QStringList>& tasks);
bool unpackTasks(QByteArrayView packed, QList<QStringList>* tasks);

} // namespace lesson
