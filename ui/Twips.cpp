/*
 * Converts between twips and pixels using the primary screen's logical horizontal DPI.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ui {

double twipsPerPixel()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    // Falls back to 96 DPI, or 15 twips per pixel, when there is no screen or its DPI is not
    // positive.
    return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

// At 96 DPI, 100 twips give 100 / 15 ≈ 6.67, which rounds to 7 pixels.
int toPixels(double twips) { return int(std::lround(twips / twipsPerPixel())); }

double toTwips(int pixels) { return pixels * twipsPerPixel(); }

} // namespace ui
