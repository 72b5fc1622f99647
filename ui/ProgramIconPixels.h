#pragma once

#include <span>

namespace ui {

// One size of the program icon as RGBA bytes, row by row, made from its PNG at build time.
struct IconPixels {
    int size;
    const unsigned char* rgba;
};

// The sizes title bars, task switchers and docks use, smallest first.
std::span<const IconPixels> smallProgramIcons();

} // namespace ui
