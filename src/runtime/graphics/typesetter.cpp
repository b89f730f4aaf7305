#include "runtime/graphics/typesetter.hpp"

#include "platform/files.hpp"
#include "platform/platform.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "runtime/time.hpp"
#include "runtime/values.hpp"

#include <unicode/ubidi.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace wb {
namespace {

constexpr const char* interface_font = "fonts/Quicksand-Bold.ttf";
constexpr const char* reading_font = "fonts/Andika-Bold.ttf";
// Emoji come in colour, and Chinese, Japanese and Korean from the last but one.
constexpr const char* spare_fonts[] = {reading_font,
                                       "fonts/NotoSans-Bold.ttf",
                                       "fonts/NotoColorEmoji.ttf",
                                       "fonts/NotoSansSymbols2-Regular.ttf",
                                       "fonts/DroidSansFallbackFull.ttf",
                                       "fonts/Symbola_hint.ttf"};

struct Script {
    char32_t first;
    char32_t last;
    const char* tag;
    const char* font;
};

constexpr Script latin{0, 0, "Latn", nullptr};
constexpr const char* hebrew_font = "fonts/NotoSansHebrew-Bold.ttf";
constexpr const char* arabic_font = "fonts/NotoSansArabic-Bold.ttf";
constexpr Script shaped_scripts[] = {
    {0x0590, 0x05FF, "Hebr", hebrew_font},
    {0x0600, 0x06FF, "Arab", arabic_font},
    {0x0750, 0x077F, "Arab", arabic_font},
    {0x08A0, 0x08FF, "Arab", arabic_font},
    {0x0900, 0x097F, "Deva", "fonts/NotoSansDevanagari-Bold.ttf"},
    {0x0980, 0x09FF, "Beng", "fonts/NotoSansBengali-Bold.ttf"},
    {0x0C00, 0x0C7F, "Telu", "fonts/NotoSansTelugu-Bold.ttf"},
    {0x1000, 0x109F, "Mymr", "fonts/NotoSansMyanmar-Bold.ttf"},
    {0xFB1D, 0xFB4F, "Hebr", hebrew_font},
    {0xFB50, 0xFDFF, "Arab", arabic_font},
    {0xFE70, 0xFEFF, "Arab", arabic_font},
};

/// Below the first letter of Hebrew every character runs left to right.
constexpr char32_t first_right_to_left = 0x0590;

/// The embedding level of each character: odd where it runs right to left, as the Unicode rules for mixed directions
/// have it. A line takes the direction of its first letter that has one, so that a name in Hebrew reads from the right.
std::vector<UBiDiLevel> direction_levels(std::u32string_view characters)
{
    std::vector<UBiDiLevel> levels(characters.size(), 0);
    if (std::ranges::none_of(characters, [](char32_t c) { return c >= first_right_to_left; })) return levels;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF32(reinterpret_cast<const UChar32*>(characters.data()),
                                                                  static_cast<std::int32_t>(characters.size()));
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UBiDi, decltype(&ubidi_close)> bidi(ubidi_open(), ubidi_close);
    ubidi_setPara(bidi.get(), text.getBuffer(), text.length(), UBIDI_DEFAULT_LTR, nullptr, &status);
    if (U_FAILURE(status)) return levels;
    std::int32_t unit = 0; // Of UTF-16.
    for (std::size_t at = 0; at < characters.size(); ++at) {
        levels[at] = ubidi_getLevelAt(bidi.get(), unit);
        unit += characters[at] > 0xFFFF ? 2 : 1;
    }
    return levels;
}

/// A glyph whose sides are far wider than its neighbours'. The interface font's four stands in twice the room of the
/// other figures, so that "1,444" read as "1,4 4 4", and the one, the five, the seven and the eight stand a little
/// apart: each is set alone, and that much of its sides is taken off, in ems, leaving about 0.04 em as the others have.
/// At a small size that is less than a pixel a side, so the room is rounded for the glyph as a whole, not side by side.
struct Tightening {
    const char* font;
    char32_t character;
    double left;
    double right;
};
constexpr Tightening tightenings[] = {{interface_font, U'1', 0, 0.035},
                                      {interface_font, U'4', 0.05, 0.04},
                                      {interface_font, U'5', 0.018, 0.03},
                                      {interface_font, U'7', 0.02, 0},
                                      {interface_font, U'8', 0.02, 0.02}};

constexpr int frames_a_line_is_kept = 3 * frame_rate;
constexpr std::size_t most_widths_kept = 20'000;

const Script& script_of(char32_t character)
{
    for (const Script& script : shaped_scripts)
        if (character >= script.first && character <= script.last) return script;
    return latin;
}

/// Joiners and the like steer the shaping of their neighbours, so they must stay in the same run.
bool is_invisible(char32_t character)
{
    return (character >= 0x200B && character <= 0x200D) || (character >= 0xFE00 && character <= 0xFE0F);
}

} // namespace

Typeface* Typesetter::face(const std::string& file_name)
{
    const auto [entry, is_new] = faces.try_emplace(file_name);
    if (const auto path = is_new ? files().find(file_name) : std::nullopt) entry->second = open_typeface(*path);
    return entry->second.get();
}

Typeface* Typesetter::face_for(Font font, char32_t character)
{
    const auto if_it_has = [&](const std::string& file_name) {
        Typeface* candidate = file_name.empty() ? nullptr : face(file_name);
        return candidate && candidate->has_glyph(character) ? candidate : nullptr;
    };
    Typeface* own = face(font == Font::reading ? reading_font : interface_font);
    if (!own) report_fault("A font of the game is missing");
    if (own && own->has_glyph(character)) return own;
    if (Typeface* found = if_it_has(language_font)) return found;
    if (const char* shaped = script_of(character).font) return face(shaped);
    for (const char* spare : spare_fonts)
        if (Typeface* found = if_it_has(spare)) return found;
    return own;
}

std::vector<Typesetter::Run> Typesetter::split_into_runs(Font font, const std::string& line)
{
    std::vector<Run> runs;
    const std::u32string characters = to_utf32(line);
    const std::vector<UBiDiLevel> levels = direction_levels(characters);
    for (std::size_t at = 0; at < characters.size(); ++at) {
        const char32_t character = characters[at];
        if (character < ' ' || (runs.empty() && is_invisible(character))) continue;
        if (!is_invisible(character)) {
            Run wanted{face_for(font, character), script_of(character).tag};
            wanted.level = levels[at];
            if (!wanted.face) continue;
            for (const Tightening& tightening : tightenings)
                if (character == tightening.character && wanted.face == face(tightening.font)) {
                    wanted.trim_left = tightening.left;
                    wanted.trim_right = tightening.right;
                }
            const bool alone = wanted.trim_left > 0 || wanted.trim_right > 0;
            if (runs.empty() || alone || runs.back().face != wanted.face || runs.back().script != wanted.script ||
                runs.back().level != wanted.level || runs.back().trim_left > 0 || runs.back().trim_right > 0)
                runs.push_back(wanted);
        }
        runs.back().text += to_utf8({&character, 1});
        runs.back().written.push_back(at);
    }
    return in_reading_order(std::move(runs));
}

/// From the order in which they were written to the order in which they stand, from the left. Each run of letters that
/// read right to left is shaped that way by its font.
std::vector<Typesetter::Run> Typesetter::in_reading_order(std::vector<Run> runs)
{
    if (std::ranges::all_of(runs, [](const Run& run) { return run.level == 0; })) return runs;
    std::vector<UBiDiLevel> levels;
    for (const Run& run : runs) levels.push_back(run.level);
    std::vector<std::int32_t> written(runs.size());
    ubidi_reorderVisual(levels.data(), static_cast<std::int32_t>(levels.size()), written.data());
    std::vector<Run> standing;
    for (const std::int32_t index : written) standing.push_back(std::move(runs[static_cast<std::size_t>(index)]));
    return standing;
}

double Typesetter::run_width(const Run& run)
{
    return run.face->width(run.text, run.script) - run.trim_left - run.trim_right;
}

double Typesetter::width(Font font, const std::string& line)
{
    auto& known = widths[static_cast<int>(font)];
    if (const auto found = known.find(line); found != known.end()) return found->second;
    if (known.size() >= most_widths_kept) known.clear();
    double sum = 0;
    for (const Run& run : split_into_runs(font, line)) sum += run_width(run);
    return known[line] = sum;
}

const Typesetter::Line& Typesetter::render(Font font, const std::string& line, int pixels_per_em, double outline)
{
    forget_unused_lines();
    const auto [entry, is_new] = lines.try_emplace({pixels_per_em, outline, font, line});
    Line& rendered = entry->second;
    rendered.last_used = frame_count();
    if (!is_new) return rendered;

    std::vector<Typeface::Lettering> pieces;
    std::vector<int> places;
    double end = 0; // Of the pieces so far, in pixels; past a tightened glyph, not a whole one.
    const auto pixel = [](double at) { return static_cast<int>(std::lround(at)); };
    for (const Run& run : split_into_runs(font, line)) {
        pieces.push_back(run.face->render(run.text, run.script, pixels_per_em));
        if (run.trim_left <= 0 && run.trim_right <= 0) {
            places.push_back(pixel(end));
            end = places.back() + pieces.back().shape.width;
            continue;
        }
        // It stands over the room taken off its sides, and the next piece over what is left of it.
        places.push_back(pixel(end - run.trim_left * pixels_per_em));
        end += (run.face->width(run.text, run.script) - run.trim_left - run.trim_right) * pixels_per_em;
    }
    auto [shape, colours, baseline] = join_lettering(pieces, places);
    if (shape.pixels.empty()) return rendered;
    Display& display = *platform().display;
    if (outline > 0) {
        // The outline goes round the pictures as well.
        for (std::size_t at = 0; at < colours.pixels.size(); ++at) {
            const std::uint8_t alpha = std::max(shape.pixels[at].alpha, colours.pixels[at].alpha);
            shape.pixels[at] = {alpha, alpha, alpha, alpha};
        }
        rendered.texture = display.make_texture(dilated(shape, outline));
    } else {
        rendered.texture = display.make_texture(shape);
        if (!colours.pixels.empty()) rendered.colours = display.make_texture(colours);
    }
    rendered.area = Rect{0, -1.0 * baseline, 1.0 * shape.width, 1.0 * shape.height}.grown(std::ceil(outline));
    return rendered;
}

void Typesetter::forget_unused_lines()
{
    if (frame_count() < last_tidied + frame_rate) return;
    last_tidied = frame_count();
    std::erase_if(lines,
                  [&](const auto& entry) { return entry.second.last_used < last_tidied - frames_a_line_is_kept; });
}

bool Typesetter::can_draw(Font font, const std::string& text)
{
    for (const char32_t character : to_utf32(text)) {
        if (character < ' ' || is_invisible(character)) continue;
        const Typeface* found = face_for(font, character);
        if (!found || !found->has_glyph(character)) return false;
    }
    return true;
}

Caret Typesetter::caret(Font font, const std::string& line, std::size_t characters)
{
    // The caret stands on the far side of the last character before it, as that character reads, or before any on the
    // near side of the first. A character that no run holds, such as a control character, is passed over.
    const std::vector<Run> runs = split_into_runs(font, line);
    const Run* holder = nullptr;
    double holder_start = 0;
    std::size_t held = 0; // How many of the holder's characters stand before the caret.
    std::size_t nearest = 0;
    double start = 0;
    for (const Run& run : runs) {
        for (std::size_t n = 0; n < run.written.size(); ++n) {
            const std::size_t at = run.written[n];
            const bool nearer =
                characters == 0 ? !holder || at < nearest : at < characters && (!holder || at > nearest);
            if (!nearer) continue;
            holder = &run;
            holder_start = start;
            held = characters == 0 ? n : n + 1;
            nearest = at;
        }
        start += run_width(run);
    }
    if (!holder) return {};
    const double whole = run_width(*holder);
    double before = held == 0 ? 0 : whole;
    if (held > 0 && held < holder->written.size()) {
        const std::u32string letters = to_utf32(holder->text);
        before = holder->face->width(to_utf8(std::u32string_view(letters).substr(0, held)), holder->script);
    }
    const bool leftwards = holder->level % 2 == 1;
    return {leftwards ? holder_start + whole - before : holder_start + before, leftwards};
}

bool Typesetter::set_language_font(const std::string& file_name)
{
    faces.erase(file_name); // It may have been downloaded since it was last tried.
    const bool usable = file_name.empty() || face(file_name);
    language_font = usable ? file_name : "";
    widths = {};
    lines.clear();
    return usable;
}

} // namespace wb
