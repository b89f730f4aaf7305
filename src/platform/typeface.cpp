#include "platform/typeface.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <utility>

namespace wb {
namespace {

/// Large, so that rounding to pixels hardly shows in a width.
constexpr int measuring_size = 128;

struct FontSystem {
    FontSystem() { TTF_Init(); }
    FontSystem(const FontSystem&) = delete;
    ~FontSystem() { TTF_Quit(); }
};

using FontPointer = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

FontPointer open_font(const std::filesystem::path& path)
{
    FontPointer font(TTF_OpenFont(path.c_str(), measuring_size), TTF_CloseFont);
    if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    return font;
}

class SdlTypeface : public Typeface {
public:
    // Resizing a font empties its glyph cache, so the one that measures is never resized.
    explicit SdlTypeface(const std::filesystem::path& path) : ruler(open_font(path)), pen(open_font(path)) {}

    bool is_open() const { return ruler && pen; }

    bool has_glyph(char32_t character) const override { return TTF_GlyphIsProvided32(ruler.get(), character) != 0; }

    double width(const std::string& text, const char* script) override
    {
        int pixels = 0;
        TTF_SetFontScriptName(ruler.get(), script);
        TTF_SizeUTF8(ruler.get(), text.c_str(), &pixels, nullptr);
        return static_cast<double>(pixels) / measuring_size;
    }

    Lettering render(const std::string& text, const char* script, int pixels_per_em) override
    {
        if (std::exchange(pen_size, pixels_per_em) != pixels_per_em) TTF_SetFontSize(pen.get(), pixels_per_em);
        TTF_SetFontScriptName(pen.get(), script);
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            TTF_RenderUTF8_Blended(pen.get(), text.c_str(), {255, 255, 255, 255}), SDL_FreeSurface);
        if (!surface) return {};

        Lettering lettering{Bitmap(surface->w, surface->h), TTF_FontAscent(pen.get())};
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                const auto coverage = static_cast<std::uint8_t>(row[x] >> 24);
                lettering.shape.at(x, y) = {coverage, coverage, coverage, coverage};
            }
        }
        return lettering;
    }

private:
    FontSystem system;
    FontPointer ruler;
    FontPointer pen;
    int pen_size = measuring_size;
};

} // namespace

std::unique_ptr<Typeface> open_typeface(const std::filesystem::path& path)
{
    auto typeface = std::make_unique<SdlTypeface>(path);
    return typeface->is_open() ? std::move(typeface) : nullptr;
}

Typeface::Lettering join_lettering(std::span<const Typeface::Lettering> pieces)
{
    int width = 0;
    int above = 0;
    int below = 0;
    for (const auto& [shape, baseline] : pieces) {
        width += shape.width;
        above = std::max(above, baseline);
        below = std::max(below, shape.height - baseline);
    }

    Typeface::Lettering line{Bitmap(width, above + below), above};
    int left = 0;
    for (const auto& [shape, baseline] : pieces) {
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x) line.shape.at(left + x, above - baseline + y) = shape.at(x, y);
        left += shape.width;
    }
    return line;
}

} // namespace wb
