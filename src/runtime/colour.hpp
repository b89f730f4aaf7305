#pragma once

#include <cstdint>

namespace wb {

struct Colour {
    std::uint8_t red = 255;
    std::uint8_t green = 255;
    std::uint8_t blue = 255;

    friend constexpr bool operator==(Colour, Colour) = default;
};

constexpr Colour rgb(std::uint32_t hex)
{
    return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8), static_cast<std::uint8_t>(hex)};
}

/// Hue, saturation and value, each from 0 to 1.
struct Hsv {
    double hue = 0;
    double saturation = 0;
    double value = 0;
};

Hsv to_hsv(Colour colour);
Colour from_hsv(Hsv hsv);

/// `from` at amount 0, `to` at amount 1.
Colour mix(Colour from, Colour to, double amount);

/// The house palette. Text and outlines are ink rather than black.
namespace colour {
inline constexpr Colour white = rgb(0xFFFFFF);
inline constexpr Colour black = rgb(0x000000);
inline constexpr Colour silver = rgb(0xC0C0C0);
inline constexpr Colour ink = rgb(0x2B2A4C);
inline constexpr Colour faded_ink = rgb(0x77759A);
inline constexpr Colour paper = rgb(0xFFF8EA);
inline constexpr Colour sand = rgb(0xE8DCC0);
inline constexpr Colour blue = rgb(0x3FA7F5);
inline constexpr Colour green = rgb(0x4CC764);
inline constexpr Colour yellow = rgb(0xFFB627);
inline constexpr Colour red = rgb(0xF2625A);
inline constexpr Colour purple = rgb(0x9B72E8);
inline constexpr Colour grass = rgb(0x9BD770);
} // namespace colour

} // namespace wb
