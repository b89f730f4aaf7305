#pragma once

#include "data/localisation/localisation.hpp"
#include "screens/settings/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>
#include <string>

namespace wb {

class btn_parent;
struct AccountSettings;

/// The learner's control centre inside the town: one panel with the tabs account, general, help, contact us and
/// about. Every control runs the window's `run_action` with its own number, so that the guards of that one event hold
/// for all of them.
class gui_new_settings : public Kind<gui_new_settings, p_modal_gui>, public LanguageListener {
public:
    using enum settings_event::Event;
    enum Tab : int { no_tab = -1, account_tab = 0, general_tab = 1, help_tab = 2, contact_tab = 3, about_tab = 4 };
    /// The numbers of the controls; a tab button runs its tab's.
    enum Action {
        reset_email = 5,
        reset_password = 6,
        auto_login = 7,
        switch_account = 8,
        parental_control = 9,
        register_guest = 10,
        sound_effects = 11,
        music = 12,
        read_aloud = 13,
        push = 14,
        voice_settings = 15,
        intro_tour = 16,
        replay_tutorial = 17,
        first_link = 18,
        last_link = 24,
        observer_portal = 26,
        devices_and_voices = 28,
        update_game = 31,
        school_link = 29,
        change_phone = 30,
        link_phone = 32, ///< An e-mail account's phone number.
    };

    Tab state_id = no_tab;       ///< The tab on show.
    bool switching_tab = false;  ///< Every action waits while a tab changes.
    bool overlay_active = false; ///< A screen opened from here lies on top; set back by that screen.
    std::string link;            ///< A link about to open.

    Rect bounds() const override { return closed ? Rect{} : screen_area; }

    /// The panel that holds the tabs, where it stands now.
    Rect panel_box() const;

    /// Builds the tab on show again, for a change made from a screen on top.
    void refresh_tab();

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_opened() override;
    void on_step() override;
    void on_closing() override;
    void on_draw_interface() override;
    void on_language_changed() override;

    void act();
    void show_tab(Tab tab);
    void build_tab();
    void add_account_tab();
    void add_general_tab();
    void add_help_tab();
    void add_contact_tab();
    void add_about_tab();
    void add_language_grid(Vec2 centre);

    Ref<btn_parent> add_button(Vec2 place, int action, std::string_view label, int tone, double width = 360,
                               double height = 76);
    Ref<btn_parent> add_switch(Vec2 place, int action, std::string_view label, double width = 500);
    bool is_switched_on(int action) const;
    void flip(bool& setting, std::optional<bool> AccountSettings::*stored, std::string_view off_event,
              std::string_view on_event);
    void switch_auto_login();
    void switch_push();
    void leave_account();
    void register_this_guest();
    void ask_before_school_link();
    void leave_for_school_link();
    void open_parental_control();
    void open_overlay(int action);
    void open_link_later(std::string_view key);
    void send_analytics(int action) const;

    void draw_account_tab() const;
    void draw_general_tab() const;
    void draw_help_tab() const;
    void draw_contact_tab() const;
    void draw_about_tab() const;

    Widgets frame;
    std::vector<Ref<btn_parent>> tabs;
    Ref<btn_parent> close_button;
    std::string account_type;
    std::string second_line;
    bool first_build = true;
    bool skip_register_dialog = false; ///< The register reminder has been shown by this window.
    double tab_alpha = 0;
};

} // namespace wb
