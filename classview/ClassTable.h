#pragma once

#include "classview/ClassReport.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

// The class table as the window, the CSV file and the printed page show it: its columns and
// their texts in one place.
namespace classview {

enum class Column : int { Number, Name, Tasks, Count, LastLeft, Open, Notes };

QStringList classTableTitles();
QStringList classTableRow(const StudentFolder& student);

// The verdicts of the answers' check, in the files once a check has been run: a column per task.
struct CheckColumns {
    int tasks = 0; // none: no check has been run
    std::function<QString(const StudentFolder&, int task)> verdict;

    QStringList titles() const;
    QStringList cells(const StudentFolder& student) const;
};

// The table for a spreadsheet: UTF-8 with a byte-order mark, so that Excel reads the Cyrillic
// as UTF-8 instead of the system's code page; fields separated by ";", the list separator of
// Bulgarian regional settings (their decimal separator is the comma), so Excel opens the file
// in columns and LibreOffice's import finds the separator; CR LF between rows.
QByteArray classTableCsv(const ClassReport& report, const CheckColumns& checks = {});

} // namespace classview
