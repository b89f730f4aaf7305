#pragma once

namespace wb {

class gui_alliance;
class gui_alliance_controller;
class gui_alliance_create;
class gui_alliance_find;
class gui_alliance_invitations;
class gui_alliance_list;
class gui_alliance_screen;
class gui_leaderboard_dialog;
class gui_mission_leaderboards;
class gui_missions;
class gui_missions_leaderboards_controller;
class p_alliance;

/// Events of `gui_alliance_list`.
namespace alliance_list_event {
enum Event {
    showing_missions = 0,
    rebuild_rows = 2,
    members_changed = 10, ///< A member went of her own accord, or came at an invitation: the lists are asked anew.
    news_due = 11,        ///< The town's poll came back: open news asks again, as a request to join comes unannounced.
};
} // namespace alliance_list_event

/// The tabs of the window of a learner's own alliance, which its body shows; none until the first is shown.
namespace alliance_tab {
enum Tab : int { no_tab = -1, info_tab = 0, members_tab = 1, donations_tab = 2 };
} // namespace alliance_tab

} // namespace wb
