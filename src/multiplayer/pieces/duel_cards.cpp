/*
 * Draws the players' cards of a duel, both the large pair of the search and the smaller ones on a
 * game's board. All of them go through one routine, which lays out a card from its upper left
 * corner in offsets multiplied by a scale. No state is kept between calls: the learner's name and
 * avatar are read from the player object at each draw, while the opponent's come from the face
 * handed in. The search's board, cards and spinner take their places from the same constants, so
 * they move together.
 */
#include "multiplayer/pieces/duel_cards.hpp"

#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "runtime/values.hpp"
#include "runtime/view.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr Colour light_golden = rgb(0xFFDE75);
constexpr double avatar_size = 112;
constexpr double avatar_y_on_card = 78;
// The two centres lie 35 % of the screen width apart, while the cards and the board have fixed
// widths. The 330-wide cards neither overlap nor leave the 860-wide board as long as the screen is
// about 943 to 1514 wide.
constexpr double learner_x = screen_width * 0.325;
constexpr double opponent_x = screen_width * 0.675;
constexpr Vec2 search_card_size{330, 400};
constexpr double search_card_y = screen_centre.y - 70;
// The offsets in `draw_card` are written for a card 300 high. Here the scale is 400 / 300 = 1.33,
// which puts the avatar's centre 104 below the card's top instead of 78.
constexpr double search_card_scale = search_card_size.y / 300;
/// The board the two cards stand on, as wide as the mode choice's panel before it, so that what lies behind does not
/// show between and beside the cards.
constexpr Rect search_board = Rect::centred(screen_centre.x, search_card_y, 860, search_card_size.y + 44);
constexpr double cancel_above_bottom = 60;
constexpr Vec2 cancel_size{240, 76};
constexpr std::string_view unknown_label = "------";

/// How a card's name and label are lettered.
struct Lettering {
    Colour name = colour::white;
    bool golden_shadow = false; ///< Under the name, behind its ink ring.
    bool golden_label = false;
};

/// A card: the avatar, the name on a banner, the trophy with the label, and the score on a plate when there is one.
void draw_card(Rect card, std::optional<int> icon, std::string_view name, std::string_view label,
               std::string_view score, double scale, const Lettering& letters = {})
{
    // Only the panel follows the card's height; the parts below move with `scale` alone. At scale
    // 1 the score plate ends 290 below the top, so it would hang out of a shorter card.
    draw_nine_slice(spr::panel, card);
    const double avatar_y = card.y + avatar_y_on_card * scale;
    if (icon) draw_avatar(*icon, {card.centre().x, avatar_y}, avatar_size * scale);
    const Rect banner{card.x - 6, card.y + 130 * scale, card.width + 12, 56 * scale};
    if (letters.golden_shadow) {
        draw_nine_slice(spr::ribbon, banner, {.frame = tone::purple});
        // On a search card the banner is 74.7 high, which gives letters of 37.3, an ink ring of
        // 3.7 and a shadow of 4.7. The shadow has to be larger than the ring to show behind it.
        const double size = banner.height / 2;
        draw_text(banner.centre().x, banner.centre().y - 6, to_upper(name),
                  {.size = size,
                   .colour = letters.name,
                   .max_width = banner.width - 60,
                   .outline = std::clamp(size / 10, 2.0, 6.0),
                   .shadow = std::max(2.0, size / 8),
                   .shadow_colour = light_golden});
    } else {
        draw_banner(banner, to_upper(name), tone::purple, letters.name);
    }
    const double label_y = card.y + 214 * scale;
    // A missing icon means that the opponent is not known yet, so the trophy fades along with the
    // dashes in its label.
    draw_sprite(spr::icon_trophy, card.x + 46 * scale, label_y, {.scale = 0.34 * scale, .alpha = icon ? 1.0 : 0.35});
    TextStyle label_style{
        .size = 24 * scale, .colour = colour::ink, .halign = HAlign::left, .max_width = card.width - 90 * scale};
    if (letters.golden_label) {
        label_style.colour = light_golden;
        label_style.outline = 3;
    }
    draw_text(card.x + 74 * scale, label_y, label, label_style);
    // The search's cards pass an empty score and end here, without a plate.
    if (score.empty()) return;
    draw_nine_slice(spr::pill, {card.x + 16, card.y + 240 * scale, card.width - 32, 50 * scale});
    draw_text(card.centre().x, card.y + 262 * scale, score,
              {.size = 30 * scale, .colour = light_golden, .outline = 3, .back = colour::ink});
}

std::string label_text(bool online)
{
    return localizedString(online ? "mg7_online" : "mg7_offline");
}

std::string label_text(const DuelFace& face)
{
    // The label is compared with the English word, not with the localised text. Any other value,
    // an empty one included, reads as offline, and without an icon the label is not looked at.
    return face.icon ? label_text(face.label == "Online") : std::string(unknown_label);
}

} // namespace

void draw_player_card(Rect card, bool online, std::string_view score, bool golden_label)
{
    draw_card(card, the<_player>().i_curent_acc_avatar, the<_player>().s_curent_acc_chat, label_text(online), score, 1,
              {.golden_label = golden_label});
}

// The name is drawn as it comes: unlike the search's card, this one puts nothing in the place of
// an unknown opponent's name.
void draw_opponent_card(Rect card, const DuelFace& opponent, std::string_view score, bool golden_label)
{
    draw_card(card, opponent.icon, opponent.name, label_text(opponent), score, 1, {.golden_label = golden_label});
}

Rect duel_cards_board()
{
    return search_board;
}

Rect duel_card(bool learners)
{
    return Rect::centred(learners ? learner_x : opponent_x, search_card_y, search_card_size.x, search_card_size.y);
}

void draw_duel_cards(bool online, const DuelFace& opponent, const DuelCardsLook& look)
{
    const double scale = search_card_scale;
    const Lettering letters{.name = look.golden_names ? light_golden : colour::white,
                            .golden_shadow = look.golden_trim,
                            .golden_label = look.golden_trim};
    draw_nine_slice(spr::card, search_board, {.frame = tone::blue});
    draw_card(duel_card(true), the<_player>().i_curent_acc_avatar, the<_player>().s_curent_acc_chat, label_text(online),
              {}, scale, letters);
    // The icon decides whether the opponent counts as known. A name that arrives without an icon
    // stays hidden behind the look's unknown name.
    draw_card(duel_card(false), opponent.icon, opponent.icon ? opponent.name : look.unknown_name, label_text(opponent),
              {}, scale, letters);
}

Vec2 search_spinner_place()
{
    // Repeats the avatar's position from `draw_card`: 200 up from the card's centre to its top,
    // then 104 down, so 96 above the centre. A change to the avatar's place there has to keep this
    // sum in step.
    return {opponent_x, search_card_y - search_card_size.y / 2 + avatar_y_on_card * search_card_scale};
}

Ref<btn_parent> make_cancel_button(Object& game, int layer, int event)
{
    const auto cancel = createButtonTargeted<btn_simple_rect>(
        screen_centre.x, screen_height - cancel_above_bottom, layer, {&game, event},
        {.text = localizedString("cancel"), .frame = tone::red, .size = cancel_size});
    cancel->p_time = 1.5s;
    return cancel;
}

} // namespace wb
