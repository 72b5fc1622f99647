#include "classview/PrepareCommand.h"

#include <windows.h>

#include <cstdio>

namespace classview {

void useCallersConsole()
{
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return; // started from the Start menu or a shortcut: no console to write to
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
    SetConsoleOutputCP(CP_UTF8); // the report is written in UTF-8: Cyrillic in any console

}

} // namespace classview
