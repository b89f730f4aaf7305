#include "minigames/sentences/sentence_board.hpp"

#include "art/cards.hpp"
#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/catalogue.hpp"
#include "multiplayer/pieces/duel_emotes.hpp"
#include "multiplayer/pieces/duel_pieces.hpp"
#include "runtime/values.hpp"
#include "town/town.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/drawing/panels.hpp"

namespace wb {

namespace {

constexpr Rect mode_panel = Rect::centred(screen_centre.x, screen_centre.y, 860, 400);
constexpr double solo_x = screen_width * 0.325;
constexpr double duel_x = screen_width * 0.675;
constexpr Vec2 emotes_at{58, 540};

} // namespace

ModeButtons make_mode_buttons(Object& game, int layer, int event, bool with_duel)
{
    const auto make = [&](double x, int action, std::string_view text, int frame) {
        // Its label is read aloud also when the buttons' speech is off, and a press under a question does nothing.
        const auto button = createButtonTargeted<btn_play_mode>(
            x, screen_centre.y, layer, {&game, event},
            {.action = action, .text = localizedString(text), .sprite = spr::cards_play_mode, .frame = frame});
        button->mode = action;
        button->draw_texts = true;
        button->text_yoff = 82; // On the card's foot, below its picture window.
        button->text_size = 34;
        return button;
    };
    if (!with_duel) return {make(screen_centre.x, solo_mode, "solo", play_mode::solo), {}};
    return {make(solo_x, solo_mode, "solo", play_mode::solo), make(duel_x, duel_mode, "duel", play_mode::duel)};
}

void show_duel_emotes(int layer)
{
    // Below the card rather than over it: the card's avatar and name stay whole.
    if (!exists<obj_emoji_container>()) create<obj_emoji_container>(emotes_at.x, emotes_at.y, layer);
}

bool opens_as_duel()
{
    const auto town = first<_town>();
    return town && town->starts_as_duel();
}

void clear_duel_hand_over(bool rematch_restarting)
{
    if (const auto town = first<_town>()) town->clear_after_duel(rematch_restarting);
}

void end_rematch_mode()
{
    if (const auto town = first<_town>()) town->end_rematch();
}

void draw_mode_panel(int mg)
{
    draw_titled_panel(mode_panel, minigame_name(mg));
}

} // namespace wb
