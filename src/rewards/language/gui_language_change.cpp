/*
 * Runs the popup that offers the switch to English, as a chain of timers and events. on_create
 * waits and opens the window, on_opened sends reveal, and show_texts fades the words in and adds
 * the button. The button sends confirm, and switch_to_english changes the language, orders the
 * cards and closes the window. The drawing follows two tweened values, texts_in for the words and
 * cards and stars_out for the stars.
 */
#include "rewards/language/gui_language_change.hpp"

#include "art/kit.hpp"
#include "art/rewards.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "rewards/rewards.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>
#include <string>

namespace wb {
namespace {

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 700, 390);
constexpr Rect ribbon_area = Rect::centred(0, -160, 400, 80);
constexpr double title_width = 440;
/// Between the ribbon and the cards, whatever the script: a longer text shrinks to stay there.
constexpr Rect text_area = Rect::centred(0, -34, 600, 148);
constexpr double button_drop = 180;
// The row's upper edge lies at 80 - 34.56, about 45, just under the text area, which ends at -34 +
// 74 = 40. A larger card or a higher row would run into the text.
constexpr double cards_row = 80; ///< The cards to win, in a row below the text.
constexpr double card_spacing = 54;
constexpr double card_scale = 0.36;
constexpr double card_size = 192 * card_scale; ///< The reward icons are 192 pixels square.
constexpr Vec2 star_ends[] = {{470, -250}, {-470, 250}};

constexpr Seconds first_wait = 0.35s;
constexpr Seconds texts_delay = 0.5s;
constexpr Seconds texts_time = 0.3s;
constexpr Seconds button_delay = 1.4s;
constexpr Seconds cards_delay = 1s;
constexpr Seconds close_delay = 0.5s;

} // namespace

void gui_language_change::on_create()
{
    Super::on_create();
    // "languagechange" is the first house's tip in the tutorial, so the title has a key of its own.
    title = localizedString("language_prompt_title");
    text = localizedString("languagechange1");
    set_transition({.fade = true, .grow = true, .ease = Ease::out_back});
    after(Frames{1}, [this] { after(first_wait, [this] { open_window(); }); });
}

void gui_language_change::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case reveal: return show_texts();
    case confirm: return switch_to_english();
    }
}

void gui_language_change::on_opened()
{
    fxPlay(snd::fanfare);
    user_event(reveal);
}

void gui_language_change::show_texts()
{
    tween(texts_in).to(1).delay(texts_delay).over(texts_time).ease(Ease::out_cubic);
    tween(stars_out).to(1).delay(0.1s).over(0.5s).ease(Ease::out_back);
    after(button_delay, [this] {
        // The popup may have begun to close within these 1.4 s, and then it must not get a button
        // any more.
        if (closed) return;
        b_yes = widgets.add(
            createButtonTargeted<btn_gui_yes>(x, y + button_drop, elements_layer(), {this, confirm}, {.scale = 1.2}));
    });
}

void gui_language_change::switch_to_english()
{
    if (closed) return;
    perform_event<_girls>(guides_event::dismiss_all);
    // The cards are dealt even when the game is in English already; just the switch is skipped.
    if (global().lang != "en") scp_set_lang("en");
    // The cards come 1 s after the press, when the popup has been closing for half a second. The
    // callback therefore holds a copy of streak and not the popup.
    after(cards_delay, [flips = streak] {
        scp_delayed_context(context_action::reward_cards, {.round = {flips}, .source = "lang_change_reward"});
    });
    // Achievements, the chat button and every other screen that keeps a text take it anew.
    relabel_open_screens();
    after(close_delay, [this] { close_window(); });
}

void gui_language_change::on_closing()
{
    fxPlay(snd::close);
    restore_context_row();
}

void gui_language_change::on_draw_interface()
{
    draw_backdrop();
    // From here on coordinates count from the popup's centre; the backdrop is drawn before that,
    // in the outer ones.
    const Placed local(placement());
    draw_sunray({}, 2.2, 0.7);
    draw_titled_panel(panel_area, "");
    for (const Vec2 end : star_ends)
        draw_sprite(spr::icon_star, end.x * stars_out, end.y * stars_out, {.scale = 0.9, .alpha = stars_out});

    // The ribbon is drawn without words so that it stands from the start, while the title below
    // fades in with the text and the cards.
    draw_title_ribbon(ribbon_area, "", tone::red);
    const Placed fading({.alpha = texts_in});
    draw_label(ribbon_area, title, {.size = 40, .colour = colour::paper, .max_width = title_width, .shadow = 2});
    draw_paragraph(text_area, text, {.font = Font::reading, .size = 34});
    const Rect cards = cards_area();
    for (int card = 0; card < streak; ++card)
        draw_sprite(spr::reward_icons, cards.x + card_size / 2 + card_spacing * card, cards_row,
                    {.frame = reward_icon::card, .scale = card_scale});
}

Rect gui_language_change::cards_area() const
{
    // The spacing of 54 is less than a card's 69.12, so neighbours overlap. Three cards take 54 *
    // 2 + 69.12 = 177.12, and their centres come to -54, 0 and 54.
    const double row = card_spacing * (streak - 1) + card_size;
    return Rect::centred(0, cards_row, row, card_size);
}

void open_language_prompt(int flips)
{
    const auto popup =
        create_instance_only_one<gui_language_change>(screen_centre.x, screen_centre.y, layer_reward_gui_elements);
    // The streak arrives after the popup has been created, so on_create must not rely on it. At
    // least one card is dealt, even for 0 flips.
    popup->streak = std::max(flips, 1);
}

} // namespace wb
