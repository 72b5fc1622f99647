#pragma once

#include "lesson/Configuration.h"

#include <QString>

namespace settings {

// Why the window cannot open what stands at path as a lesson configuration, as one sentence
// for the teacher; empty when the file was read and is one.
QString openFault(const QString& path, const lesson::ConfigurationFile& file);

// Why a file could not be opened or read, from the system's own code: errno on Linux,
// GetLastError on Windows (OpenFault_posix.cpp, OpenFault_windows.cpp).
QString readFailureReason(int error);

} // namespace settings
