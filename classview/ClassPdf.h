#pragma once

#include "classview/ClassReport.h"

#include <QByteArray>
#include <QDateTime>

namespace classview {

// The class table on A4 pages, for printing: a title, the class folder and the date above it.
QByteArray classTablePdf(const ClassReport& report, const QDateTime& printed);

} // namespace classview
