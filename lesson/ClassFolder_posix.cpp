#include "lesson/ClassFolder.h"

namespace lesson {

QString systemMachineSettingsFile() { return QStringLiteral("/etc/lesson-player/lesson-player.conf"); }

} // namespace lesson
