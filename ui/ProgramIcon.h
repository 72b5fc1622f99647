#pragma once

#include <QIcon>

namespace ui {

// The lesson's icon, the one its menu entries show, for the windows of both programs.
QIcon programIcon();

} // namespace ui
