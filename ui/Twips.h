#pragma once

namespace ui {

// Twips stay the unit of window logic; pixels appear only here. 1440 twips per inch, so
// 15 twips per pixel at 96 DPI.
double twipsPerPixel();
int toPixels(double twips);
double toTwips(int pixels);

} // namespace ui
