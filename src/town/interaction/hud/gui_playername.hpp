#pragma once

#include "player/alliance_records.hpp"
#include "player/hud_counters.hpp"
#include "runtime/object.hpp"
#include "runtime/values.hpp"
#include "town/interaction/fwd.hpp"

namespace wb {

/// The panel at the top left: whose town this is, their level and how far the next one is. A tap opens the profile.
/// It makes the rest of the heads-up display, which shows and hides with its `visible`.
class gui_playername : public Kind<gui_playername>, public HudCounters, public AllianceListener {
public:
    using enum playername_event::Event;

    bool hide_player_info = false;
    bool disable_click = false;
    double xp_needed = 1; ///< The length of the present level.
    std::string alliance_name;

    // The owner of a visited town.
    UserId iVisitingId = 0;
    std::string sVisitingUserName; ///< The town.
    std::string sVisitingChatName; ///< The mayor.
    int iVisitingLevel = 0;
    int iVisitingAvatar = 0;
    int iVisitingTotalLike = 0;

    /// A visit begins. Names, level and avatar follow from the player cache.
    void show_host(UserId host, int likes);
    /// Counts the likes in the middle of the screen, then marks their message as read.
    void show_new_likes(std::string message_id, int likes);

    Rect bounds() const override;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_press() override { is_pressed = true; }
    void on_release() override;
    void on_global_release() override { is_pressed = false; }
    void on_draw_interface() override;
    void on_alliance_changed() override;
    void roll(double HudCounters::*counter, double from, double to, Seconds span) override;
    int layer() const override { return depth; }

    /// Asks the server for a host that the cache does not have, when `ask`.
    void read_host(bool ask);
    void next_like();
    void draw_new_likes() const;

    double xp_per = 0;
    bool is_pressed = false;

    std::string likesID;
    int iNewLikes = 0;    ///< Hearts still to show.
    std::string plus_txt; ///< Shown before the first heart.
    double like_alpha = 0;
    DelayedCall like_step;
};

} // namespace wb
