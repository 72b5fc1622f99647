#pragma once

#include "classview/ClassReport.h"
#include "classview/ClassTable.h"

#include <QByteArray>
#include <QDateTime>

namespace classview {

// The class table on A4 pages, for printing: a title, the class folder and the date above it;
// after it, when a check has been run, each student's verdicts a line per task answered.
QByteArray classTablePdf(const ClassReport& report, const QDateTime& printed, const CheckColumns& checks = {});

} // namespace classview
