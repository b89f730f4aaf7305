/*
 * Converts colours to hue, saturation and value and back, and mixes two; results that become
 * colours again are clamped and rounded by `channel`.
 */
#include "runtime/colour.hpp"

#include <algorithm>
#include <cmath>

namespace wb {
namespace {

std::uint8_t channel(double level)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(level, 0.0, 255.0)));
}

} // namespace

Hsv to_hsv(Colour colour)
{
    const double red = colour.red;
    const double green = colour.green;
    const double blue = colour.blue;
    const double high = std::max({red, green, blue});
    const double range = high - std::min({red, green, blue});
    // Greys have no hue, and black would divide by a `high` of 0 below.
    if (range == 0) return {0, 0, high / 255};
    const double sector = high == red     ? (green - blue) / range
                          : high == green ? (blue - red) / range + 2
                                          : (red - green) / range + 4;
    // Adding 6 lifts a negative sector: red 255, green 0, blue 255 gives -1, then 5, so a hue of
    // 5/6.
    return {std::fmod(sector + 6, 6) / 6, range / high, high / 255};
}

Colour from_hsv(Hsv hsv)
{
    const auto level = [hsv](double offset) {
        // For hue 0 at full saturation and value, offset 5 gives 255 and offsets 3 and 1 give 0:
        // pure red.
        const double sector = std::fmod(offset + hsv.hue * 6, 6);
        return channel(255 * hsv.value * (1 - hsv.saturation * std::clamp(std::min(sector, 4 - sector), 0.0, 1.0)));
    };
    return {level(5), level(3), level(1)};
}

Colour mix(Colour from, Colour to, double amount)
{
    const auto between = [amount](double a, double b) { return channel(std::lerp(a, b, amount)); };
    return {between(from.red, to.red), between(from.green, to.green), between(from.blue, to.blue)};
}

} // namespace wb
