#pragma once

#include <QString>

// Who saved a configuration last, and when: the configuration's 600 bytes have no room for it
// (their filler is never read and written as zeros), so it is a small text file beside it,
// "LINPROG.LCF.saved", written through the same save path after the configuration itself.
namespace settings {

QString saveRecordPath(const QString& configuration);

// Empty when written, else why not.
QString writeSaveRecord(const QString& configuration);

// "Последно записан от …"; empty when no record is beside the file.
QString lastSaveLine(const QString& configuration);

} // namespace settings
