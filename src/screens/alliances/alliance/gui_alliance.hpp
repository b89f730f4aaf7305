#pragma once

#include "player/alliance_records.hpp"
#include "rewards/inbox/inbox_listener.hpp"
#include "screens/alliances/fwd.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <vector>

namespace wb {

class gui_alliance_screen;

/// The parent of the alliance windows that slide in from above. Closing one for good gives the town back; a window
/// that hands over to the next alliance window clears `actually_close` first.
class p_alliance : public Kind<p_alliance, p_modal_gui> {
public:
    bool actually_close = true;

    /// In front of the windows' text boxes and the buttons they carry.
    int dialog_layer() const { return depth - 10; }

protected:
    void on_create() override;
    void on_destroy() override;
};

/// The large square button of the alliance windows: a picture, a label under it and an optional count. After a tap
/// it waits two seconds before it takes another.
class btn_alliance : public Kind<btn_alliance, btn_parent> {
public:
    static constexpr Seconds click_cooldown = 2s;

    bool show_notif_nr = false;
    int notif_nr = 0;

protected:
    void on_create() override;
    void on_tapped() override;
    void draw_content() const override;
};

/// The wide button of the alliance windows (create, save, cancel, join). Disabled, it wears its disabled look and
/// takes no presses; like every alliance button it rests two seconds after a press.
class btn_alliance_big : public Kind<btn_alliance_big, btn_alliance> {
public:
    enum Look { default_look = 0, disabled_look = 1, second_look = 2, yes_look = 3 };

    bool enabled = true;
    int btn_color_enabled = default_look;
    int btn_color_disabled = disabled_look;

protected:
    void on_create() override;
    void on_step() override;
    void on_tapped() override;
    void on_dispatch() override;
    void draw_content() const override;
};

Ref<btn_alliance_big> create_alliance_big_button(Vec2 at, int layer, const Callback& target, const std::string& text,
                                                 int look = btn_alliance_big::default_look, Vec2 size = {250, 80});

/// The way into alliances. A learner in an alliance passes straight through to her alliance; anyone else may join
/// one or, at the required level and with the price in hand, found one.
class gui_alliance : public Kind<gui_alliance, p_alliance> {
public:
    enum Event { open_or_close = 0, build_buttons = 1, join = 2, create_new = 3, invitations = 4 };
    static constexpr double creation_price = 1'000'000;

    double cash_required = 0;
    double level_required = 0;
    bool has_notifications = false;
    double width = 800;

    Ref<btn_parent> btn_close;
    Ref<btn_alliance> btn_join;
    Ref<btn_alliance> btn_create;
    Ref<btn_alliance> btn_invitations;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_opening() override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void build();
    void try_to_create();
    void hand_over();
};

/// The window of a learner's own alliance, with its tabs: the alliance, its members and its donations.
class gui_alliance_controller : public Kind<gui_alliance_controller, p_modal_gui>,
                                public AllianceListener,
                                public InboxListener {
public:
    enum Event { open_or_close = 0, switch_tab = 1, tab_event = 2 };

    void on_left_alliance() override { user_event(open_or_close); }
    using Tab = alliance_tab::Tab;
    using enum alliance_tab::Tab;

    bool user_admin = false; ///< The learner founded it, or its founder handed it on to her.
    Tab state = no_tab;      ///< The tab shown.

    /// The alliance screen moved to another tab by itself: the tab row follows.
    void highlight_tab(Tab tab);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_back() override;
    void on_draw_interface() override;
    void on_alliance_changed() override { take_alliance(); }

    void show_tab(Tab tab);
    void send_tab_event();
    void take_alliance();
    static bool leads_alliance();

    std::vector<Ref<btn_parent>> tab_buttons;
    Ref<gui_alliance_screen> screen; ///< The tab's body.
    bool first_init = true;
};

/// The window of the learner's alliance, on its donations tab: where a donation mission's GO leads.
void open_alliance_donations();

} // namespace wb
