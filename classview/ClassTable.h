#pragma once

#include "classview/ClassReport.h"

#include <QByteArray>
#include <QStringList>

// The class table as the window, the CSV file and the printed page show it: its columns and
// their texts in one place.
namespace classview {

enum class Column : int { Number, Name, Tasks, Count, LastLeft, Open, Notes };

QStringList classTableTitles();
QStringList classTableRow(const StudentFolder& student);

// The table for a spreadsheet: UTF-8 with a byte-order mark, so that Excel reads the Cyrillic
// as UTF-8 instead of the system's code page; fields separated by ";", the list separator of
// Bulgarian regional settings (their decimal separator is the comma), so Excel opens the file
// in columns and LibreOffice's import finds the separator; CR LF between rows.
QByteArray classTableCsv(const ClassReport& report);

} // namespace classview
