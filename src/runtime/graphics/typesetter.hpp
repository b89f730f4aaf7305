#pragma once

#include "platform/display.hpp"
#include "platform/typeface.hpp"
#include "runtime/draw_text.hpp"

#include <map>
#include <unordered_map>

namespace wb {

/// Measures and renders single lines, choosing a font for each stretch of one script, and remembers the results for
/// as long as they are in use.
class Typesetter {
public:
    /// A line on the graphics card: white, to be tinted.
    struct Line {
        std::unique_ptr<Texture> texture;
        std::unique_ptr<Texture> colours; ///< What keeps its own colours, drawn over the tinted letters; often none.
        Rect area;                        ///< In pixels, from the start of the baseline.
        std::int64_t last_used = 0;
    };

    /// In ems.
    double width(Font font, const std::string& line);

    /// With an outline above 0, the letters grown by that many pixels.
    const Line& render(Font font, const std::string& line, int pixels_per_em, double outline);

    bool set_language_font(const std::string& file_name);

    /// Whether a font has each of its characters, in one of the two fonts' lines of spares.
    bool can_draw(Font font, const std::string& text);

    /// Where a caret stands after the first `characters` characters as they were written, in ems from the line's left.
    Caret caret(Font font, const std::string& line, std::size_t characters);

private:
    struct Run {
        Typeface* face = nullptr;
        const char* script = nullptr;
        std::string text;
        double trim_left = 0; ///< In ems, taken off a glyph set alone whose sides are too wide.
        double trim_right = 0;
        std::uint8_t level = 0;           ///< Of direction: odd where it reads right to left.
        std::vector<std::size_t> written; ///< Where each of its characters stands in the line as it was written.
    };

    Typeface* face(const std::string& file_name);
    Typeface* face_for(Font font, char32_t character);
    std::vector<Run> split_into_runs(Font font, const std::string& line);
    static std::vector<Run> in_reading_order(std::vector<Run> runs);
    static double run_width(const Run& run);
    void forget_unused_lines();

    std::map<std::string, std::unique_ptr<Typeface>> faces;
    std::string language_font;
    std::array<std::unordered_map<std::string, double>, 2> widths;
    std::map<std::tuple<int, double, Font, std::string>, Line> lines;
    std::int64_t last_tidied = 0;
};

/// Whether some font of the game has every character of the text; what none has would be drawn as an empty box.
bool can_draw(std::string_view text);

} // namespace wb
