#include "app/SessionEnd.h"

// A Windows program with windows hears of the session's end only as WM_QUERYENDSESSION, sent
// to its top-level windows, which Qt turns into the commit-data request that SessionEnd.cpp
// answers. It has no console, so no console control events reach it, and nothing else is to
// be watched.
void SessionEnd::watchPlatform() {}

void SessionEnd::unwatchPlatform() {}

void SessionEnd::tellPlatformLeaving() {}
