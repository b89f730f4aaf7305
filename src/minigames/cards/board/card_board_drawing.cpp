#include "art/cards.hpp"
#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/board/p_card_game.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/framework/category_names.hpp"
#include "multiplayer/pieces/duel_cards.hpp"
#include "player/avatars.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

constexpr Rect own_panel{30, 24, 270, 104};
constexpr Rect their_panel{900, 24, 270, 104};
constexpr double avatar_size = 84;
constexpr double name_width = 120;
constexpr double boxes_line = 160;
constexpr double box_step = 48;
constexpr double score_line = 214;
constexpr Vec2 clock_at{screen_centre.x, 58};
constexpr double category_line = 0.93 * 720;
/// Under the cards as they are dealt, the top row a little below its top edge.
constexpr Rect table_area{90, 96, 1100, 590};
constexpr Rect mode_panel = Rect::centred(screen_centre.x, screen_centre.y, 860, 400);

/// The tag as the learner reads it: whether the player is online, in her language.
std::string shown_tag(std::string_view tag)
{
    if (tag == "Online") return localizedString("mg7_online");
    if (tag == "Offline") return localizedString("mg7_offline");
    return std::string(tag);
}

void draw_player_panel(Rect area, int avatar, std::string_view name, std::string_view tag, int trophy)
{
    draw_nine_slice(spr::cards_player_panel, area);
    if (avatar >= 0) {
        draw_avatar(avatar, {area.x + 54, area.y + 48}, avatar_size);
    } else {
        // Nobody yet: the search is still on.
        draw_circle({area.x + 54, area.y + 48}, avatar_size / 2, colour::sand);
        draw_sprite(spr::glyph_question, area.x + 54, area.y + 46, {.scale = 0.6});
    }
    draw_text(area.x + 108, area.y + 32, to_upper(name),
              {.size = 26, .halign = HAlign::left, .max_width = name_width, .literal = true});
    draw_sprite(spr::cards_trophy, area.x + 126, area.y + 70, {.frame = trophy - 1, .scale = 0.8});
    draw_nine_slice(spr::pill, Rect::centred(area.x + 196, area.y + 70, 100, 30), {.tint = colour::sand});
    draw_text(area.x + 196, area.y + 69, shown_tag(tag), {.size = 18, .colour = colour::faded_ink, .max_width = 88});
}

void draw_score_boxes(double left, const std::vector<int>& outcomes)
{
    for (int box = 0; box < p_card_game::card_count; ++box)
        draw_sprite(spr::cards_score_box, left + box_step * box, boxes_line, {.frame = score_box::empty});
    // A game longer than six rounds draws its squares on beyond the boxes.
    for (std::size_t entry = 0; entry < outcomes.size(); ++entry)
        draw_sprite(spr::cards_score_box, left + box_step * static_cast<double>(entry), boxes_line,
                    {.frame = outcomes[entry] == 1 ? score_box::won : score_box::lost});
}

} // namespace

Rect p_card_game::table() const
{
    return {table_area.x, table_area.y - table_raised, table_area.width, table_area.height + table_raised};
}

void p_card_game::draw_scene() const
{
    Super::draw_scene();
    draw_nine_slice(spr::cards_table, table(), {.alpha = openness});
}

void p_card_game::draw_play() const
{
    if (gameplay_state == choosing) draw_titled_panel(mode_panel, minigame_name(mg_index));
    if (gameplay_state < mode_taken || gameplay_state > playing) return;
    // Until the cards are dealt the two players stand over the board in large: the opponent, once found, with the
    // tag that tells whether it plays online. The board's own panels, squares and clock would show round their edges,
    // the opponent's "??????" a second time, and come with the cards.
    if (mode == duel && gameplay_state < playing)
        return draw_duel_cards(
            leaderboard_score == "Online",
            {.icon = e_icon >= 0 ? std::optional(e_icon) : std::nullopt, .name = e_name, .label = e_leaderboard_score});
    draw_mg4_fragments();
}

void p_card_game::draw_mg4_fragments() const
{
    draw_player_panel(own_panel, p_icon, p_name, leaderboard_score, trophy_image_index);
    draw_score_boxes(own_panel.x + 26, users_answers_booleans);
    draw_text(own_panel.centre().x, score_line,
              fmt::format("{:03}/{:03}", static_cast<int>(p_score), static_cast<int>(max_score)),
              {.size = 36, .colour = colour::white, .outline = 4});

    if (mode == duel) {
        draw_player_panel(their_panel, e_icon, e_name, e_leaderboard_score, trophy_image_index);
        draw_score_boxes(their_panel.x + 26, enemys_answers_booleans);
        draw_text(their_panel.centre().x, score_line,
                  fmt::format("{:03}/{:03}", static_cast<int>(e_score), static_cast<int>(max_score)),
                  {.size = 36, .colour = colour::white, .outline = 4});
    }

    draw_nine_slice(spr::cards_clock_panel, Rect::centred(clock_at.x, clock_at.y, 190, 64));
    draw_text(clock_at.x + 18, clock_at.y - 4, clock_text(), {.size = 36});

    // The category comes with the cards: the search's Cancel button stands where it goes, and the side that takes the
    // host's cards does not know it before they come.
    if (s_category_name_for_draw.empty() || gameplay_state < playing) return;
    draw_text(
        screen_centre.x, category_line, to_upper(category_in_language(s_category_name_for_draw)),
        {.font = Font::reading, .size = 34, .colour = colour::white, .max_width = 700, .outline = 4, .literal = true});
}

} // namespace wb
