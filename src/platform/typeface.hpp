#pragma once

#include "platform/bitmap.hpp"

#include <memory>
#include <span>
#include <string>

namespace wb {

/// A font file that shapes and draws text.
class Typeface {
public:
    virtual ~Typeface() = default;

    virtual bool has_glyph(char32_t character) const = 0;

    /// The width of a text in one script, in ems. `script` is its ISO 15924 tag, such as "Deva".
    virtual double width(const std::string& text, const char* script) = 0;

    struct Lettering {
        Bitmap shape;     ///< White on nothing.
        Bitmap colours;   ///< The letters that have colours of their own, such as emoji; empty when there are none.
        int baseline = 0; ///< Pixels from the top.
    };
    virtual Lettering render(const std::string& text, const char* script, int pixels_per_em) = 0;
};

/// Null when the file is no font.
std::unique_ptr<Typeface> open_typeface(const std::filesystem::path& path);

/// Sets pieces on one baseline, the left edge of each at its place: pixels from the line's start, one for each piece.
/// Where two overlap the stronger pixel shows, and what stands left of the start is cut off.
Typeface::Lettering join_lettering(std::span<const Typeface::Lettering> pieces, std::span<const int> places);

} // namespace wb
