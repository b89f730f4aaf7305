#include "minigames/sentences/sentence_board.hpp"

#include "art/cards.hpp"
#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/catalogue.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "runtime/values.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

constexpr Colour light_golden = rgb(0xFFDE75);
constexpr double avatar_size = 112;
constexpr Rect mode_panel = Rect::centred(screen_centre.x, screen_centre.y, 560, 400);

} // namespace

void draw_player_card(Rect card, bool online, std::string_view score)
{
    draw_nine_slice(spr::panel, card);
    draw_avatar(the<_player>().i_curent_acc_avatar, {card.centre().x, card.y + 78}, avatar_size);
    draw_banner({card.x - 6, card.y + 130, card.width + 12, 56}, to_upper(the<_player>().s_curent_acc_chat),
                tone::purple);
    draw_sprite(spr::icon_trophy, card.x + 46, card.y + 214, {.scale = 0.34});
    draw_text(card.x + 74, card.y + 214, localizedString(online ? "mg7_online" : "mg7_offline"),
              {.size = 24, .colour = colour::ink, .halign = HAlign::left, .max_width = card.width - 90});
    draw_nine_slice(spr::pill, {card.x + 16, card.y + 240, card.width - 32, 50});
    draw_text(card.centre().x, card.y + 262, score,
              {.size = 30, .colour = light_golden, .outline = 3, .back = colour::ink});
}

Ref<btn_parent> make_mode_buttons(Object& game, int layer, int event)
{
    const auto solo = createButtonTargeted<btn_parent>(screen_centre.x, screen_centre.y, layer, {&game, event},
                                                       {.action = solo_mode,
                                                        .text = localizedString("solo"),
                                                        .sprite = spr::cards_play_mode,
                                                        .frame = play_mode::solo});
    solo->use_nineslice = false;
    solo->text_yoff = 78;
    solo->text_size = 34;
    return solo;
}

void draw_mode_panel(int mg)
{
    draw_titled_panel(mode_panel, get_mg_name_from_id(mg));
}

} // namespace wb
