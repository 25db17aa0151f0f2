#include "desktop/desk/FishPalette.h"

#include <array>
#include <cmath>

namespace FishPalette {

namespace {

constexpr std::array<QRgb, Size> Colours = {
    0xE69F00, // orange
    0x56B4E9, // sky blue
    0x009E73, // bluish green
    0xF0E442, // yellow
    0x0072B2, // blue
    0xD55E00, // vermilion
    0xCC79A7, // reddish purple
    0xAA3377, // wine
};

double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

QColor colour(int fish)
{
    const int k = ((fish - 1) % Size + Size) % Size;
    return QColor::fromRgb(Colours[size_t(k)]);
}

QColor inkOn(const QColor &fill)
{
    // Relative luminance; at 0.18 black and white read equally well (contrast about 4.6).
    const double y =
        0.2126 * linear(fill.red()) + 0.7152 * linear(fill.green()) + 0.0722 * linear(fill.blue());
    return y >= 0.18 ? QColor(Qt::black) : QColor(Qt::white);
}

} // namespace FishPalette
