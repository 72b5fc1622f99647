#include "ui/Colour.h"

#include <QApplication>
#include <QPalette>

#include <cmath>

namespace ui {

QColor toQColor(ColourValue value)
{
    if (!isSystemColour(value))
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    const QPalette palette = QApplication::palette();
    switch (value & 0xFF) {
    case 5: return palette.color(QPalette::Base);
    case 8: return palette.color(QPalette::Text);
    case 15: return palette.color(QPalette::Button);
    case 18: return palette.color(QPalette::ButtonText);
    default: return palette.color(QPalette::WindowText);
    }
}

namespace {

// The relative luminance of the sRGB colour, 0 for black to 1 for white.
double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

} // namespace

ColourValue legibleTextOn(ColourValue background)
{
    // The contrast ratios with black and with white are (L + 0.05) / 0.05 and 1.05 / (L + 0.05).
    const double l = luminance(toQColor(background));
    return (l + 0.05) * (l + 0.05) > 0.05 * 1.05 ? rgb(0, 0, 0) : rgb(255, 255, 255);
}

} // namespace ui
