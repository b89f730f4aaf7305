/*
 * Draws a game's block on the result screen: `draw_summary` looks up the game's traits and passes
 * the result to the summary registered there, if there is one. The functions in `summary` are
 * parts for such blocks: lines of counts, a bar of marks and two columns of answers. Nothing is
 * kept between calls; places come from the arguments and from fixed boxes. Where several count
 * lines share a box, their label size is settled before the first is drawn.
 */
#include "minigames/framework/result/summaries.hpp"

#include "art/guides.hpp"
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/traits.hpp"
#include "runtime/draw.hpp"
#include "runtime/values.hpp"
#include "runtime/view.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {

namespace summary {

namespace {

constexpr int marks_per_bar = 5;

/// The "---" of a word never said, in solid faded ink on the white of the list: white ringed in ink, as it was, read as
/// letters that failed to draw. Each dash stands apart and on the line the words stand on, as the blanks of a page do.
void draw_blanks(Vec2 centre, double size)
{
    // At size 30 the dashes are drawn at size 39, 33 px apart and 9 px below the centre.
    const double step = size * 1.1;
    for (int dash = -1; dash <= 1; ++dash)
        draw_text(centre.x + dash * step, centre.y + size * 0.3, "-",
                  {.font = Font::reading, .size = size * 1.3, .colour = colour::faded_ink});
}

} // namespace

std::string label_or(const std::string& label, std::string_view key)
{
    // Only the key is looked up, so a label that is passed in must already be in the learner's
    // language.
    return label.empty() ? localizedString(key) : label;
}

void draw_mark(Vec2 centre, bool is_right, double scale)
{
    draw_sprite(spr::mg_mark, centre.x, centre.y, {.frame = is_right ? mark::right : mark::wrong, .scale = scale});
}

namespace {

TextStyle count_label_style(Rect area, double size)
{
    // The 150 px held back cover the 62 before the label and the figure's 84 at most, with 4 to
    // spare. In an area 452 wide a label may take 302 and ends by 364, while the figure starts at
    // 368 or later.
    return {.size = size, .halign = HAlign::left, .max_width = area.width - 150};
}

} // namespace

void draw_count(Rect area, int line, const Sprite& sign, int frame, const std::string& label, const std::string& figure,
                double label_size)
{
    const double y = area.y + 30 + line * line_step;
    draw_sprite_fitted(sign, Rect::centred(area.x + 24, y, 48, 48), {.frame = frame});
    draw_text(area.x + 62, y, label, count_label_style(area, label_size));
    draw_text(area.right(), y, figure, {.size = 38, .halign = HAlign::right, .max_width = 84});
}

double common_count_label_size(Rect area, std::initializer_list<std::string_view> labels)
{
    // Starting from the usual size means the result can only shrink; an empty list gives 28. The
    // labels are measured in the style `draw_count` draws them in, and the two must stay the same
    // for the size to fit.
    double size = count_label_size;
    for (const std::string_view label : labels)
        size = std::min(size, fitted_text_size(label, count_label_style(area, count_label_size)));
    return size;
}

std::vector<CountLine> word_count_lines(const MinigameResult& result, const std::string& matched_label,
                                        const std::string& missed_label)
{
    // Each label falls back by itself, so a caller may replace one and leave the other empty.
    return {{spr::mg_mark, mark::right, label_or(matched_label, "wordsmatched"), to_text(result.iCorrect)},
            {spr::mg_mark, mark::wrong, label_or(missed_label, "wordsmissed"), to_text(result.iWrong)}};
}

void draw_counts(const std::vector<CountLine>& lines)
{
    // The 8 px taken off leave 30 px above the first line's centre and below the last's. Two lines
    // make an area 128 high around y 290: it starts at 226 and the lines stand at 256 and 324.
    const Rect area = Rect::centred(counts_box.centre().x, counts_box.centre().y, counts_box.width - 48,
                                    static_cast<double>(lines.size()) * line_step - 8);
    draw_nine_slice(spr::inset, counts_box);
    double size = count_label_size;
    for (const CountLine& line : lines)
        size = std::min(size, fitted_text_size(line.label, count_label_style(area, count_label_size)));
    for (int line = 0; line < std::ssize(lines); ++line)
        draw_count(area, line, lines[line].sign, lines[line].frame, lines[line].label, lines[line].figure, size);
}

void draw_marks(double y, const std::string& label, int marked, int frame)
{
    // The marks stand 72 px apart with the third in the middle. With `marked` at 3 the first three
    // take `frame` and two stay empty; a count above five fills the bar, and zero or less leaves
    // it empty.
    const double middle = wide_box.centre().x;
    draw_text(middle, y, label, {.size = 30, .max_width = wide_box.width - 40});
    for (int index = 0; index < marks_per_bar; ++index)
        draw_sprite(spr::mg_mark, middle + (index - 2) * 72, y + 58, {.frame = index < marked ? frame : mark::empty});
}

std::string shown_answer(const std::string& given)
{
    // The marks travel between the duel's two games as they stand, in English, and are put in words only here.
    if (to_lower(given) == "not picked") return localizedString("mg_not_picked");
    // Unlike "not picked", these must match to the letter: a change of case or punctuation where
    // they are recorded would show the English text as it stands.
    if (given == "Too slow!") return localizedString("mg_too_slow");
    if (given == "Timed out!") return localizedString("mg_timed_out");
    if (given == "Wrong!") return localizedString("mg_wrong");
    return given;
}

void draw_answer(Vec2 centre, const std::string& text, Colour colour, double size, double width)
{
    // A text of blanks alone counts as no answer; any other is drawn with its blanks untrimmed.
    draw_text(centre.x, centre.y, trimmed(text).empty() ? "---" : text,
              {.font = Font::reading, .size = size, .colour = colour, .max_width = width, .literal = true});
}

void draw_two_columns(std::string_view given_header, const std::vector<std::string>& given,
                      const std::vector<int>& verdicts, const std::vector<std::string>& correct, bool blank_in_white)
{
    // The columns are centred at 480 and 820. Answers take 310 px at most, so the left ones end by
    // 635 and the right ones start no earlier than 665.
    constexpr double left = answers_box.x + 200;
    constexpr double right = answers_box.right() - 180;
    constexpr TextStyle header{.size = 22, .colour = colour::blue, .max_width = 300};
    draw_text(left, answers_box.y + 22, to_upper(localizedString(given_header)), header);
    draw_text(right, answers_box.y + 22, to_upper(localizedString("mg_column_correct")), header);

    // `correct` sets the number of rows, and the other lists may be shorter. A row without a given
    // answer shows the correct one alone, with no mark; a missing verdict reads as 0 and so as
    // wrong.
    const int rows = static_cast<int>(correct.size());
    // Rows stand 48 px apart until they would outgrow the 250 px left under the header: five still
    // fit, six close up to about 41.7, and eight to 31.25 with text of about 24.4. The `max` keeps
    // an empty list from dividing by zero.
    const double step = std::min(48.0, (answers_box.height - 50) / std::max(rows, 1));
    const double size = std::min(30.0, step * 0.78);
    for (int row = 0; row < rows; ++row) {
        const double y = answers_box.y + 40 + step * (row + 0.5);
        const bool is_right = entry(verdicts, row) == 1;
        draw_answer({right, y}, correct[row], colour::ink, size);
        if (row >= std::ssize(given)) continue;
        draw_mark({answers_box.x + 30, y}, is_right, size / 64);
        // Only a truly blank answer takes this branch. A recorded mark such as "Not picked" is
        // text, so it goes on to be translated and takes the verdict's ink.
        if (blank_in_white && trimmed(given[row]).empty())
            draw_blanks({left, y}, size);
        else
            draw_answer({left, y}, shown_answer(given[row]), is_right ? right_ink : wrong_ink, size);
    }
}

} // namespace summary

void draw_summary(int mg, const MinigameResult& result, double entrance, int page)
{
    const MinigameTraits& traits = minigame_traits(mg);
    // The inset has to come first, or it would cover the summary. It is left out when the summary
    // sizes its own box, and for games without a score board.
    if (traits.score_board && !traits.summary_sizes_box) draw_nine_slice(spr::inset, summary::answers_box);
    if (traits.summary) traits.summary(result, {.entrance = entrance, .page = page});
}

void draw_word_counts(Rect area, int matched, int missed)
{
    using summary::draw_count;
    // The labels are fetched once, so that the texts measured are the very ones drawn. No box is
    // drawn behind them.
    const std::string right = localizedString("wordsmatched");
    const std::string wrong = localizedString("wordsmissed");
    const double size = summary::common_count_label_size(area, {right, wrong});
    draw_count(area, 0, spr::mg_mark, mark::right, right, to_text(matched), size);
    draw_count(area, 1, spr::mg_mark, mark::wrong, wrong, to_text(missed), size);
}

void draw_result_guide()
{
    // The picture stays between x 140 and 410, clear of `counts_box`, which starts at 440.
    draw_sprite_fitted(spr::guide_dove, Rect::centred(275, 340, 270, 390));
}

} // namespace wb
