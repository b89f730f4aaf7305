#pragma once

#include "data/localisation/localisation.hpp"
#include "screens/login/welcome.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// The screen before the town: Zavu and a few corner buttons on the left, and on the right the one account panel that
/// its state names. It signs nobody in; its panels do, and then close it. Open it with open_welcome_terminal.
class gui_profile_terminal : public Kind<gui_profile_terminal, p_modal_gui>, public LanguageListener {
public:
    enum Event { open_or_close = 0, take_state = 1, remove_widgets = 2, change_state = 3, build_widgets = 4, act = 5 };
    enum Alarm { wait_for_content = 0 };
    enum Action { show_information = 0, choose_language = 1, leave_sign_in = 2, back_to_profiles = 3, one_by_one = 4 };

    TerminalState state_to_fire = TerminalState::none; ///< What the last caller asked for.
    TerminalState state = TerminalState::none;
    bool at_once = false; ///< Opens ready, without coming in; the next change of state comes in as usual.

    /// Whether the game has the panel of that state.
    static bool can_show(TerminalState wanted);

    void request(TerminalState wanted);
    /// Opens now when the content it shows is there; until then its alarm looks again every frame.
    void open_when_ready();
    void close();
    bool is_leaving() const { return has_opened && closed; }

    /// Once an account is registered the learner may not leave: the corner, language and back buttons go.
    void remove_corner_buttons();

    /// The corner's back arrow out of the sign-in; a page of the panel that has a back arrow of its own hides it.
    void show_leave_arrow(bool shown);

    /// Clears the left half for a panel that needs the whole screen; `build_widgets` brings it all back.
    void send_guide_away();

    /// The box of the guide's line, where she stands.
    Rect line_box() const;

private:
    void on_create() override;
    void on_language_changed() override;
    void show_current_flag();
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void open();
    void start_state_change();
    void enter_state();
    void build();
    void bring_guide_in();
    void add_corner_buttons(bool has_notice);
    void show_notice(bool wanted);
    void remove();
    void run_action();
    void open_language_picker();
    void wait_for_languages();
    void go_back();
    void show_one_by_one();
    int overlay_layer() const;

    bool closed = true;
    bool has_opened = false;
    bool has_told_of_opening = false;
    DelayedCall next_state;

    bool zavu_spawned = false;
    double zavu_x = 0;
    double dialogue_alpha = 0;
    std::string_view dialogue_to_draw; ///< A text key.

    Ref<> current_ui;
    Ref<btn_parent> btn_corner;
    Ref<btn_parent> btn_lang;
    Ref<btn_parent> back_btn;
    Ref<btn_parent> btn_one_by_one;
};

} // namespace wb
