#include "minigames/framework/result/summaries.hpp"

#include "art/guides.hpp"
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "core/clock.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/draw.hpp"
#include "runtime/ease.hpp"
#include "runtime/values.hpp"
#include "runtime/view.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr Rect counts_box{440, 140, 420, 300};
constexpr Rect wide_box{450, 110, 640, 380};
constexpr Rect answers_box{280, 120, 720, 300};
constexpr double line_step = 68;
constexpr int marks_per_bar = 5;
constexpr int most_rows = 6;

constexpr Colour right_ink = rgb(0x1F9440);
constexpr Colour wrong_ink = rgb(0xD93A32);

/// The entry, or an empty one beyond the end of the list.
template <class T>
T entry(const std::vector<T>& list, int index)
{
    return index < std::ssize(list) ? list[index] : T{};
}

std::string label_or(const std::string& label, std::string_view key)
{
    return label.empty() ? localizedString(key) : label;
}

void draw_mark(Vec2 centre, bool is_right, double scale = 1)
{
    draw_sprite(spr::mg_mark, centre.x, centre.y, {.frame = is_right ? mark::right : mark::wrong, .scale = scale});
}

/// A sign, a label and a figure at the right end.
void draw_count(Rect area, int line, const Sprite& sign, int frame, const std::string& label, const std::string& figure)
{
    const double y = area.y + 30 + line * line_step;
    draw_sprite_fitted(sign, Rect::centred(area.x + 24, y, 48, 48), {.frame = frame});
    draw_text(area.x + 62, y, label, {.size = 28, .halign = HAlign::left, .max_width = area.width - 150});
    draw_text(area.right(), y, figure, {.size = 38, .halign = HAlign::right, .max_width = 84});
}

void draw_counts(int mg, const MinigameResult& result)
{
    const int lines = mg == 2 ? 3 : 2;
    const Rect area =
        Rect::centred(counts_box.centre().x, counts_box.centre().y, counts_box.width - 48, lines * line_step - 8);
    draw_nine_slice(spr::inset, counts_box);
    draw_count(area, 0, spr::mg_mark, mark::right, label_or(result.s_matched, "wordsmatched"),
               to_text(result.iCorrect));
    draw_count(area, 1, spr::mg_mark, mark::wrong, label_or(result.s_failed, "wordsmissed"), to_text(result.iWrong));
    if (mg == 2)
        draw_count(area, 2, spr::icon_clock, 0, label_or(result.s_time, "completedtime"),
                   scp_format_time(Seconds(result.iTime)));
}

void draw_marks(double y, const std::string& label, int marked, int frame)
{
    const double middle = wide_box.centre().x;
    draw_text(middle, y, label, {.size = 30, .max_width = wide_box.width - 40});
    for (int index = 0; index < marks_per_bar; ++index)
        draw_sprite(spr::mg_mark, middle + (index - 2) * 72, y + 58, {.frame = index < marked ? frame : mark::empty});
}

void draw_topic_talk(const MinigameResult& result)
{
    draw_nine_slice(spr::inset, wide_box);
    if (result.result_stage == 1) return draw_marks(265, result.s_correct, result.iCorrect, mark::right);
    draw_marks(150, result.s_words, result.iCorrect, mark::right);
    draw_marks(280, result.s_errors, result.iWrong, mark::wrong);
    if (result.has_feedback)
        draw_label({wide_box.x + 30, 390, wide_box.width - 60, 80}, result.s_feedback, {.size = 26});
}

void draw_trail_page(const MinigameResult& result, int page)
{
    std::vector<std::string> picked = entry(result.picked_rows, page);
    picked.erase(std::ranges::find(picked, ""), picked.end());
    picked.resize(std::min<std::size_t>(picked.size(), page + 1));
    for (int place = 0; place < most_rows; ++place) {
        const int frame = place < std::ssize(picked) ? mark::right : place <= page ? mark::wrong : mark::empty;
        draw_sprite(spr::mg_mark, screen_centre.x - 175 + 70 * place, 165, {.frame = frame});
    }
    draw_paragraph(Rect::centred(screen_centre.x, 290, 540, 170), scp_array_to_string(picked, " - "),
                   {.font = Font::reading, .size = 36, .colour = right_ink});
}

void draw_answer(Vec2 centre, const std::string& text, Colour colour, double size, double width = 310)
{
    draw_text(centre.x, centre.y, trimmed(text).empty() ? "---" : text,
              {.font = Font::reading, .size = size, .colour = colour, .max_width = width, .literal = true});
}

void draw_said_words(const MinigameResult& result)
{
    for (int row = 0; row < std::min<int>(most_rows, result.users_answers.size()); ++row)
        draw_answer({screen_centre.x, answers_box.y + 38 + 45 * row}, result.users_answers[row],
                    entry(result.users_answers_booleans, row) == 1 ? right_ink : wrong_ink, 30, 660);
}

/// What the learner gave beside what was asked.
void draw_two_columns(std::string_view given_header, const std::vector<std::string>& given,
                      const std::vector<int>& verdicts, const std::vector<std::string>& correct)
{
    constexpr double left = answers_box.x + 200;
    constexpr double right = answers_box.right() - 180;
    constexpr TextStyle header{.size = 22, .colour = colour::blue, .max_width = 300};
    draw_text(left, answers_box.y + 22, to_upper(localizedString(given_header)), header);
    draw_text(right, answers_box.y + 22, to_upper(localizedString("mg_column_correct")), header);

    const int rows = static_cast<int>(correct.size());
    const double step = std::min(48.0, (answers_box.height - 50) / std::max(rows, 1));
    const double size = std::min(30.0, step * 0.78);
    for (int row = 0; row < rows; ++row) {
        const double y = answers_box.y + 40 + step * (row + 0.5);
        const bool is_right = entry(verdicts, row) == 1;
        draw_answer({right, y}, correct[row], colour::ink, size);
        if (row >= std::ssize(given)) continue;
        draw_mark({answers_box.x + 30, y}, is_right, size / 64);
        draw_answer({left, y}, given[row], is_right ? right_ink : wrong_ink, size);
    }
}

void draw_heard_words(const MinigameResult& result)
{
    std::vector<std::string> heard = result.spoken_word;
    heard.resize(result.d_word.size());
    std::vector<int> verdicts;
    for (std::size_t row = 0; row < heard.size(); ++row) verdicts.push_back(heard[row] == result.d_word[row]);
    draw_two_columns("mg_column_spoken", heard, verdicts, result.d_word);
}

void draw_spelling(Vec2 start, const std::string& answer, const std::string& word, double scale)
{
    const std::vector<std::string> typed = characters(to_upper(answer));
    const std::vector<std::string> wanted = characters(to_upper(word));
    for (int index = 0; index < std::ssize(typed); ++index)
        draw_text(start.x + (index + 0.5) * 25 * scale, start.y, typed[index],
                  {.font = Font::reading,
                   .size = 28 * scale,
                   .colour = typed[index] == entry(wanted, index) ? right_ink : wrong_ink,
                   .literal = true});
}

/// The word, the first try and its accuracy slide in one column after the other.
void draw_spelling_columns(const MinigameResult& result, double entrance)
{
    draw_nine_slice(spr::inset, wide_box);
    for (int column = 0; column < 3; ++column) {
        const double arrived = std::clamp(entrance * 3 - column, 0.0, 1.0);
        const Placed sliding({.x = (arrived - 1) * 20, .alpha = arrived});
        for (int row = 0; row < std::min<int>(most_rows, result.words.size()); ++row) {
            const double y = wide_box.y + 48 + 57 * row;
            const std::string& word = result.words[row];
            const std::string answer = entry(result.first_answers, row);
            const int letters = std::max(char_count(word), char_count(answer));
            const double scale = letters > 9 ? 9.0 / letters : 1;
            if (column == 0)
                draw_text(wide_box.x + 30, y, to_upper(word),
                          {.font = Font::reading, .size = 28, .halign = HAlign::left, .max_width = 220});
            if (column == 1) draw_spelling({wide_box.x + 275, y}, answer, word, scale);
            if (column == 2)
                draw_text(wide_box.right() - 28, y, to_text(round_even(entry(result.accuracy, row))) + "%",
                          {.size = 28, .halign = HAlign::right});
        }
    }
}

void draw_robot(const MinigameResult& result, double entrance)
{
    const Placed sliding({.x = -100 * (1 - eased(Ease::out_cubic, entrance))});
    constexpr Vec2 robot{330, 330};
    for (int part = 0; part < spr::mg_robot.frames; ++part) {
        const double y = robot.y + entry(result.robo_y, part);
        if (entry(result.robo_alp, part / 2) > 0)
            draw_sprite(spr::mg_robot, robot.x, y, {.frame = part});
        else
            draw_sprite(spr::mg_robot, robot.x, y, {.frame = part, .tint = colour::sand, .silhouette = true});
    }
    if (result.round_passed == result.total_round)
        draw_sprite(spr::mg_robot_glow, robot.x, robot.y + result.eye_glow_y);

    constexpr Rect box{540, 160, 520, 260};
    const Rect area = box.grown(-32);
    draw_nine_slice(spr::inset, box);
    draw_count(area, 0, spr::mg_mark, mark::right, result.txt_pair_match, to_text(result.pair_match));
    draw_count(area, 1, spr::mg_mark, mark::wrong, result.txt_pair_miss, to_text(result.pair_miss));
    draw_count(area, 2, spr::icon_star, 0, result.txt_round_pass, to_text(result.round_passed));
}

} // namespace

void draw_summary(int mg, const MinigameResult& result, double entrance, int page)
{
    if (has_score_board(mg)) draw_nine_slice(spr::inset, answers_box);
    switch (mg) {
    case 1:
    case 2: return draw_counts(mg, result);
    case 3: return draw_topic_talk(result);
    case 4: return draw_trail_page(result, page);
    case 5: return draw_said_words(result);
    case 6: return draw_spelling_columns(result, entrance);
    case 7: return draw_two_columns("mg_column_picked", result.l_word, result.l_iscorrect, result.q_answer);
    case 8:
        if (result.user_picked.size() != result.user_correct.size())
            return draw_two_columns("mg_column_spoken", {}, {}, result.words);
        return draw_two_columns("mg_column_spoken", result.user_picked, result.user_correct, result.words);
    case 9: return draw_robot(result, entrance);
    case 10:
        return draw_two_columns("mg_column_picked", result.answer_list, result.answer_iscorrect, result.c_answer_list);
    case 12: return draw_heard_words(result);
    }
}

void draw_word_counts(Rect area, int matched, int missed)
{
    draw_count(area, 0, spr::mg_mark, mark::right, localizedString("wordsmatched"), to_text(matched));
    draw_count(area, 1, spr::mg_mark, mark::wrong, localizedString("wordsmissed"), to_text(missed));
}

void draw_result_guide()
{
    draw_sprite_fitted(spr::guide_dove, Rect::centred(275, 340, 270, 390));
}

} // namespace wb
