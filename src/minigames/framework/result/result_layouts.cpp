#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/stars.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/framework/window/word_review.hpp"
#include "rewards/cards/gui_card_reward.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/ease.hpp"
#include "runtime/values.hpp"
#include "ui/drawing/panels.hpp"

#include <algorithm>
#include <optional>

namespace wb {

namespace {

constexpr Vec2 reward_label{560, 535};
constexpr Vec2 score_label{905, 535};
constexpr double totals_y = 610;

constexpr Rect board_panel{250, 62, 780, 538};
constexpr Rect points_box{720, 436, 160, 84};
constexpr Rect score_bar{290, 540, 410, 32};
/// The fill stands 10 px inside the bar's ends and is 25 px long at the least, so that a low score still shows a bar.
constexpr double score_fill_inset = 10;
constexpr double score_fill_least = 25;

constexpr double card_step = 78;
/// How much larger a card won grows, and how far it rises, as it beckons.
constexpr double beckon_growth = 0.1;
constexpr double beckon_rise = 6;
constexpr double medal_scale = 0.75;
constexpr double medal_gap = 6;
constexpr TextStyle score_style{.size = 28, .colour = colour::faded_ink, .max_width = 300};
constexpr double passing_score = 50;

/// The cards won land in their slots one after another; while they wait to be dealt they beckon, each a little after
/// the one before.
void draw_cards(Vec2 middle, int won, double entrance, std::optional<double> beckon)
{
    for (int card = 0; card < most_stars; ++card) {
        const double x = middle.x + (card - 2) * card_step;
        draw_sprite(spr::mg_card, x, middle.y, {.frame = card_slot::empty});
        if (card >= won) continue;
        const double landed = std::clamp(entrance * most_stars - card, 0.0, 1.0);
        const double swing = beckon ? std::clamp(*beckon * 1.4 - card * 0.1, 0.0, 1.0) : 0;
        draw_sprite(spr::mg_card, x, middle.y - beckon_rise * swing,
                    {.frame = card_slot::won,
                     .scale = eased(Ease::out_back, landed) * (1 + beckon_growth * swing),
                     .angle = 6});
    }
}

} // namespace

// Their panel is lower than the result's, whose dimmed edge and title would peek out above and beside theirs, so the
// result fades out as their panel comes and back as it goes.
double gui_mg_result::hidden_by_cards()
{
    const auto cards = first<gui_card_reward>();
    return cards ? std::clamp(cards->image_alpha, 0.0, 1.0) : 0.0;
}

void gui_mg_result::on_draw_interface()
{
    scp_fade_back(0.75 * image_alpha);
    const double shown = 1 - hidden_by_cards();
    if (!start_draw || shown <= 0) return;
    const Placed sliding({.x = x - screen_centre.x, .alpha = image_alpha * shown});
    if (has_score_board(mg_index))
        draw_score_board();
    else
        draw_standard_layout();

    const Placed fading({.alpha = image_alpha_0});
    if (!review)
        draw_summary(mg_index, result, entrance, curr_page);
    else if (!has_score_board(mg_index))
        draw_review_box(result.iCorrect, result.iWrong);
}

std::optional<double> gui_mg_result::beckoning() const
{
    if (!awaits_cards()) return std::nullopt;
    return beckon;
}

void gui_mg_result::draw_standard_layout() const
{
    draw_titled_panel(gui_mg_result::standard_panel, localizedString("gameresults"));
    if (minigame_traits(mg_index).shows_guide) draw_result_guide();
    if (review) return;

    draw_text(reward_label.x, reward_label.y, localizedString("total_reward"), score_style);
    draw_cards({reward_label.x, totals_y}, score.cards, entrance, beckoning());

    draw_text(score_label.x, score_label.y, localizedString("your_score") + ":", score_style);
    const bool is_good = score.total_score >= std::max(unlock_at_value, passing_score);
    draw_sprite(spr::mg_thumb, 825, totals_y - 5, {.frame = is_good ? thumb::up : thumb::try_again});
    draw_text(940, totals_y - 5, to_text(std::clamp(round_even(score.total_score), 0.0, 100.0)) + "%", {.size = 52});
    draw_won_medal();
}

void gui_mg_result::draw_score_board() const
{
    draw_titled_panel(board_panel, result.p_name.empty() ? localizedString("gameresults") : to_upper(result.p_name));
    if (review) return;
    draw_cards({score_bar.centre().x, points_box.centre().y + 2}, score.cards, entrance, beckoning());
    if (const double fill = minigame_traits(mg_index).score_bar_fill; fill > 0)
        draw_bar(score_bar, score.score_in_percentage / 100 * entrance, tone::green,
                 {.height = fill, .inset = score_fill_inset, .least = score_fill_least});

    draw_nine_slice(spr::card, points_box, {.frame = tone::yellow});
    draw_text(points_box.centre().x, points_box.centre().y - 6, to_text(score.points),
              {.size = 48, .colour = colour::yellow, .max_width = points_box.width - 24, .outline = 3});
    draw_text(points_box.centre().x, score_bar.centre().y, pad_number_with_zeros(score.score_in_percentage, 3) + "%");
    const bool is_good = score.total_score >= std::max(unlock_at_value, passing_score);
    draw_sprite(spr::mg_thumb, 948, 468, {.frame = is_good ? thumb::up : thumb::try_again});
    draw_won_medal();
}

namespace {

/// The largest the medal grows as it pops in, its ease's overshoot included.
double largest_medal_scale()
{
    static const double largest = [] {
        double least = 0;
        for (int step = 0; step <= 100; ++step) least = std::min(least, eased(gui_mg_result::medal_pop, step / 100.0));
        return gui_mg_result::medal_pop_from + (gui_mg_result::medal_pop_from - 1) * -least;
    }();
    return medal_scale * largest;
}

} // namespace

Vec2 gui_mg_result::won_medal_place() const
{
    if (has_score_board(mg_index)) return {948, 548};
    // Right of the score's label, clear of it even at its largest, and inside the panel once it has landed.
    const double label_right = score_label.x + measure_text(localizedString("your_score") + ":", score_style).x / 2;
    const double clear = label_right + medal_gap + spr::mg_medal.width * largest_medal_scale() / 2;
    const double last = standard_panel.right() - medal_gap - spr::mg_medal.width * medal_scale / 2;
    return {std::clamp(clear, 1055.0, last), totals_y - 30};
}

Rect gui_mg_result::won_medal_box() const
{
    const Vec2 centre = won_medal_place();
    const double scale = medal_scale * image_scale_1;
    return Rect::centred(centre.x, centre.y, spr::mg_medal.width * scale, spr::mg_medal.height * scale);
}

void gui_mg_result::draw_won_medal() const
{
    if (!draw_medal) return;
    const Vec2 centre = won_medal_place();
    draw_sunray(centre, 0.3 * image_scale_1, image_alpha_1);
    draw_sprite(spr::mg_medal, centre.x, centre.y, {.scale = medal_scale * image_scale_1});
}

} // namespace wb
