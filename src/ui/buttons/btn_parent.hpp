#pragma once

#include "runtime/draw_text.hpp"
#include "runtime/object.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <string>
#include <vector>

namespace wb {

/// A new button takes no tap for this long, so that the tap that brought it does not land on it too.
inline constexpr Seconds button_first_unlock = 0.2s;

/// The parent of every button. It pops in, fidgets now and then, and a moment after a tap hands its `action_id` to
/// its target and runs the target's event, then its parent's. Its face is `sprite_index` at frame `image_index`, and
/// its label shrinks or wraps to stay on the face. It is dead while a confirm or info dialog lies in front of it.
class btn_parent : public Kind<btn_parent>, public PausedByConfirm {
public:
    enum Event { dismiss = 0, pulse = 3, wobble = 4, bob = 5, shake = 6, hop = 7, start_following = 8 };
    enum Alarm { dispatch = 0, unlock = 1, spawn = 11 };
    enum class Entrance { grow = 0, stamp = 1, from_right = 2, from_left = 3, from_below = 4 };
    enum class Idle { pulse = 0, wobble = 1, bob = 2, shake = 3, hop = 4 };
    enum class Loop { once = 0, repeat = 1, on_request = 2 };

    // Whom it tells.
    Target _target;
    int _target_event = 0;
    Target _parent;
    int _parent_event = 0;

    // When it listens.
    bool can_click = false;
    bool was_pressed = false;
    bool is_imploding = false;
    std::vector<Target> ignore_click_arr; ///< Taps are ignored while any of these exists.
    bool anti_ignore_click_arr = false;   ///< Lifts that rule.
    bool hide_key = true;                 ///< A tap puts the keyboard away.
    Seconds p_lock_delay = 0.1s;
    bool clicks = true; ///< A tap plays the click sound.
    Seconds press_start_time{};
    Seconds press_pressed_time{}; ///< How long the last press lasted.

    // The face.
    bool use_nineslice = true; ///< The face is `width` by `height` rather than the sprite's own size.
    double width = 220;
    double height = 76;
    Sprite press; ///< Shown while it is held; without one the face darkens.
    bool draw_spr = true;
    bool do_sunray = false;
    double p_xscale_spin_base = 1; ///< Scales the sun rays.
    double base_xscale = 1;
    double base_yscale = 1;

    // The label.
    std::string text;
    bool draw_texts = true;
    double text_size = 30;    ///< At most.
    bool label_wraps = false; ///< A label too wide breaks at its blanks before it shrinks.
    Font m_draw_font = Font::interface;
    HAlign fn_halign = HAlign::centre;
    Colour f_c = colour::white;
    Colour b_c = colour::ink; ///< The outline; there is none when it equals `f_c`.
    double out_line_px = 3;
    double text_xoff = 0;
    double text_yoff = 0;
    bool doSpeak = true;
    bool forceSpeak = false; ///< Read aloud even when labels are not.
    bool force_eng_tts = false;

    // The icon: left of the label, or in the middle when there is none.
    Sprite icon;
    int icon_subimg = 0;
    double icon_scale = 0.62; ///< Its share of the face's height.
    double icon_xoff = 0;
    double icon_yoff = 0;
    double icon_rot = 0;
    Colour col = colour::white; ///< Its tint.

    // Movement. It rests at the start scales and dips to the dest scales when tapped.
    Entrance cr_mode = Entrance::grow;
    Idle tween_mode = Idle::pulse;
    Loop do_loop = Loop::repeat;
    bool do_pulse = true;
    Seconds p_time = 5s; ///< Between two fidgets.
    Seconds ui_time{};   ///< How long it takes to leave.
    double p_xscale_start = 1;
    double p_yscale_start = 1;
    double p_xscale_dest = 0.5;
    double p_yscale_dest = 0.5;
    double p_alpha_start = 1;
    double p_alpha_dest = 1;
    bool follow_parent = false; ///< Takes effect with the event start_following.

    /// Without a size, a sprite made for nine-slicing keeps the present size and any other shows at its own.
    void set_face(const Sprite& sprite, int frame = 0, Vec2 size = {});

    /// From now on it keeps its present offset from `parent` and shares its visibility.
    void follow(Ref<> parent);

    /// A press and a release under the button's own rules, as the back key gives.
    void tap();

    /// Dead until somebody sets `can_click` again.
    void lock();

    Vec2 face_size() const;
    /// The size at which the label is drawn once it has shrunk to fit the face.
    double fitted_text_size() const;
    /// Where the label goes, round (0, 0).
    virtual Rect caption_area() const;
    Rect bounds() const override;
    void on_confirm_dialog(bool open) override { can_click = !open; }

protected:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_step() override;
    void on_press() override;
    void on_release() override;
    void on_global_release() override;
    void on_enter() override;
    void on_leave() override;
    void on_room_end() override;
    void on_draw_interface() override;

    /// A frame after creation, when the creator has set its fields: plays the entrance.
    virtual void on_spawn();

    /// A release was accepted; the dispatch is still to come.
    virtual void on_tapped() {}

    /// Reads the label aloud and tells target and parent.
    virtual void on_dispatch();

    /// Face, icon and label round (0, 0), already placed, scaled and faded.
    virtual void draw_content() const;

    /// False when the button is leaving or something else takes the tap; closes an open country list.
    bool may_dispatch() const;
    void tell_target() const;
    void tell_parent() const;
    bool speaks_label() const;
    void speak_label() const;
    void bounce();

    void draw_face() const;
    void draw_icon(Vec2 centre) const;
    void draw_caption(Rect area) const;
    TextStyle label_style() const;

    /// The top of the face, without its lip and shadow, round (0, 0).
    Rect face_top() const;

private:
    bool refuses_release() const;
    bool awaits_release() const;
    bool is_outranked() const;
    void accept_tap();
    void implode();
    void play_entrance();
    void fidget(int event);
    void play_fidget(Idle kind);
    void swing_scales(double xscale, double yscale, Seconds each_way, Ease ease);

    bool has_spawned = false;
    bool is_held = false;
    Vec2 follow_offset;
    Ref<> leader;
    Tween scale_tween;
    Tween idle_tween;
    DelayedCall next_fidget;
};

/// How a new button is wired and dressed. Name what differs, in this order.
struct ButtonOptions {
    int action = noone;
    std::string text;
    Callback parent;
    Sprite sprite;
    int frame = -1; ///< Below 0 keeps the type's own. The kit's faces take a `tone::`.
    Vec2 size;      ///< Nine-slices the sprite to this size.
    Sprite icon;
    double scale = 1;
    double text_size = 0;   ///< 0 keeps the type's own.
    double press_scale = 0; ///< Likewise.
};

Ref<btn_parent> createButtonTargeted(const Type& type, double x, double y, int layer, const Callback& target,
                                     const ButtonOptions& options);

/// Makes a button whose taps run `target`.
template <class Button = btn_parent>
Ref<Button> createButtonTargeted(double x, double y, int layer, const Callback& target,
                                 const ButtonOptions& options = {})
{
    return Ref<Button>(createButtonTargeted(type_of<Button>(), x, y, layer, target, options).id());
}

/// Makes a button whose taps run only its parent's event.
template <class Button = btn_parent>
Ref<Button> createButtonParented(double x, double y, int layer, const Callback& parent, ButtonOptions options = {})
{
    options.parent = parent;
    return createButtonTargeted<Button>(x, y, layer, {}, options);
}

/// Sets the resting scales, and the pressed scales to half of them.
void scp_change_button_parent_scale(btn_parent& button, double xscale, double yscale);

} // namespace wb
