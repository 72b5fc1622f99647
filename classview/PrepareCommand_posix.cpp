/*
 * On POSIX, standard output and error are left as they are.
 */
#include "classview/PrepareCommand.h"

namespace classview {

void useCallersConsole() {}

} // namespace classview
