/*
 * Fills the scrolling panel of the alliance window and keeps it current. One frame after creation
 * it picks missions or members by is_members_list and asks the server; the answers are stored in
 * fields, and rows are built from those. From then on action_id tells which view is open, and
 * notification_state whether members, news or the invite panel fill it. Both may change while a
 * request is under way, so most answers look at them again before drawing. Building a view first
 * clears the rows and buttons of the one before, while the two tabs stay.
 */
#include "screens/alliances/alliance/gui_alliance_list.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "art/ui.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "runtime/draw.hpp"
#include "screens/alliances/alliance/alliance_profile.hpp"
#include "screens/alliances/alliance/gui_alliance_screen.hpp"
#include "screens/alliances/alliance/notification_profile.hpp"
#include "screens/alliances/fwd.hpp"
#include "screens/alliances/missions/alliance_mission_obj.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/text_input/tb_text_left_aligned.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

// From the list's top left.
constexpr double tabs_y = 36;
constexpr Vec2 tab_size{280, 56};
// From centre to centre: the tabs lie 145 to either side of the middle, and with a width of 280
// they leave 10 between them.
constexpr double tabs_apart = 290;
constexpr double rows_top = 76;        ///< Without tabs.
constexpr double rows_below_tabs = 80; ///< With them.
// Half of it, 3, is left above the first row of members or people. The distance from row to row
// comes from the pitch of the row's own type.
constexpr double row_gap = 6;
// The box reaches nearly to its button, so that a longer word for what to type keeps to one line.
constexpr Vec2 search_at{250, 150};
constexpr Vec2 search_button_at{520, 150};
constexpr double search_box_width = 440;
// A button is centred in this strip, 45 above the panel's bottom; at 70 high it keeps 10 free
// above and below.
constexpr double bottom_room = 90; ///< For the invite and back buttons.
constexpr Vec2 bottom_button_size{240, 70};
constexpr double invite_label_y = 95;
constexpr double invite_rows_top = 200;

// Joins the JSON of the items into one string, which is compared to tell whether the news changed.
// The order counts: the same items in another order are taken as changed.
std::string text_of(const std::vector<ReplyValue>& news)
{
    std::string text;
    for (const ReplyValue& item : news) text += item.json();
    return text;
}

/// "members"
std::string lower(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
    // the cast. It works byte by byte, so in the default C locale only the letters A to Z change
    // and the bytes of a UTF-8 letter stay whole.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

void btn_alliance_list_menu::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::grey, tab_size);
    do_pulse = false;
    text_size = 24;
    out_line_px = 0;
    ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
}

/// A tab acts as it is pressed, and only when it is not the one shown.
void btn_alliance_list_menu::on_press()
{
    if (selected || exists<gui_alliance_info_dialog>() || !visible) return;
    Object* panel = _parent.first();
    if (!panel) return;
    // Puts out every tab there is, this one too, before this one is lit below, so that no two are
    // lit together.
    for (Object* tab : Target::all<btn_alliance_list_menu>().instances()) {
        auto& other = static_cast<btn_alliance_list_menu&>(*tab);
        other.selected = false;
        other.image_index = tone::grey;
    }
    selected = true;
    image_index = tone::purple;
    Analytics_SendEvent(action_id == gui_alliance_list::members_view ? "AllianceScreenMember_Members"
                                                                     : "AllianceScreenMember_Notifications");
    // The panel must have the new view before it hears the event, since rebuild chooses what to
    // show by the panel's action_id.
    panel->action_id = action_id;
    panel->user_event(_parent_event);
}

void btn_alliance_list_menu::draw_content() const
{
    draw_face();
    draw_caption(face_top());
}

void gui_alliance_list::on_create()
{
    // The creator sets area, is_members_list and is_admin on the finished object, which is after
    // on_create has run. Waiting a frame lets make_tabs read them as set.
    after(Frames{1}, [this] { user_event(build); });
}

void gui_alliance_list::on_destroy()
{
    clear_view();
    destroy_instance(slider);
    // clear_view leaves the tabs alone, because they outlast a change of view, so they have to go
    // here.
    destroy_instance(btn_sub_menu_1);
    destroy_instance(btn_sub_menu_2);
}

void gui_alliance_list::on_mission_changed(const ReplyValue& mission)
{
    // The view is tested first: replace_mission touches the stored missions only while they are
    // the view shown, and the rows are rebuilt only if it reports true.
    if (action_id == alliance_list_event::showing_missions && replace_mission(missions, mission))
        user_event(alliance_list_event::rebuild_rows);
}

void gui_alliance_list::on_user_event(int event)
{
    switch (event) {
    case build: return make_tabs();
    case rebuild_view: return rebuild();
    case open_invite:
        Analytics_SendEvent("AllianceScreenMemberInvite");
        // Set before the friends are asked for, because take_people reads it when their answer
        // comes. With feed_state still in place it would show the news instead of the invite
        // panel.
        notification_state = invite_state;
        // The panel belongs with the news, whether the news or the alliance's Invite opened it: the members tab
        // leads back to the members from it.
        if (screen) screen->jump_to_member_invitation = false;
        show_view(feed_view);
        clear_view();
        open_friends_for_invitation();
        return;
    case back_to_feed:
        Analytics_SendEvent("AllianceScreenMemberInviteBack");
        notification_state = feed_state;
        // rebuild goes by action_id, which this sets, so it has to come first.
        show_view(feed_view);
        return rebuild();
    case search_players: return find_players();
    case alliance_list_event::members_changed:
        if (!is_members_list) return;
        // The members are counted anew, and shown anew when they stand open; open news takes in what changed. The
        // invite panel, in which the founder may be typing a name, stays as it is.
        recount_members();
        // This returns at once unless the news stands open. With the members open, the answer to
        // recount_members alone redraws the rows; with the invite panel open, that answer only
        // changes the number on the tab.
        return check_news();
    case alliance_list_event::news_due: return check_news();
    }
}

/// Friends who did not come leave the learner's as the panel had them.
void gui_alliance_list::open_friends_for_invitation()
{
    const auto take_answer = [this](const std::optional<FriendsAnswer>& answer) {
        // Only an answer replaces the friends, but the panel is drawn either way, as open_invite
        // has already cleared the view and would otherwise leave it bare.
        if (answer) dFriends = answer->dFriends;
        take_people();
    };
    scp_http_request(on_answer<FriendsAnswer>(self(), take_answer), "getFriends.php",
                     {{"id", std::to_string(the<_player>().iUID)}});
}

void gui_alliance_list::check_news()
{
    if (!is_members_list || action_id != feed_view || notification_state != feed_state) return;
    // News that did not come leaves the rows as they are.
    const auto take_answer = [this](const std::optional<AllianceListAnswer>& answer) {
        if (answer) feed = answer->items;
        take_checked_news();
    };
    get_game_data(on_answer<AllianceListAnswer>(self(), take_answer),
                  {"alliance", "user_feed", the<_player>().alliance.alliance_id});
}

/// Only news that changed is shown anew: the rows the founder is reading stay where they are.
void gui_alliance_list::take_checked_news()
{
    // The view is tested again because the founder may have turned to the members or the invite
    // panel since check_news asked. Redrawing then would replace what she has open.
    if (action_id != feed_view || notification_state != feed_state || text_of(feed) == shown_news) return;
    show_feed();
}

Rect gui_alliance_list::rows_window() const
{
    // With a panel 600 high, the founder's members get 520 (80 above), her news 430 (80 above, 90
    // below) and the invite panel 310 (200 above, 90 below). Members without tabs, and missions,
    // get 524. The result depends on notification_state, so that must be set before rows are laid
    // out.
    const bool tabs = is_members_list && is_admin;
    double top = tabs ? rows_below_tabs : rows_top;
    double bottom = 0;
    if (notification_state == invite_state) top = invite_rows_top;
    if (notification_state != members_state) bottom = bottom_room;
    return {area.x, area.y + top, area.width, area.height - top - bottom};
}

void gui_alliance_list::scroll(Ref<> widget)
{
    if (slider) slider->add(widget);
}

void gui_alliance_list::make_tabs()
{
    if (!exists<_player>()) return;
    const _player& player = the<_player>();
    // The player's own record gives the tab a number to show until the members arrive and are
    // counted.
    alliance_current_users = player.alliance.current_users;
    alliance_max_users = player.alliance.max_user;
    if (!is_members_list) {
        action_id = missions_view;
        // Missions that did not come leave the tab empty.
        const auto take_answer = [this](const std::optional<AllianceMissionsAnswer>& answer) {
            // Without an answer both flags stay false: build_missions returns early, and the text
            // for no missions is not drawn either. An answer with no missions to show does bring
            // up that text.
            if (answer) {
                got_alliance_missions = true;
                alliance_missions_found = answer->found;
                missions = answer->missions;
            }
            build_missions();
        };
        get_game_data(on_answer<AllianceMissionsAnswer>(self(), take_answer), {"alliance_mission", "list"},
                      Json{{"alliance_id", player.alliance.alliance_id}});
        return;
    }
    action_id = members_view;
    if (is_admin) {
        // The view goes into the button as its action, and on a press the button hands it to this
        // panel together with rebuild_view. That is how one event serves both tabs.
        const auto tab = [this](double offset, int view, const std::string& label) {
            const auto button = createButtonParented<btn_alliance_list_menu>(
                area.x + area.width / 2 + offset, area.y + tabs_y, depth - 1, {this, rebuild_view},
                {.action = view, .text = label});
            return button;
        };
        // The label is left empty here because show_member_count writes it, with the numbers, a
        // few lines below.
        btn_sub_menu_1 = tab(-tabs_apart / 2, members_view, "");
        btn_sub_menu_2 = tab(tabs_apart / 2, feed_view, localizedString("notifications"));
        show_view(members_view);
        show_member_count();
    }
    ask_members();
}

void gui_alliance_list::ask_members()
{
    const auto take_answer = [this](const std::optional<AllianceMembersAnswer>& answer) { take_members(answer); };
    get_game_data(on_answer<AllianceMembersAnswer>(self(), take_answer),
                  {"alliance", "members", the<_player>().alliance.alliance_id});
}

/// Members that were not found change nothing; members that did not come are shown as they were.
void gui_alliance_list::take_members(const std::optional<AllianceMembersAnswer>& answer)
{
    // There are three outcomes. Members found replace the stored ones; an answer without them ends
    // here and draws nothing; no answer goes on with the stored members and leaves got_members as
    // it was.
    if (answer) {
        got_members = answer->found;
        if (!got_members) return;
        members = answer->members;
    }
    if (action_id == members_view) return build_members();
    // Counted again after a request was let in from the news: the tab tells the new number at once.
    if (got_members) count_members();
}

/// The tab of the view shown is lit.
void gui_alliance_list::show_view(int view)
{
    action_id = view;
    // For a learner who is not the founder neither tab was made, so only action_id changes.
    for (const auto& tab : {btn_sub_menu_1, btn_sub_menu_2}) {
        if (!tab) continue;
        tab->selected = tab->action_id == view;
        tab->image_index = tab->selected ? tone::purple : tone::grey;
    }
}

void gui_alliance_list::show_member_count()
{
    // With 12 members of at most 50, the label ends in "(12/50)". Without tabs there is nothing to
    // write.
    if (btn_sub_menu_1)
        btn_sub_menu_1->text =
            fmt::format("{} ({}/{})", localizedString("members"), alliance_current_users, alliance_max_users);
}

/// The alliance's window says the same number wherever it tells how many belong to it.
void gui_alliance_list::count_members()
{
    // The number is taken from the stored records, not from a count sent by the server, so a
    // member must be removed from them before this is called.
    alliance_current_users = static_cast<int>(members.size());
    if (exists<_player>()) the<_player>().alliance.current_users = alliance_current_users;
    show_member_count();
}

void gui_alliance_list::recount_members()
{
    if (exists<_player>()) ask_members();
}

void gui_alliance_list::clear_view()
{
    // The exchange empties the field first and the loop walks the detached rows. Whatever a row
    // does to the list as it is destroyed cannot disturb the loop.
    for (const auto& row : std::exchange(member_rows, {})) destroy_instance(row);
    for (const auto& row : std::exchange(people_rows, {})) destroy_instance(row);
    for (const auto& row : std::exchange(mission_rows, {})) destroy_instance(row);
    destroy_instance(slider);
    destroy_instance(btn_invite);
    destroy_instance(btn_mng_back);
    destroy_instance(btn_input);
    destroy_instance(btn_search_users);
}

void gui_alliance_list::make_scroller(Rect window)
{
    destroy_instance(slider);
    slider = create_scroller(window, depth - 1);
    slider->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
}

void gui_alliance_list::rebuild()
{
    clear_view();
    switch (action_id) {
    case missions_view: return build_missions();
    case members_view:
        notification_state = members_state;
        // rebuild lowers this flag before each request and only an answer raises it. If the last
        // request brought no members, the next press of the members tab shows this message, and
        // the members are asked for again all the same.
        if (!got_members) {
            const std::string text = replace_all(localizedString("problem_getting_data_form_server"), "&&var&&",
                                                 lower(localizedString("members")));
            show_info_dialog("", text, depth - 20);
        }
        // Asked anew, so that one who was let in from the news, or who went, shows as she is now.
        got_members = false;
        ask_members();
        return;
    case feed_view: {
        notification_state = feed_state;
        // Emptied before asking, so without an answer the tab shows that there is no news.
        // check_news, by contrast, keeps the old news when no answer comes.
        feed.clear();
        const auto take_answer = [this](const std::optional<AllianceListAnswer>& answer) {
            if (answer) feed = answer->items;
            take_people();
        };
        get_game_data(on_answer<AllianceListAnswer>(self(), take_answer),
                      {"alliance", "user_feed", the<_player>().alliance.alliance_id});
        return;
    }
    }
}

void gui_alliance_list::build_missions()
{
    // Tested before the view is cleared, so missions that were not found leave the panel as it
    // stands.
    if (!alliance_missions_found) return;
    clear_view();
    const Rect window = rows_window();
    make_scroller(window);
    double y = window.y;
    for (const ReplyValue& entry : missions) {
        const mission_entry mission = read_mission(entry);
        // An entry with neither title nor goal gets no row and takes up no room, as y moves on
        // only after a row was made.
        if (mission.title.empty() && mission.goal_value == 0) continue;
        const auto row = create<alliance_mission_obj>(window.centre().x, y, depth - 1);
        row->list = slider;
        row->start_y = y;
        row->fill(mission);
        mission_rows.push_back(row);
        y += alliance_mission_obj::pitch;
    }
    // Mission rows are not added to the scroller as member rows are; they hold it in their list
    // field and keep their own start_y. The height is therefore set by hand: three rows give three
    // times the pitch.
    slider->content_height = y - window.y;
}

void gui_alliance_list::build_members()
{
    if (action_id != members_view) return;
    // Reads the flag and lowers it in one step. While it is up, one build of the members is
    // skipped, so that they do not take the place of the invitation; the next build goes ahead.
    if (screen && std::exchange(screen->jump_to_member_invitation, false)) return;
    clear_view();
    notification_state = members_state;
    count_members();
    const Rect window = rows_window();
    make_scroller(window);
    // Rows are placed by their centre, so the first lies half its height, and half the gap, below
    // the window's top.
    double y = window.y + alliance_profile::size.y / 2 + row_gap / 2;
    for (const ReplyValue& record : members) {
        if (!record.is_object() || !record["user"].is_object()) continue;
        const auto row = createButtonParented<alliance_profile>(window.x + alliance_profile::size.x / 2 + 4, y,
                                                                depth - 2, {this, noone});
        row->list = this;
        row->order_index = static_cast<int>(member_rows.size());
        slider->add(row);
        row->take(read_alliance_member(record), is_admin);
        member_rows.push_back(row);
        y += alliance_profile::pitch;
    }
}

// Takes the row out of the list without destroying it. The row must live through the call, since
// its y is read after its Ref has left people_rows.
void gui_alliance_list::forget_person(const notification_profile& row)
{
    std::erase_if(people_rows, [&](const Ref<notification_profile>& kept) { return kept.get() == &row; });
    if (slider) slider->close_gap(row.y + slider->offset(), notification_profile::pitch);
}

void gui_alliance_list::forget_member(const alliance_profile& row)
{
    // The stored record goes as well as the row; otherwise count_members would still count her,
    // and a build from the stored members would bring her back.
    std::erase_if(members, [&](const ReplyValue& record) {
        return record["alliance_member_id"].integer64() == row.alliance_member_map.alliance_member_id;
    });
    std::erase_if(member_rows, [&](const Ref<alliance_profile>& kept) { return kept.get() == &row; });
    // Keeps the indices without a gap: when row 2 of 0 to 4 goes, 3 and 4 become 2 and 3.
    for (const auto& other : member_rows)
        if (other->order_index > row.order_index) --other->order_index;
    count_members();
    if (slider) slider->close_gap(row.y + slider->offset(), alliance_profile::pitch);
}

// Rewrites the stored record only; a row on screen is not touched. The keys must stay those that
// build_members and forget_member look up, such as "user" and "alliance_member_id". Whatever else
// the server's record held is dropped.
void gui_alliance_list::replace_member(const alliance_member_record& member)
{
    for (ReplyValue& record : members) {
        if (record["alliance_member_id"].integer64() != member.alliance_member_id) continue;
        record = ReplyValue::parse(json_text(Json{{"alliance_member_id", member.alliance_member_id},
                                                  {"joining_timestamp", member.joining_timestamp},
                                                  {"level", member.level},
                                                  {"friendship_status", member.friendship_status},
                                                  {"user",
                                                   {{"User_ID", member.user.User_ID},
                                                    {"Chat_Name", member.user.Chat_Name},
                                                    {"User_Name", member.user.User_Name},
                                                    {"Avatar_Index", member.user.Avatar_Index},
                                                    {"Level", member.user.Level}}}}));
    }
}

void gui_alliance_list::take_people()
{
    // Serves the answers for both news and friends, and shows whichever panel is wanted by now. In
    // members_state neither line applies, so an answer that comes after a turn to the members
    // draws nothing.
    if (notification_state == feed_state) return show_feed();
    if (notification_state == invite_state) return show_invite_panel();
}

void gui_alliance_list::show_feed()
{
    clear_view();
    // Noted as the rows are made, so that take_checked_news compares the server's news with what
    // is on screen.
    shown_news = text_of(feed);
    const Rect window = rows_window();
    make_scroller(window);
    double y = window.y + notification_profile::size.y / 2 + row_gap / 2;
    int order = 0;
    const auto add = [&](UserId user, notification_profile::State state, std::string info, std::int64_t join_id) {
        const auto row = createButtonParented<notification_profile>(window.x + notification_profile::size.x / 2 + 4, y,
                                                                    depth - 2, {this, noone});
        row->list = this;
        row->state = state;
        row->user_id = user;
        row->join_id = join_id;
        row->info_txt = std::move(info);
        row->order_number = order++;
        slider->add(row);
        people_rows.push_back(row);
        // Sent last, when the row has its user, state and list and is already in people_rows.
        row->user_event(notification_profile::fetch_person);
        y += notification_profile::pitch;
    };
    for (const ReplyValue& item : feed) {
        const UserId user = item["user"]["User_ID"].integer64();
        // The first key that fits decides. A join id makes a request to answer, an invitation with
        // status 1 tells that someone joined, and a member id tells that someone left. Invitations
        // with another status are passed over before the member test can take them for a
        // departure. An item with none of these keys gets no row.
        if (item["alliance_join_id"].present())
            add(user, notification_profile::join_request, "", item["alliance_join_id"].integer64());
        else if (item["alliance_invitation_id"].present() && item["status"].integer() == 1)
            add(user, notification_profile::information, localizedString("alliance_joined_news"), 0);
        else if (item["alliance_invitation_id"].present())
            continue;
        else if (item["alliance_member_id"].present())
            add(user, notification_profile::information, localizedString("alliance_left_news"), 0);
    }
    if (!btn_invite) {
        btn_invite =
            createButtonTargeted(area.centre().x, area.bottom() - bottom_room / 2, depth - 1, {this, open_invite},
                                 {.text = localizedString("fb_invite"),
                                  .sprite = spr::button,
                                  .frame = tone::blue,
                                  .size = bottom_button_size});
        btn_invite->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
    }
}

void gui_alliance_list::show_invite_panel()
{
    clear_view();
    btn_input = create<tb_text_left_aligned>(Vec2{area.x + search_at.x, area.y + search_at.y}, depth - 1);
    btn_input->can_space = true;
    btn_input->placeholder = localizedString("search_player");
    btn_input->inset_w = search_box_width;
    btn_input->_parent = this;
    // The box and the button beside it raise the same event, so both ways of searching end in
    // find_players.
    btn_input->_parent_event = search_players;
    btn_input->trigger_on_close = true;
    btn_input->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
    const auto search = createButtonTargeted<btn_icon_center>(
        area.x + search_button_at.x, area.y + search_button_at.y, depth - 1, {this, search_players},
        {.sprite = spr::button_round, .frame = tone::blue, .icon = spr::social_icon, .scale = 0.7});
    search->icon_subimg = social_icon::search;
    search->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
    btn_input->user_event(p_btn_text_box::start_following);
    btn_search_users = search;

    invite_ids.clear();
    if (!searched_users_ids.empty()) {
        // The exchange uses up the found players, so the next time the panel opens it offers the
        // friends again. Ids that are not above zero are dropped: "12,0,40" gives 12 and 40. If
        // none is left the panel has no rows, as the friends are tried only when the string itself
        // is empty.
        for (const std::string& id : split_fields(std::exchange(searched_users_ids, {}), ','))
            if (const std::int64_t user = zero_or_int64(id); user > 0) invite_ids.push_back(user);
    } else if (!dFriends.empty()) {
        for (const ReplyValue& id : ReplyValue::parse(dFriends)["default"].items())
            invite_ids.push_back(id.integer64());
    }
    const Rect window = rows_window();
    make_scroller(window);
    double y = window.y + notification_profile::size.y / 2 + row_gap / 2;
    int order = 0;
    for (const UserId user : invite_ids) {
        const auto row = createButtonParented<notification_profile>(window.x + notification_profile::size.x / 2 + 4, y,
                                                                    depth - 2, {this, noone});
        row->list = this;
        row->state = notification_profile::invite_candidate;
        row->user_id = user;
        row->order_number = order++;
        slider->add(row);
        people_rows.push_back(row);
        row->user_event(notification_profile::fetch_person);
        y += notification_profile::pitch;
    }
    btn_mng_back = createButtonTargeted(
        area.centre().x, area.bottom() - bottom_room / 2, depth - 1, {this, back_to_feed},
        {.text = localizedString("back"), .sprite = spr::button, .frame = tone::grey, .size = bottom_button_size});
    btn_mng_back->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
}

void gui_alliance_list::find_players()
{
    // An empty box asks nothing and leaves the rows as they are.
    if (!btn_input || btn_input->text.empty()) return;
    // With nobody found, or no answer, the panel offers the friends again.
    const auto take_answer = [this](const std::optional<UserSearchAnswer>& answer) {
        if (answer) searched_users_ids = answer->searched_users_ids;
        take_found_players();
    };
    get_game_data(on_answer<UserSearchAnswer>(self(), take_answer), {"user", "search"},
                  Json{{"query", btn_input->text}});
}

void gui_alliance_list::take_found_players()
{
    notification_state = invite_state;
    show_invite_panel();
}

void gui_alliance_list::on_draw_interface()
{
    if (notification_state == invite_state)
        draw_label(Rect::centred(area.centre().x, area.y + invite_label_y, area.width - 20, 40),
                   localizedString("alliance_invite"),
                   {.size = 24, .colour = colour::ink, .max_width = area.width - 20});
    // The rows are also empty while the news is still on its way, so this text shows during the
    // wait too.
    if (notification_state == feed_state && people_rows.empty())
        draw_label(rows_window(), localizedString("alliance_no_news"),
                   {.size = 26, .colour = colour::faded_ink, .wrap_width = area.width - 40});
    // Unlike the news, missions wait for got_alliance_missions, so the text does not appear before
    // the server has answered.
    if (action_id == missions_view && got_alliance_missions && mission_rows.empty())
        draw_label(rows_window(), localizedString("alliance_no_missions"),
                   {.size = 26, .colour = colour::faded_ink, .wrap_width = area.width - 40});
}

} // namespace wb
