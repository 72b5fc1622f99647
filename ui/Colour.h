#pragma once

#include <QColor>

#include <cstdint>

namespace ui {

// A colour value as the lesson stores it: red + 256 * green + 65536 * blue. A value with the
// top bit set refers to a colour of the desktop (its low byte names which) and is kept as it is.
using ColourValue = std::int32_t;

constexpr ColourValue rgb(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
constexpr bool isSystemColour(ColourValue value) { return value < 0; }

// The references this program uses: the desktop's window text and window background.
constexpr ColourValue kSystemWindowText = ColourValue(0x80000008u);
constexpr ColourValue kSystemWindowBackground = ColourValue(0x80000005u);

QColor toQColor(ColourValue value);

// Black or white, whichever stands out more on the background: on any background one of them
// has a contrast ratio of at least 4.58:1.
ColourValue legibleTextOn(ColourValue background);

} // namespace ui
