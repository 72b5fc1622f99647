#pragma once

namespace ui {

// A control's designed place in twips, as the windows list them for their controls.
struct TwipsRect {
    int left, top, width, height;
};

} // namespace ui
