#pragma once

#include "ui/dialogs/confirm_request.hpp"
#include "ui/panels/p_guiback.hpp"

#include <functional>
#include <optional>

namespace wb {

class btn_never_show;
class p_girl;

/// The "don't show again" box under a dialog's body. Its owner says how it starts and keeps the choice itself.
struct NeverShowAgain {
    bool ticked = false;                    ///< As the box appears.
    std::function<void(bool ticked)> keep;  ///< When the dialog is answered.
    std::function<void(bool ticked)> moved; ///< At each tap, for an owner that follows them.
    std::function<void()> refused;          ///< When the learner answers no.
};

/// The game's one modal question or message, opened through scpGetUserConfirm. It blocks the rest of the interface,
/// builds its buttons after a short entrance, tells its target the answer, and gives the interface back as it goes.
class p_gui_user_confirm : public Kind<p_gui_user_confirm, p_guiback>, public ConfirmRequest {
public:
    enum Event {
        reveal = 2,
        answered = 3,
        prepare_box = 4,
        build_buttons = 5,
        box_toggled = 6,
        yes_chosen = 20, ///< Runs `on_yes`.
        no_chosen = 21,  ///< Runs `on_no`.
        ext_chosen = 22, ///< Runs `on_ext`.
    };

    std::optional<NeverShowAgain> never_show_again; ///< Adds that box.
    bool stat = false;                              ///< The box is ticked.
    std::string cb_text;

    bool unlock_on_exit = false;       ///< Frees the camera even if it was locked before.
    bool dont_respawn_context = false; ///< The context box's default row does not come back.

    std::function<void(p_girl&)> dialog_script; ///< A guide comes to say this.

    bool do_fade = true; ///< Dims the screen.
    bool draw_title = true;
    bool star = false;        ///< Two stars fly out to the corners.
    bool use_spinner = false; ///< Sun rays turn behind the texts.
    bool is_loading = false;  ///< A spinner takes the body's place.
    double text_body_scale = 1;
    double x_offset = 0;    ///< Shifts the body.
    double y_offset = -100; ///< Likewise, by as much as it differs from this.

    Ref<btn_parent> btn_yes;
    Ref<btn_parent> btn_no;
    Ref<btn_parent> btn_ext;
    Ref<btn_never_show> cb_not_again;

protected:
    /// Afterwards a child checks `alive()`: a second dialog refuses to exist.
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_room_end() override;
    void on_draw_interface() override;
    void play_entrance() override;

    /// Makes the layout's buttons and the box, and adds them to `widgets`.
    virtual void add_buttons();

    /// Panel, title and body round (0, 0), already placed, scaled and faded.
    virtual void draw_content() const;

    /// Round (0, 0). Both grow upwards for a long body.
    Rect panel_area() const;
    /// The panel, as placed and scaled now.
    Rect bounds() const override;
    Rect body_area() const;

    int buttons_layer() const;
    void dismiss();

    bool was_refused = false; ///< Another dialog was open, so this one never showed.

private:
    void show_texts();
    void send_out_stars();
    void answer();
    void read_box_choice();
    void toggle_box();
    void add_box();
    void give_interface_back() const;

    double star_flight = 0;
    double image_alpha_1 = 0; ///< Of the stars.
    DelayedCall next_stage;
    bool is_dismissed = false;

    // The camera as the dialog found it.
    bool room_locked = false;
    bool room_soft_lock = false;
    bool was_over_window = false;
};

} // namespace wb
