/*
 * Measures and draws text with SDL_ttf, and joins drawn pieces into one line. A typeface opens its
 * font twice: `ruler` stays at 128 pixels and gives widths in ems, while `pen` draws and is
 * resized as needed. A font of pictures at one fixed size is recognised on opening; its drawings
 * are scaled afterwards instead. `render` returns premultiplied pixels with their baseline, by
 * which `join_lettering` lines the pieces up.
 */
#include "platform/typeface.hpp"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace wb {
namespace {

/// The scripts whose letters are set from the right.
bool runs_right_to_left(const char* script)
{
    const std::string_view tag = script ? script : "";
    return tag == "Hebr" || tag == "Arab";
}

// A font keeps the script and direction it was last given, so measuring and drawing both set them
// first. A null script counts as left to right.
void set_script(TTF_Font* font, const char* script)
{
    TTF_SetFontScriptName(font, script);
    TTF_SetFontDirection(font, runs_right_to_left(script) ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
}

/// Large, so that rounding to pixels hardly shows in a width.
constexpr int measuring_size = 128;

/// A font of pictures at one size, such as the colour emoji, has lines this many ems high.
constexpr double picture_line_ems = 1.174;

// Declared before the fonts in `SdlTypeface`, so SDL_ttf starts before they open and, as members
// are destroyed in reverse order, quits after they have closed.
struct FontSystem {
    FontSystem() { TTF_Init(); }
    FontSystem(const FontSystem&) = delete;
    ~FontSystem() { TTF_Quit(); }
};

using FontPointer = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

FontPointer open_font(const std::filesystem::path& path)
{
    FontPointer font(TTF_OpenFont(path.c_str(), measuring_size), TTF_CloseFont);
    // Hinting would fit the letters to the pixel grid of this one size, and the widths would not
    // carry over to others.
    if (font) TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
    return font;
}

/// Each pixel of the result is the mean of the source pixels that it covers.
Bitmap resized(const Bitmap& source, double scale)
{
    const int width = std::max(1, static_cast<int>(std::lround(source.width * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(source.height * scale)));
    Bitmap result(width, height);
    for (int y = 0; y < height; ++y) {
        const int top = y * source.height / height;
        // At least one source row is read, even when enlarging. Shrinking 10 rows to 3 reads rows
        // 0-2, 3-5 and 6-9, with no gap or overlap.
        const int bottom = std::max(top + 1, (y + 1) * source.height / height);
        for (int x = 0; x < width; ++x) {
            const int left = x * source.width / width;
            const int right = std::max(left + 1, (x + 1) * source.width / width);
            std::array<int, 4> sum{};
            for (int sy = top; sy < bottom; ++sy) {
                for (int sx = left; sx < right; ++sx) {
                    const Pixel pixel = source.at(sx, sy);
                    sum[0] += pixel.red, sum[1] += pixel.green, sum[2] += pixel.blue, sum[3] += pixel.alpha;
                }
            }
            const int count = (bottom - top) * (right - left);
            const auto mean = [&](int part) { return static_cast<std::uint8_t>(sum[part] / count); };
            result.at(x, y) = {mean(0), mean(1), mean(2), mean(3)};
        }
    }
    return result;
}

class SdlTypeface : public Typeface {
public:
    // Resizing a font empties its glyph cache, so the one that measures is never resized.
    explicit SdlTypeface(const std::filesystem::path& path) : ruler(open_font(path)), pen(open_font(path))
    {
        if (!is_open()) return;
        // Its pictures keep their size whatever size is asked for; they are scaled here instead.
        const int line = TTF_FontHeight(pen.get());
        TTF_SetFontSize(pen.get(), 2 * measuring_size);
        // A font that scales is about twice as high at 256 pixels; an unchanged height marks a
        // fixed size. A line of 128 pixels then gives an em of 128 / 1.174, about 109.
        if (TTF_FontHeight(pen.get()) == line) picture_em = line / picture_line_ems;
        TTF_SetFontSize(pen.get(), measuring_size);
    }

    bool is_open() const { return ruler && pen; }

    bool has_glyph(char32_t character) const override { return TTF_GlyphIsProvided32(ruler.get(), character) != 0; }

    double width(const std::string& text, const char* script) override
    {
        int pixels = 0;
        set_script(ruler.get(), script);
        TTF_SizeUTF8(ruler.get(), text.c_str(), &pixels, nullptr);
        return static_cast<double>(pixels) / (picture_em > 0 ? picture_em : measuring_size);
    }

    Lettering render(const std::string& text, const char* script, int pixels_per_em) override
    {
        // The exchange notes the new size and returns the old one, so the font is resized, and its
        // glyph cache emptied, just when the size changes.
        if (picture_em == 0 && std::exchange(pen_size, pixels_per_em) != pixels_per_em)
            TTF_SetFontSize(pen.get(), pixels_per_em);
        set_script(pen.get(), script);
        const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            TTF_RenderUTF8_Blended(pen.get(), text.c_str(), {255, 255, 255, 255}), SDL_FreeSurface);
        if (!surface) return {};

        Bitmap drawn(surface->w, surface->h);
        bool has_colours = false;
        for (int y = 0; y < surface->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<char*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                const Uint32 argb = row[x];
                const auto alpha = static_cast<std::uint8_t>(argb >> 24);
                // White at alpha 128 becomes 128 in each channel. With colours weighted like this,
                // `resized` can average the four channels alike.
                const auto premultiplied = [&](int shift) {
                    return static_cast<std::uint8_t>(((argb >> shift) & 0xFF) * alpha / 255);
                };
                drawn.at(x, y) = {premultiplied(16), premultiplied(8), premultiplied(0), alpha};
                // The text is drawn in white, so a visible pixel of another colour must come from
                // the font itself.
                has_colours = has_colours || (alpha > 0 && (argb & 0xFFFFFF) != 0xFFFFFF);
            }
        }
        const int baseline = TTF_FontAscent(pen.get());
        if (picture_em == 0) return {std::move(drawn), {}, baseline};

        const double scale = pixels_per_em / picture_em;
        Lettering pictures{{}, resized(drawn, scale), static_cast<int>(std::lround(baseline * scale))};
        // `join_lettering` takes a piece's width and height from its shape, so a picture needs a
        // blank shape of its own size.
        pictures.shape = Bitmap(pictures.colours.width, pictures.colours.height);
        if (!has_colours) std::swap(pictures.shape, pictures.colours);
        return pictures;
    }

private:
    FontSystem system;
    FontPointer ruler;
    FontPointer pen;
    int pen_size = measuring_size;
    double picture_em = 0; ///< In pixels, for a font of pictures at one size.
};

} // namespace

std::unique_ptr<Typeface> open_typeface(const std::filesystem::path& path)
{
    auto typeface = std::make_unique<SdlTypeface>(path);
    return typeface->is_open() ? std::move(typeface) : nullptr;
}

// Works in two passes: the first finds the size of the line, the second draws. `places` must have
// an entry for each piece; with no pieces the line is empty.
Typeface::Lettering join_lettering(std::span<const Typeface::Lettering> pieces, std::span<const int> places)
{
    int width = 0;
    int above = 0;
    int below = 0;
    bool has_colours = false;
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
        const auto& [shape, colours, baseline] = pieces[piece];
        width = std::max(width, places[piece] + shape.width);
        above = std::max(above, baseline);
        below = std::max(below, shape.height - baseline);
        has_colours = has_colours || !colours.pixels.empty();
    }

    Typeface::Lettering line{Bitmap(width, above + below), has_colours ? Bitmap(width, above + below) : Bitmap(),
                             above};
    // The greater value of each channel is kept, so the order of the pieces makes no difference
    // and premultiplied colours stay within their alpha.
    const auto stronger = [](Pixel& kept, Pixel added) {
        kept = {std::max(kept.red, added.red), std::max(kept.green, added.green), std::max(kept.blue, added.blue),
                std::max(kept.alpha, added.alpha)};
    };
    for (std::size_t piece = 0; piece < pieces.size(); ++piece) {
        const auto& [shape, colours, baseline] = pieces[piece];
        for (int y = 0; y < shape.height; ++y) {
            // A piece at -3 starts with its column 3, which lands on column 0 of the line.
            for (int x = std::max(0, -places[piece]); x < shape.width; ++x) {
                const int line_x = places[piece] + x;
                // With baselines of 15 and 22 `above` is 22, so the first piece starts 7 rows
                // down.
                const int line_y = above - baseline + y;
                stronger(line.shape.at(line_x, line_y), shape.at(x, y));
                if (!colours.pixels.empty()) stronger(line.colours.at(line_x, line_y), colours.at(x, y));
            }
        }
    }
    return line;
}

} // namespace wb
