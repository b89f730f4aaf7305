#pragma once

#include "runtime/object.hpp"
#include "ui/fwd.hpp"

#include "town/fwd.hpp"
#include <string>

namespace wb {

/// What the build menu and the decoration menu share. Each lives for the whole run and is closed most of the time.
/// While one is open it has the town to itself: the learner pays for ghosts one by one, and closing the menu either
/// builds them all or gives the money back.
class p_town_menu : public Kind<p_town_menu> {
public:
    using enum town_menu_event::Event;
    static constexpr Seconds animation_speed = 0.5s;

    bool closed = true;
    bool dismiss_exists = false; ///< The cancel button stands beside the confirm button.
    Ref<btn_parent> confirm_build_button;
    Ref<btn_parent> cancel_build_button;

    bool tax_button_trigger_context = false; ///< A tax batch came due while it was open.

    /// Replaces the finish buttons: confirm alone, or with `both` cancel too.
    void create_finish_buttons(bool both, int confirm_event = open_or_close, int cancel_event = cancel);

    /// Whether a finger is on the menu, a button, the stick or a window rather than on the town.
    bool has_pointer() const;

    int cards_layer() const { return depth - 1; }
    int ui_layer() const { return depth - 5; }

protected:
    /// The `action_id` that a finish button hands over.
    enum Finish { confirmed = 0, cancelled = 1 };

    void on_create() override;
    void on_step() override;
    void on_key_release(Key key) override;
    void on_room_end() override;
    void on_game_end() override;

    virtual bool panels_contain(Vec2 point) const = 0;

    /// Gives back what was paid for and not built, and puts the town as it was.
    virtual void discard_changes() = 0;
    virtual void put_panels_away() = 0;

    void take_over_town();
    void give_town_back();
    bool may_close() const;

    /// Closes, after asking whether to build the placed ghosts if there are any.
    void close_after_asking();

    /// Builds or refunds the placed ghosts, as `do_build` says.
    void settle_ghosts();

    void open_other_menu(p_town_menu& other);
    void return_to_town();
    void draw_finish_ribbon() const;

    bool do_build = true;
    double slid_in = 0; ///< Runs from 0 to 1 as the panels come, and back.

private:
    void slide_to(double share);
    void abandon();
    Rect ribbon_area() const;

    bool ignore_dialog_box_block = false; ///< Its own question is up.
    bool created_v_controls = false;
    std::string finish_building_string;
};

/// Follows a finger that is down while a menu is open.
class hand_pointer : public Kind<hand_pointer> {
public:
    bool show = false;

private:
    void on_create() override;
    void on_draw_interface() override;
};

} // namespace wb
