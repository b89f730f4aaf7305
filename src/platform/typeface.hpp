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

/// Sets pieces side by side on one baseline.
Typeface::Lettering join_lettering(std::span<const Typeface::Lettering> pieces);

} // namespace wb
