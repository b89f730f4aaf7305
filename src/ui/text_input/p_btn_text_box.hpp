#pragma once

#include "data/localisation/localisation.hpp"
#include "runtime/delayed_call.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/object.hpp"
#include "runtime/screen_keys.hpp"

#include <string>
#include <vector>

namespace wb {

/// The parent of every one-line text box. A tap opens the keyboard, and the box then takes what is typed, within its
/// limit and without the characters it refuses, until return is pressed or the keyboard closes. Tab moves on to the
/// box made next. A screen sets the fields right after creation and reads `text` when it needs the value.
class p_btn_text_box : public Kind<p_btn_text_box>, public LanguageListener {
public:
    enum Event { clear = 1, start_following = 2 };
    enum Alarm { open_keyboard = 0, unlock = 1 };

    std::string text;
    std::string placeholder;

    // What it takes. No box takes < > / \ or #.
    int limit = 64;
    bool can_space = false;
    bool strict_mode = true; ///< Refuses brackets, quotes and most punctuation.
    bool number_only = false;
    KeyboardKind keyboard_kind = KeyboardKind::text; ///< The keys it asks for.
    bool rk_new_line = false;                        ///< Return does not end the typing.
    bool capitalize = true;      ///< The keys start a text with a capital letter; never a password's.
    bool refused_space = false;  ///< For a moment after a space it does not take was typed; the screen says so.
    bool refused_letter = false; ///< For a moment after a letter that no font of the game draws was typed.
    bool says_refusal = true; ///< It says so itself, or its overlay; false where the screen says it in its own place.

    // When it listens.
    bool can_click = false;
    bool collect_text = false; ///< It is being typed into.
    bool has_alt_disp = false; ///< It has the typed-text overlay open.
    bool no_modal = false;     ///< Dead while a modal window exists.
    int tab_order = 0;
    std::vector<Target> ignore_click_arr;

    // Whom it tells and follows.
    Target _parent;
    int _parent_event = no_event;
    bool trigger_on_close = false; ///< The parent's event runs when the keyboard closes.
    bool follow_parent = false;    ///< At the offset noted by start_following.

    // Its look.
    double inset_w = 510;
    double inset_h = 78;
    Sprite spr_inset;
    Sprite glow_sprite;
    Sprite ph_icon; ///< Inside the left end.
    bool is_password = false;
    double text_size = 30; ///< At most.
    double y_off = 0;
    double override_max_text_width = -1;
    Colour f_c = colour::ink;
    Colour pf_c = colour::faded_ink; ///< The placeholder's.

    /// Shows the keyboard as the box asks for it.
    void show_keyboard() const;

    /// From now on it keeps its present offset from `parent`, which becomes its `_parent`.
    void follow(Ref<> parent);

    Rect bounds() const override;
    void on_language_changed() override;

protected:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_step() override;
    void on_press() override;
    void on_leave() override;
    void on_release() override;
    void on_draw_interface() override;

    virtual bool refuses_tap() const;

    /// A frame after a tap.
    virtual void on_activated();
    virtual std::string filtered(std::string typed) const;
    virtual void on_text_changed() {}
    virtual void on_return() {}
    virtual void on_keyboard_closed();

    /// Text and caret round (0, 0), already placed, scaled and faded.
    virtual void draw_content() const;

    /// For the types of which only the newest instance stays.
    void destroy_older_twins();

    /// The text, its stars or the placeholder.
    std::string shown_text() const;
    TextStyle text_style() const;
    Rect text_area() const;
    void draw_caret(Vec2 centre) const;
    /// That a letter was not taken, by the box while it is typed into and the typed-text overlay does not say it.
    void draw_refusal() const;
    /// Where the caret stands after the whole text, drawn over `drawn`.
    double caret_after(Rect drawn, const std::string& shown, const TextStyle& style) const;

    bool uses_overlay = true;
    bool i_was_pressed = false;
    HAlign halign = HAlign::centre;
    std::string_view strict_set = ",()[]{}|':;\"";

private:
    void take_keyboard();
    void open_overlay();
    void collect();
    void take_typed_text();
    void move_to_next_box();

    /// Raises the flag for long enough to be read.
    void say_refused(bool& flag, DelayedCall& notice);

    int blink_step = 0;
    Vec2 parent_offset;
    DelayedCall space_notice;
    DelayedCall letter_notice;
};

/// How long a box says why it did not take a character: long enough to be read.
inline constexpr Seconds refusal_notice_time = 3s;

/// No box takes a letter that no font of the game draws, as it would stand as an empty box: this is what the box
/// keeps of a typed text. A password, drawn as stars, keeps every letter.
std::string drawable_part(std::string_view text);

/// "The game cannot show that letter yet." on a small panel whose top edge, or bottom edge if `above`, is centred on
/// `edge`.
void draw_letter_refusal(Vec2 edge, double size, bool above = false);

} // namespace wb
