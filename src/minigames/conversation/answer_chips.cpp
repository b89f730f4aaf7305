#include "minigames/conversation/answer_chips.hpp"

#include "art/conversation.hpp"
#include "art/kit.hpp"
#include "minigames/conversation/conversation_buttons.hpp"
#include "minigames/conversation/mg_11_convo_baloon.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "runtime/input.hpp"
#include "runtime/values.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/text.hpp"
#include "ui/effects/overlays.hpp"

namespace wb {

namespace {

constexpr std::array<std::string_view, 4> letters{"A.", "B.", "C.", "D."};
constexpr Seconds flash_step = 0.2s;
constexpr Seconds tile_move = 0.15s;
constexpr double option_height = 34;
constexpr double text_size = 24;

Ref<mg_11_convo_baloon> balloon_of(const Ref<>& owner)
{
    return Ref<mg_11_convo_baloon>(owner.id());
}

} // namespace

Ref<clickable_text> scp_mg_11_create_baloon_choice(const ChipSetup& setup)
{
    const auto chip = create<clickable_text>(setup.at, setup.layer);
    chip->first_time_hint = setup.hint_allowed && !setup.tile && setup.round_index < 2 && setup.index >= 0 &&
                            setup.index == setup.correct_choice;
    chip->for_word_tile = setup.tile;
    chip->clickable = setup.pressable && !dialog_is_open();
    chip->choice_index = setup.index;
    chip->text = replace_all(setup.text, "&quot;", "\"");
    if (!setup.tile && setup.index >= 0 && setup.index < 4)
        chip->text_with_abcd = std::string(letters[setup.index]) + "   " + chip->text;
    chip->owner = setup.owner;
    chip->owner_event = setup.owner_event;
    chip->disable_after_click = setup.disable_after_click;
    chip->draw_background = setup.background;
    chip->max_width = setup.width;
    chip->max_height = setup.tile ? setup.height : option_height;
    if (!setup.tile) chip->x += setup.width > 0 ? setup.width / 2 + 60 : 0;
    chip->hit_size = {chip->max_width > 0 ? chip->max_width : 400, chip->max_height};
    chip->remember_home();
    if (setup.pronounce) {
        const auto button = createButtonTargeted<mg_11_pronounce_button>(chip->x + chip->max_width / 2 + 30, chip->y,
                                                                         setup.layer - 1, {});
        button->text = chip->text;
        scp_change_button_parent_scale(*button, 0.68, 0.68); // The replies lie closer than its picture is wide.
        chip->pronounce_text_button = button;
    }
    if (chip->first_time_hint) {
        chip->tap_hint = create<obj_hand_animation>(chip->x + 200, chip->y + 10, setup.layer - 20);
        chip->tap_hint->set_scale(0.4);
    }
    return chip;
}

void clickable_text::on_create()
{
    Super::on_create();
    doSpeak = false;
    draw_texts = false;
    use_nineslice = false;
    do_pulse = true;
}

void clickable_text::remember_home()
{
    starting_x = target_x = x;
    starting_y = target_y = y;
}

void clickable_text::go_home()
{
    stop_tweens(x);
    stop_tweens(y);
    x = target_x = starting_x;
    y = target_y = starting_y;
    is_in_place_holder = false;
    misplaced = false;
    dragging = can_be_dragged = _pressed = false;
    clickable = can_click = true;
    disabled = false;
}

void clickable_text::place_in(pl_holder_clickable_txt& slot)
{
    slot.picked_clickable_text = self();
    target_x = slot.centre().x;
    target_y = slot.centre().y;
    is_in_place_holder = true;
}

void clickable_text::freeze()
{
    frozen = true;
    clickable = false;
    lock();
}

void clickable_text::on_confirm_dialog(bool open)
{
    Super::on_confirm_dialog(open);
    if (!frozen) clickable = !open;
}

void clickable_text::highlight(Colour colour, bool steady)
{
    blink_color = colour;
    highlight_on = true;
    blinking = steady;
}

void clickable_text::on_user_event(int event)
{
    switch (event) {
    case flash:
        if (highlight_on) return;
        for (int step = 0; step < 4; ++step) after(flash_step * step, [this] { highlight_on = !highlight_on; });
        return;
    case toggle_highlight: highlight_on = !highlight_on; return;
    case steady_highlight: highlight_on = true; return;
    case btn_parent::dismiss:
        // Its speaker goes with it, rather than standing where the reply was until the reply has gone.
        perform_event(pronounce_text_button, btn_parent::dismiss);
        return Super::on_user_event(event);
    default: return Super::on_user_event(event);
    }
}

void clickable_text::on_step()
{
    Super::on_step();
    if (pronounce_text_button) pronounce_text_button->move_to({x + max_width / 2 + 30, y});
    if (for_word_tile && dragging && can_be_dragged) move_to(pointer().position);
}

void clickable_text::on_press()
{
    if (!clickable) return;
    if (for_word_tile) _pressed = dragging = true;
    Super::on_press();
}

void clickable_text::on_leave()
{
    if (for_word_tile && dragging && clickable) can_be_dragged = true;
    Super::on_leave();
}

void clickable_text::on_enter()
{
    if (for_word_tile && dragging && clickable && x == starting_x && y == starting_y) can_be_dragged = false;
    Super::on_enter();
}

void clickable_text::on_release()
{
    if (!clickable) return;
    destroy_instance(tap_hint);
    if (for_word_tile) return release_tile();
    Super::on_release();
}

void clickable_text::on_global_release()
{
    // A dragged tile may be a frame behind the pointer when it is let go.
    if (for_word_tile && dragging && clickable && !is_under_pointer()) release_tile();
    Super::on_global_release();
}

void clickable_text::release_tile()
{
    const bool was_dragged = can_be_dragged;
    dragging = false;
    const Ref<mg_11_convo_baloon> balloon = balloon_of(owner);
    if (!was_dragged && _pressed && balloon) {
        if (is_in_place_holder) {
            for (const auto& slot : balloon->top_place_holders)
                if (slot && slot->picked_clickable_text == self()) slot->picked_clickable_text = {};
            is_in_place_holder = false;
            misplaced = false;
            target_x = starting_x;
            target_y = starting_y;
        } else {
            for (const auto& slot : balloon->top_place_holders)
                if (slot && !slot->picked_clickable_text) {
                    place_in(*slot);
                    break;
                }
        }
    }
    if (_pressed) {
        tween(x).to(target_x).over(tile_move).ease(Ease::out_quad);
        tween(y).to(target_y).over(tile_move).ease(Ease::out_quad);
    }
    can_be_dragged = false;
    if (!is_in_place_holder) misplaced = false;
    draw_hand = false;
    const bool began_here = std::exchange(_pressed, false);
    if (!began_here) return;
    was_pressed = true;
    can_click = true;
    alarm[unlock] = 0;
    Super::on_release();
    // The tap belonged to the tile even when the pointer left it on the way.
    if (alarm[dispatch] <= 0) alarm[dispatch] = frames_in(0.1s);
}

void clickable_text::on_dispatch()
{
    report();
}

void clickable_text::report()
{
    if (disable_after_click) {
        disabled = true;
        clickable = false;
    }
    if (const Ref<mg_11_convo_baloon> balloon = balloon_of(owner); balloon) {
        balloon->user_choice = choice_index;
        balloon->user_choice_text = text;
    }
    draw_hand = false;
    if (owner && owner_event >= 0) perform_event(owner, owner_event);
    if (!alive()) return;
    if (for_word_tile && !is_in_place_holder && !frozen) {
        clickable = can_click = true;
        disabled = false;
    }
}

void clickable_text::on_destroy()
{
    destroy_instance(tap_hint);
    destroy_instance(pronounce_text_button);
    Super::on_destroy();
}

void clickable_text::draw_content() const
{
    const Colour tint = highlight_on ? blink_color : disabled && !for_word_tile ? rgb(0x808080) : colour::white;
    if (for_word_tile) {
        draw_nine_slice(spr::mg11_tile, Rect::centred(0, 0, max_width, max_height),
                        {.frame = misplaced ? tile_look::misplaced : tile_look::normal, .tint = tint});
        draw_text(
            0, -3, text,
            {.font = Font::reading, .size = 26, .colour = colour::white, .max_width = max_width - 10, .shadow = 2});
        if (draw_hand) draw_tapping_hand({30, 20});
        return;
    }
    if (draw_background) draw_sprite(spr::mg11_option, 0, 0, {.tint = tint});
    const std::string& shown = text_with_abcd.empty() ? text : text_with_abcd;
    const double width = max_width > 0 ? max_width : 400;
    draw_text(-width / 2 + 20, -2, shown,
              {.font = Font::reading,
               .size = text_size,
               .colour = disabled ? rgb(0x808080) : colour::white,
               .halign = text_with_abcd.empty() ? HAlign::centre : HAlign::left,
               .max_width = width - 40,
               .shadow = 2});
}

void pl_holder_clickable_txt::on_create()
{
    depth = depth;
}

void pl_holder_clickable_txt::on_enter()
{
    if (!top_ones || picked_clickable_text) return;
    for (clickable_text* tile : all<clickable_text>())
        if (tile->for_word_tile && tile->dragging && tile->can_be_dragged) {
            tile->place_in(*this);
            return;
        }
}

void pl_holder_clickable_txt::on_leave()
{
    if (!top_ones) return;
    for (clickable_text* tile : all<clickable_text>()) {
        if (!tile->for_word_tile || !tile->dragging) continue;
        tile->target_x = tile->starting_x;
        tile->target_y = tile->starting_y;
        if (picked_clickable_text == Ref<clickable_text>(tile->self())) {
            picked_clickable_text = {};
            tile->is_in_place_holder = false;
        }
    }
}

void pl_holder_clickable_txt::on_draw_interface()
{
    draw_nine_slice(spr::mg11_tile, {x, y, size.x, size.y}, {.frame = tile_look::slot, .alpha = top_ones ? 1.0 : 0.45});
}

} // namespace wb
