#pragma once

#include <QString>
#include <QStringList>

// Every switch the lesson reads, grouped by what it governs, with what on and off do for the
// student. Rows not listed here are read by no part of the lesson.
namespace settings {

enum class SwitchGroup { Plan, Tasks, Dictionary, Saving, Look, Summary };

struct SwitchText {
    int row;
    SwitchGroup group;
    QString title;
    QString on;  // what the student gets when the switch is on
    QString off; // and when it is off
};

const QList<SwitchText>& switchTexts();  // in the order the window shows them
const SwitchText* switchText(int row);   // nullptr for a row the lesson does not read
QString groupTitle(SwitchGroup group);

} // namespace settings
