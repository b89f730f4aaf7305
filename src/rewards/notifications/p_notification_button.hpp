#pragma once

#include "rewards/notifications/kinds.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// One available notification. It waits beyond the right edge until the screen is free, slides in and up to its slot,
/// and on a tap runs its kind's context action. In the fourth slot it is the badge that counts the rest.
class p_notification_button : public Kind<p_notification_button, btn_parent>, public WindowListener {
public:
    static constexpr int badge_slot = 3;

    std::string typeID;  ///< Its key.
    int serialNum = -1;  ///< Its slot.
    bool tweenX = false; ///< It has slid in.

    void take_key(const std::string& key);
    void take_slot(int slot);
    /// Leaves, and comes back as another notification.
    void exchange_key(const std::string& key);
    /// Whether its pointing hand is out, beside it in the first slot.
    bool shows_hand() const;

private:
    void on_create() override;
    void on_spawn() override {}
    void on_user_event(int event) override;
    void on_step() override;
    void on_press() override;
    void on_dispatch() override;
    void on_draw_interface() override;
    void draw_content() const override;
    void on_window_opened() override {}
    void on_windows_closed() override;

    void slide_in_when_free();
    void arrive();
    void slide_out();
    bool is_covered() const;
    bool scp_notification_canVisible() const;
    double move_space() const;
    double finalY() const;
    int counter() const;

    void use_up() const;
    void clear_stored_flag() const;
    void report_tap() const;

    const NotificationKind* kind = nullptr;
    std::string notif_data_to_pass;
    int num_like = 0;
    double slid = 0; ///< 0 beyond the edge, 1 on screen.
    double hand = 0; ///< How far the pointing hand has drawn back.
    bool handReady = false;
    /// The learner's setting, read once: the button moves with it in every frame, and it holds for the town's stay.
    bool beside_virtual_controls = false;
    DelayedCall next_move;
};

} // namespace wb
