#pragma once

#include "player/alliance_cache.hpp"
#include "screens/alliances/fwd.hpp"
#include "server/replies/alliance_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class alliance_profile;
class gui_alliance_list;

/// The alliance's level as a badge with its number.
class alliance_level_display : public Kind<alliance_level_display> {
public:
    int level = 0;

private:
    void on_draw_interface() override;
};

/// The body of a member's alliance window: the tab that the controller chose. There is only ever one.
///
/// The info tab shows the alliance, its treasury, its level and its running missions, and the founder's Invite and
/// Edit. The members tab lists the members with the card of the one tapped: Leave on the learner's own, Gift, Visit
/// and the friendship on anybody else's. The donations tab gives the alliance cash or stars, within the quota the
/// server keeps.
class gui_alliance_screen : public Kind<gui_alliance_screen>, public GiftChoice {
    /// The learner's alliance, as the player keeps it.
    alliance_record shown_alliance;

public:
    enum Event {
        rebuild = 0,
        leave_confirmed = 1,
        action = 3,
        leave_acknowledged = 5,
        member_selected_event = 6,
        refreshed = 9,
        gift_pressed = 10,
    };
    enum Action {
        leave_action = 0,
        invite_action = 1,
        edit_action = 2,
        visit_action = 3,
        gift_action = 4,
        add_friend_action = 5,
        remove_friend_action = 6,
        donate_action = 7,       ///< Cash.
        donate_stars_action = 8, ///< The same, with stars.
    };
    enum DonationKind { no_donation, cash_donation, star_donation };
    static constexpr double money_donate = 50'000;
    static constexpr double star_donate = 2;
    static constexpr int max_donations = 5;
    static constexpr double longest_wait = 259'200;

    alliance_tab::Tab state = alliance_tab::no_tab;
    Rect frame; ///< The controller's frame, in which the tab is laid out.

    // The alliance shown, as `shown_alliance` has it.
    std::string& alliance_name = shown_alliance.name; ///< As the window opened, or as the founder's edit changed it.
    std::string& alliance_owner = shown_alliance.alliance_creator.user.Chat_Name;
    std::string& alliance_info = shown_alliance.info;
    int& alliance_level = shown_alliance.level;
    int& alliance_icon = shown_alliance.icon;
    double& alliance_xp = shown_alliance.xp;
    double& alliance_cash = shown_alliance.cash;
    double& alliance_stars = shown_alliance.stars;
    double& alliance_tokens = shown_alliance.token;

    // Donations.
    int cash_donations = -1;
    int star_donations = -1;
    double cash_timeleft = 0;
    double star_timeleft = 0;
    bool donations_called = false;
    DonationKind donation_sent = no_donation;

    bool leaving_called = false;
    bool leave_success = false; ///< The server let the learner go.

    // The member tapped on the members tab.
    bool member_selected = false;
    alliance_member_record selected_alliance_member_map;
    bool clean_selected_alliance_member_info = false;
    int selected_alliance_member_rank = 0;
    bool selected_member_pending_fr_request = false;

    std::string dFriends;           ///< The learner's friends, as the server last gave them: {"default": [ids]}.
    std::vector<UserId> friend_ids; ///< The learner's friends, from `dFriends`.
    bool add_sent = false;
    bool remove_sent = false;
    bool gift_asked = false;        ///< The time left for the gifts is on its way.
    std::string json_gift_timeleft; ///< Seconds until each kind of gift may be sent again, as the server last said.

    bool jump_to_member_invitation = false;

    Ref<gui_alliance_list> sub_list;
    Ref<btn_parent> btn_leave;
    Ref<btn_parent> btn_invite;
    Ref<btn_parent> btn_edit;
    Ref<btn_parent> btn_visit;
    Ref<btn_parent> btn_friend;
    Ref<btn_parent> btn_gift;
    Ref<btn_parent> btn_donate_cash;
    Ref<btn_parent> btn_donate_stars;
    Ref<alliance_level_display> level_badge;

    /// Run by a row that was tapped, or by one that goes away.
    void select(alliance_profile& row);
    void forget(const alliance_profile& row);

    /// The card of one kind of donation on the donations tab, with its button.
    Rect donation_card(DonationKind kind) const;

    /// The member rows of the members tab, top first.
    std::vector<Ref<alliance_profile>> member_rows() const;

    /// The level the alliance has reached with its experience, from the cached one up, and where that level starts
    /// and ends.
    struct LevelRange {
        int level = 0;
        double start = 0;
        double end = 0;
    };
    static LevelRange level_of(int cached_level, double xp);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_draw_interface() override;

    Rect in_frame(Rect area) const;
    void copy_alliance();
    void remove_widgets();
    void rebuild_tab();
    void run_action();
    void take_member();
    void remove_card_buttons();
    Ref<btn_parent> card_button(double offset, Action act, Sprite icon, int icon_frame, int tone, int event = action);
    void update_friend_button();
    bool is_friend(UserId id) const;
    void ask_friendship();
    void end_friendship();
    void take_friend_request_answer(const FriendRequestAnswer& answer);
    void take_friend_answer(const RelationAnswer& answer);
    void ask_friends();
    void take_friends();
    void visit_member();
    void confirm_leave();
    void send_leave();
    void take_leave_answer(const AllianceChangeAnswer& answer);
    void after_leave();
    void ask_gift_time();
    void choose_or_send_gift();
    void take_gift_answer(const GiftSendAnswer& answer);
    void ask_donation_status();
    void donate(DonationKind kind);
    void take_donation_answer(const std::optional<DonationAnswer>& answer, DonationKind sent);
    void make_donate_button(DonationKind kind, double time_left);
    void ask_own_alliance();
    void take_refresh();

    void draw_info_tab() const;
    void draw_members_tab() const;
    void draw_member_card() const;
    void draw_donations_tab() const;
    void draw_alliance_heading(Vec2 at) const;
};

} // namespace wb
