/*
 * Takes a button from its creation through a tap to the moment its target and parent are told.
 * Creation starts two alarms, one that lets taps in and one that leads to on_spawn(). A press only
 * marks the button; the release makes the main checks, and accept_tap() then locks it, starts the
 * bounce and sets the alarm that ends in on_dispatch(). The mark `was_pressed` is compared across
 * all buttons, so that overlapping ones do not share a tap. createButtonTargeted() writes its
 * options right after creation, ahead of the spawn alarm.
 */
#include "ui/buttons/btn_parent.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "runtime/keyboard.hpp"
#include "server/http/requests.hpp"
#include "speech/voice.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"
#include "ui/text_input/obj_kb_disp.hpp"
#include "ui/text_input/ui_country_drop_list.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Seconds dispatch_delay = 0.1s;

} // namespace

void btn_parent::on_create()
{
    sprite_index = spr::button;
    ui_time = global().g_ui_time;
    alarm[unlock] = frames_in(button_first_unlock);
    alarm[spawn] = 1;
    // A button made at a negative y drops in from above, so it is not hidden here. Others wait at
    // scale 0 until play_entrance().
    if (y >= 0) {
        image_alpha = 0;
        set_scale(0);
    }
}

void btn_parent::on_user_event(int event)
{
    switch (event) {
    case dismiss: return implode();
    case pulse:
    case wobble:
    case bob:
    case shake:
    case hop: return fidget(event);
    case start_following:
        if (follow_parent) follow(_parent.first());
        return;
    }
}

void btn_parent::on_alarm(int number)
{
    switch (number) {
    case dispatch:
        // The alarm still fires if the button began to leave after its tap, but the tap is then
        // dropped.
        if (!is_imploding) on_dispatch();
        return;
    case unlock: can_click = true; return;
    case spawn:
        if (!is_imploding) on_spawn();
        return;
    }
}

void btn_parent::follow(Ref<> parent)
{
    if (!parent) return;
    follow_parent = true;
    leader = parent;
    follow_offset = position() - parent->position();
}

void btn_parent::on_step()
{
    if (!follow_parent || !leader) return;
    // Rewritten on each step, so moving a following button by its own x or y does not last. When
    // the leader is gone it stays where it is.
    move_to(leader->position() + follow_offset);
    visible = leader->visible;
}

void btn_parent::on_room_end()
{
    destroy();
}

void btn_parent::tap()
{
    on_press();
    on_release();
}

void btn_parent::lock()
{
    can_click = false;
    // An unlock still pending would set `can_click` again.
    alarm[unlock] = alarm_off;
}

void btn_parent::on_press()
{
    if (is_imploding || !can_click || is_behind_dialog(*this)) return;
    is_held = true;
    // Unlike `is_held`, this survives on_leave(): a finger may slide off and come back before it
    // lifts.
    was_pressed = true;
    press_start_time = uptime();
}

void btn_parent::on_leave()
{
    is_held = false;
}

namespace {

bool belongs_to_covered_window(const btn_parent& button)
{
    for (const Target* owner : {&button._target, &button._parent}) {
        const Object* object = owner->first();
        if (!object || !object->is<p_modal_gui>()) continue;
        const auto& window = static_cast<const p_modal_gui&>(*object);
        if (window.shielded_when_covered && is_covered(window)) return true;
    }
    return false;
}

} // namespace

bool btn_parent::refuses_release() const
{
    if (!visible || is_imploding || is_behind_dialog(*this) || belongs_to_covered_window(*this)) return true;
    if (!anti_ignore_click_arr && scp_ignore_click_if_object_exists(ignore_click_arr)) return true;
    // While cards are dealt, a button whose target does not include them is refused; one with no
    // target set passes.
    const Object* cards = dealt_cards();
    return cards && _target.is_set() && !_target.includes(*cards);
}

void btn_parent::on_release()
{
    is_held = false;
    if (refuses_release()) return;
    // Runs before the check for a press, so a release without one puts the keyboard away too. If
    // an overlay of typed text was closed, the tap is used up.
    if (hide_key && exists<p_btn_text_box>()) {
        keyboard().hide();
        if (close_typed_text_overlay()) return;
    }
    if (!awaits_release() || is_outranked()) return;
    accept_tap();
    // Clears the mark on all buttons, so that one lying underneath, whose release may be handled
    // next, no longer awaits it.
    for (btn_parent* button : all<btn_parent>()) button->was_pressed = false;
}

void btn_parent::on_global_release()
{
    was_pressed = false;
}

bool btn_parent::awaits_release() const
{
    // The alarm is checked as well because `can_click` may be set again, for instance by
    // on_confirm_dialog(), while a dispatch is still pending.
    return can_click && was_pressed && alarm[dispatch] <= 0;
}

// Where buttons overlap, the tap belongs to the one in front.
bool btn_parent::is_outranked() const
{
    // A smaller depth is in front. A button in front that would itself refuse the release does not
    // keep the tap from this one.
    return std::ranges::any_of(all<btn_parent>(), [this](const btn_parent* other) {
        return other->depth < depth && other->awaits_release() && other->is_under_pointer() &&
               !other->refuses_release();
    });
}

void btn_parent::accept_tap()
{
    can_click = false;
    press_pressed_time = uptime() - press_start_time;
    alarm[unlock] = frames_in(p_lock_delay);
    alarm[dispatch] = frames_in(dispatch_delay);
    if (clicks) fxPlay(snd::click);
    bounce();
    // Runs last, so an override that calls lock() also stops the unlock alarm set above.
    on_tapped();
}

bool btn_parent::may_dispatch() const
{
    if (is_imploding) return false;
    if (country_list_has_pointer()) {
        close_country_list();
        return false;
    }
    const Object* sole = Target::all<p_sole_window>().first();
    // While a sole window exists, only buttons that have it as parent or target get through.
    return !sole || _parent.includes(*sole) || _target.includes(*sole);
}

void btn_parent::on_dispatch()
{
    if (!may_dispatch()) return;
    speak_label();
    tell_target();
    tell_parent();
}

void btn_parent::tell_target() const
{
    if (_target_event == noone) return;
    if (action_id == noone)
        perform_event(_target, _target_event);
    else
        perform_action(_target, action_id, _target_event);
}

void btn_parent::tell_parent() const
{
    if (_parent_event != noone) perform_event(_parent, _parent_event);
}

bool btn_parent::speaks_label() const
{
    return doSpeak && (forceSpeak || global().button_speak);
}

void btn_parent::speak_label() const
{
    if (text.empty() || !speaks_label()) return;
    // Labels in other languages are read only when online.
    if (global().lang != "en" && !is_online()) return;
    // A label of several words is read in lower case: "PLAY AGAIN" becomes "play again", while
    // "PLAY" stays as it is.
    const std::string label = contains_text(text, " ") ? to_lower(text) : text;
    if (force_eng_tts)
        forceVoice(label, global().lang_en_country);
    else
        forceSpeak ? forceVoice(label) : fxVoice(label);
}

Ref<btn_parent> createButtonTargeted(const Type& type, double x, double y, int layer, const Callback& target,
                                     const ButtonOptions& options)
{
    const auto button = create(type, x, y, layer).as<btn_parent>();
    if (!button) return {};
    button->_target = target.target;
    button->_target_event = target.event;
    if (options.action != noone) button->action_id = options.action;
    if (!options.text.empty()) button->text = options.text;
    if (options.parent.target.is_set()) {
        button->_parent = options.parent.target;
        button->_parent_event = options.parent.event;
    }
    const int frame = options.frame >= 0 ? options.frame : to_int(button->image_index);
    if (options.sprite) {
        // A sprite with as many frames as the standard button is taken to have the same tones, so
        // it keeps the type's own frame. Any other starts at frame 0 unless a frame was asked for.
        const bool comes_in_tones = options.sprite.frames == spr::button.frames;
        button->set_face(options.sprite, options.frame >= 0 || comes_in_tones ? frame : 0, options.size);
    } else if (options.size.x > 0) {
        button->set_face(button->sprite_index, frame, options.size);
    } else {
        button->image_index = frame;
    }
    if (options.icon) button->icon = options.icon;
    if (options.scale != 1) scp_change_button_parent_scale(*button, options.scale, options.scale);
    if (options.text_size > 0) button->text_size = options.text_size;
    // Must follow the scale, which sets the dest scales to half: a scale of 0.8 gives 0.4, and a
    // press scale of 0.7 then replaces that.
    if (options.press_scale > 0) button->p_xscale_dest = button->p_yscale_dest = options.press_scale;
    return button;
}

void scp_change_button_parent_scale(btn_parent& button, double xscale, double yscale)
{
    button.p_xscale_start = xscale;
    button.p_yscale_start = yscale;
    button.p_xscale_dest = xscale / 2;
    button.p_yscale_dest = yscale / 2;
}

} // namespace wb
