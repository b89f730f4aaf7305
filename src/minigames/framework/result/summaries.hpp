#pragma once

#include "minigames/framework/result/minigame_result.hpp"
#include "runtime/colour.hpp"
#include "runtime/geometry.hpp"
#include "runtime/sprite.hpp"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

// What the result screen shows of a game, in the coordinates of the interface view, and the parts that the games'
// own summaries are made of.

/// The game's own block, by its registered summary.
void draw_summary(int mg, const MinigameResult& result, double entrance, int page);

/// The lines of words matched and missed, at the top of the area.
void draw_word_counts(Rect area, int matched, int missed);

/// The guide who stands at the left of the standard panel.
void draw_result_guide();

namespace summary {

inline constexpr Rect counts_box{440, 140, 500, 300}; ///< Room for "Palabras acertadas" beside a figure of "0:56".
inline constexpr Rect wide_box{450, 110, 640, 380};
inline constexpr Rect answers_box{280, 120, 720, 300}; ///< Inside a score board.
inline constexpr double line_step = 68;
inline constexpr double count_label_size = 28;
inline constexpr int most_rows = 6;

inline constexpr Colour right_ink = rgb(0x1F9440);
inline constexpr Colour wrong_ink = rgb(0xD93A32);

/// The entry, or an empty one beyond the end of the list.
template <class T>
T entry(const std::vector<T>& list, int index)
{
    return index < std::ssize(list) ? list[index] : T{};
}

/// The label, or the text of the key when it is empty.
std::string label_or(const std::string& label, std::string_view key);

void draw_mark(Vec2 centre, bool is_right, double scale = 1);

/// An answer as the learner reads it: the mark that a game records for a question left unanswered ("Not Picked",
/// "Not picked"), or a duel for an answer too slow or timed out ("Too slow!", "Timed out!") or for the bot's wrong
/// word ("Wrong!"), in her language, any other as it stands.
std::string shown_answer(const std::string& given);

/// A sign, a label and a figure at the right end, on the given line of the area; the label at `label_size` at most.
void draw_count(Rect area, int line, const Sprite& sign, int frame, const std::string& label, const std::string& figure,
                double label_size = count_label_size);

/// The size at which each of these labels fits the lines of the area, so that the lines of one box read alike
/// rather than a longer label standing smaller than the rest.
double common_count_label_size(Rect area, std::initializer_list<std::string_view> labels);

/// A line of `draw_counts`.
struct CountLine {
    Sprite sign;
    int frame = 0;
    std::string label;
    std::string figure;
};

/// The lines of words matched and missed; a label that is left empty is the usual one.
std::vector<CountLine> word_count_lines(const MinigameResult& result, const std::string& matched_label = {},
                                        const std::string& missed_label = {});

/// The inset of `counts_box` with its lines.
void draw_counts(const std::vector<CountLine>& lines);

/// A label with a bar of five marks under it, the first `marked` of them in `frame`.
void draw_marks(double y, const std::string& label, int marked, int frame);

/// An answer in the reading font, "---" for none.
void draw_answer(Vec2 centre, const std::string& text, Colour colour, double size, double width = 310);

/// What the learner gave beside what was asked, on a score board. With `blank_in_white`, an answer that was never
/// given is a white "---" ringed in ink, which reads on the light board as white does on a dark one; otherwise it
/// takes the colour of a wrong answer.
void draw_two_columns(std::string_view given_header, const std::vector<std::string>& given,
                      const std::vector<int>& verdicts, const std::vector<std::string>& correct,
                      bool blank_in_white = false);

} // namespace summary

} // namespace wb
