/*
 * Runs one button of the column, from its wait beyond the right edge to its press or dismissal.
 * take_key gives it a look and an action, and take_slot starts a wait, after which
 * slide_in_when_free either brings it in or waits again. arrive then sends it to its slot and
 * marks it as in by tweenX, which presses and later slot changes depend on. next_move holds the
 * one pending step of this chain, so slide_out can break it off anywhere. Sorting moves keys
 * between buttons, so a button may serve several keys in its life.
 */
#include "rewards/notifications/p_notification_button.hpp"

#include "accounts/account_record.hpp"
#include "screens/debug/developer_tools.hpp"

#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/fwd.hpp"
#include "player/_player.hpp"
#include "rewards/notifications/_notification.hpp"
#include "rewards/rewards.hpp"
#include "screens/social/fwd.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/tax_ribbon.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/screens_above.hpp"
#include "ui/drawing/text.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double initial_x = screen_width + 45;
// The height at which a key comes in for the first time, before it moves to its slot. It equals
// the place of slot 3: 220 + 3 * 100 = 520.
constexpr double startY = 520;
constexpr double minY = 220;
constexpr double slot_height = 100;
constexpr Seconds move_time = 0.35s;

constexpr Vec2 counter_centre{28, -34};
constexpr double hand_gap = 78;
constexpr double hand_travel = 40;

// Nothing may show during the prologue or a tutorial question. Within the tutorial the level-up
// and the taxes pass, each at its own step, or both when no step is set.
bool tutorial_allows(int action)
{
    if (prologue_runs() || tutorial_question_shows()) return false;
    if (!in_tutorial_mode()) return true;
    if (action != context_action::level_up.number && action != context_action::taxes.number) return false;
    const std::optional<TutorialStep> step = tutorial_state();
    return !step || *step == (action == context_action::taxes.number ? tutorial_step::learn : tutorial_step::level_up);
}

bool is_choosing_in_town()
{
    const auto box = first<gui_context_box>();
    return box && (box->selection || box->awaits_reward_target());
}

} // namespace

void p_notification_button::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::paper);
    move_to({initial_x, startY});
    do_pulse = false;
    p_xscale_dest = p_yscale_dest = 0.8;
    beside_virtual_controls = current_account().settings.virtual_controls;
    tween(hand).to(1).over(0.5s).ease(Ease::in_out_quad).play(Play::patrol).ambient();
}

void p_notification_button::on_user_event(int event)
{
    // A second dismiss does nothing. The slide takes 0.35 s, so the button is out of sight before
    // it is destroyed at 0.4 s.
    if (event != dismiss || std::exchange(is_imploding, true)) return;
    slide_out();
    destroy_after(0.4s);
}

void p_notification_button::take_key(const std::string& key)
{
    typeID = key;
    // The key must have a kind, as the pointer is used unchecked; follow_keys tests that before it
    // creates a button.
    kind = notification_kind(key);
    action_id = kind->action;
    icon = kind->icon.sheet;
    icon_subimg = kind->icon.frame;
    text = localizedString(kind->text_key);
    if (action_id == context_action::instant_upgrade_mode.number)
        text += " +" + std::to_string(the<_player>().upgrade_tier);

    // "newevent" and "eventend" run the same action, so that action needs the whole key to tell
    // them apart.
    notif_data_to_pass = kind->data == NotificationKind::Data::key ? key : notification_subject(key);
    if (kind->data == NotificationKind::Data::like) {
        // "newlike-81-4" passes on "81-4" and shows 4 likes.
        notif_data_to_pass = key.substr(key.find('-') + 1);
        num_like = zero_or_int(split_fields(key, '-').back());
        text = replace_all(text, "&&VALUE&&", std::to_string(num_like));
    }
}

void p_notification_button::take_slot(int slot)
{
    // An arrived button jumps to its new slot. One still outside starts a wait if its slot changed
    // or none is pending; otherwise the running wait goes on, so that repeated refreshes don't
    // keep putting it off.
    const bool has_moved = std::exchange(serialNum, slot) != slot;
    if (tweenX && has_moved) {
        // The tween from arrive may still be pulling towards the old slot.
        stop_tweens(y);
        y = finalY();
        handReady = slot == 0;
    } else if (!tweenX && (has_moved || !next_move.pending())) {
        const bool is_known = the<_notification>().notif_anim.contains(typeID);
        // New keys come in one after another: slot 0 waits 1 s, slot 2 waits 1 + 0.7 * 2 = 2.4 s,
        // plus a few frames. A key that has been in before waits about 1 s in any slot.
        const Seconds timeSpawn = is_known ? 1s + Frames{1} : Seconds(1 + 0.7 * slot) + Frames{1 + slot};
        next_move.cancel();
        next_move = after(timeSpawn, [this] { slide_in_when_free(); });
    }
}

void p_notification_button::exchange_key(const std::string& key)
{
    // This must come first. While tweenX is set and the slot unchanged, take_slot does nothing,
    // and the new key would never slide in.
    slide_out();
    take_key(key);
    take_slot(serialNum);
}

void p_notification_button::slide_in_when_free()
{
    if (serialNum > badge_slot || !scp_notification_canVisible()) {
        // The wait has run out, so asking for the same slot starts another one, and the button
        // tries again later.
        take_slot(serialNum);
        return;
    }
    stop_tweens(y);
    y = the<_notification>().notif_anim.contains(typeID) ? finalY() : startY;
    image_alpha = 1;
    set_scale(1);
    tween(slid).to(1).over(move_time).ease(Ease::in_out_back);
    next_move = after(move_time, [this] { arrive(); });
}

void p_notification_button::arrive()
{
    tweenX = true;
    tween(y).to(finalY()).over(move_time).ease(Ease::in_out_back);
    // The hand waits until the button has reached its slot. The slot is read when the timer ends,
    // as it may have changed by then.
    next_move = after(move_time, [this] { handReady = serialNum == 0; });
    if (action_id == context_action::taxes.number) show_tax_ribbon();
    the<_notification>().notif_anim.insert(typeID);
    start_test_lab_cycle(serialNum, static_cast<int>(all<p_notification_button>().size()));
}

// A window takes the tax ribbon away, and one that opens as the ribbon would come keeps it from coming; the taxes
// still wait once the last window has gone and the town is free again, as it is for the column: not behind a game's
// review, whose last window may be a reward's.
void p_notification_button::on_windows_closed()
{
    if (action_id == context_action::taxes.number && tweenX && !is_imploding && scp_notification_canVisible())
        show_tax_ribbon();
}

void p_notification_button::slide_out()
{
    next_move.cancel();
    // Cleared at once and not at the end of the slide, so a button on its way out takes no more
    // presses.
    tweenX = handReady = false;
    tween(slid).to(0).over(move_time).ease(Ease::in_out_back);
    tween(image_alpha).to(0).over(move_time);
}

double p_notification_button::finalY() const
{
    return minY + slot_height * serialNum;
}

// The zoom slider of the virtual controls takes the edge, and their stick the badge's place.
double p_notification_button::move_space() const
{
    // The button rests 98 - 45 = 53 inside the screen's edge, or 160 - 45 = 115 beside the virtual
    // controls. There the badge gets 0 and stays outside.
    if (!beside_virtual_controls) return 98;
    return serialNum < badge_slot ? 160 : 0;
}

void p_notification_button::on_step()
{
    if (tweenX && !tutorial_allows(action_id)) exchange_key(typeID); // It leaves, and waits for its turn again.
    x = initial_x - (slid == 0 ? 0 : slid * move_space());
    const bool is_town_in_use = is_town_menu_open() || is_context_box_busy();
    // Hiding leaves slid and tweenX alone, so the button is back in its place without a new slide
    // once the town is free.
    visible = serialNum <= badge_slot && !global().is_visitor && !is_town_in_use && !minigame_backdrop.exists() &&
              !super_code_panel_open();
}

bool p_notification_button::is_covered() const
{
    // Tests the place where the button will rest, not where it is now, so that one still waiting
    // outside can tell whether a panel lies there.
    const Vec2 place{initial_x - move_space(), finalY()};
    const auto covers = [place](const p_slide_gui* panel) { return panel->bounds().contains(place); };
    return modal_is_showing() || intro_tour_shows() || std::ranges::any_of(all<p_slide_gui>(), covers);
}

bool p_notification_button::scp_notification_canVisible() const
{
    if (is_covered() || exists<p_modal_gui, gui_ach_reward>() || is_town_menu_open() || super_code_panel_open())
        return false;
    if (global().is_visitor || global().show_login) return false;
    const auto box = first<gui_context_box>();
    if (box && (box->is_moving() || box->context_spawned)) return false;
    const auto camera = first<_room_view_controller>();
    return !(camera && camera->lock_) && tutorial_allows(action_id);
}

void p_notification_button::on_press()
{
    // The badge takes no press, as it stands for several keys at once.
    if (visible && tweenX && serialNum < badge_slot && !is_covered()) Super::on_press();
}

/// The number in its bubble, or 0 for none.
int p_notification_button::counter() const
{
    // A single building or a subject of 1 shows no bubble, while likes show their number even at
    // 1.
    const auto if_several = [](int number) { return number > 1 ? number : 0; };
    switch (kind ? kind->counter : NotificationKind::Counter::none) {
    case NotificationKind::Counter::likes: return num_like;
    case NotificationKind::Counter::buildings_unlocked: return if_several(the<_notification>().buildingUnlock_Num);
    case NotificationKind::Counter::subject: return if_several(zero_or_int(notif_data_to_pass));
    default: return 0;
    }
}

void p_notification_button::on_draw_interface()
{
    // The bubble and the badge read their numbers from the queue, so nothing is drawn without one.
    if (slid == 0 || !exists<_notification>()) return;
    Super::on_draw_interface();
    if (shows_hand()) draw_sprite(spr::icon_hand, x - hand_gap - hand_travel * hand, y, {.scale = 0.55, .angle = -90});
}

bool p_notification_button::shows_hand() const
{
    // One hand at a time: while the tutorial's points at the control of its step, this one waits.
    return slid > 0 && handReady && !is_covered() && !is_choosing_in_town() && !tutorial_hand_shows();
}

void p_notification_button::draw_content() const
{
    // In this slot the count replaces the key's own picture. Buttons further back stay hidden, as
    // on_step shows none beyond badge_slot.
    if (serialNum >= badge_slot) {
        draw_sprite(spr::button_round, 0, -15, {.frame = tone::purple, .scale = 0.75});
        draw_text_outline_auto(0, -19, "+" + std::to_string(the<_notification>().queueNum), 28, 48);
        return;
    }
    draw_face();
    draw_sprite_fitted(icon, Rect::centred(0, -5, 60, 60), {.frame = icon_subimg});
    if (const int number = counter(); number > 0) {
        // From 10 on the bubble widens from 32 to 42, which leaves 34 for the digits instead of
        // 24.
        const Rect bubble = Rect::centred(counter_centre.x, counter_centre.y, number > 9 ? 42 : 32, 32);
        draw_rounded_rectangle(bubble, 16, colour::red);
        draw_text(counter_centre.x, counter_centre.y, std::to_string(number),
                  {.size = 22, .colour = colour::white, .max_width = bubble.width - 8});
    }
}

} // namespace wb
