#pragma once

#include "lesson/Configuration.h"

#include <QString>

namespace settings {

// Why the window cannot open what stands at path as a lesson configuration, as one sentence
// for the teacher; empty when the file was read and is one.
QString openFault(const QString& path, const lesson::ReadResult& file);

} // namespace settings
