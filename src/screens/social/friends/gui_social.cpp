/*
 * Runs the social hub, whose tabs hold the player's lists, players to discover, news and the
 * friend code, one tab built at a time. A tapped tab's number reaches open_tab in action_id, and
 * the old tab is cleared before the new one is built. Server answers land first in arrived,
 * visitor_list, recommended or searched_users_ids, and a second step turns their ids into a
 * gui_people_list_social. For the lists, open_sub_menu_list moves each answer from arrived into
 * its received field, which stays until it is reset. A newly opened tab that waits for answers
 * keeps the tabs locked meanwhile.
 */
#include "screens/social/friends/gui_social.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "core/audio.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/device.hpp"
#include "player/_player.hpp"
#include "player/player_answers.hpp"
#include "player/player_cache.hpp"
#include "rewards/rewards.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/services.hpp"
#include "runtime/values.hpp"
#include "screens/social/friends/gui_people_list_social.hpp"
#include "screens/social/friends/social_lists.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/matching/word_rules.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/screens_above.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/text.hpp"
#include "ui/text_input/tb_text_left_aligned.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

namespace wb {

namespace {
const plays<gui_social> plays_social_hub{social_hub};
} // namespace
namespace {

// Round the hub's centre, which is the screen's.
constexpr Vec2 close_offset{580, -300};
constexpr double tabs_y = -292;
// The tabs and the lists' sub-menus are as wide as the row allows, for "CÓDIGO DE AMIGO" and "Seguidores" to stand
// clear of their ends.
constexpr double tabs_left = -456;
// Centres 284 apart with buttons 268 wide leave 16 between them; the centres fall at -456, -172,
// 112 and 396, and the last button ends at 530.
constexpr double tabs_pitch = 284;
constexpr Vec2 tab_size{268, 64};
constexpr double tab_text_size = 24;
constexpr double sub_menus_y = -218;
// The lists' tabs are wide enough for the longest of their words, as the Burmese and Vietnamese ones.
constexpr double sub_menus_left = -490;
constexpr double sub_menus_pitch = 220;
constexpr Vec2 sub_menu_size{210, 54};
constexpr Vec2 search_offset{-300, -218};
constexpr Vec2 code_box_offset{320, -40};
constexpr Vec2 add_offset{320, 80};
constexpr Vec2 add_size{280, 80};
constexpr Vec2 copy_offset{-170, 220};
constexpr Vec2 share_offset{-70, 220};

// Read side by side with tab_keys: the same index gives a tab's number and its word, so an entry
// moved in one array has to move in the other.
constexpr int tab_order[] = {gui_social::tab_lists, gui_social::tab_discover, gui_social::tab_notifications,
                             gui_social::tab_code};
constexpr const char* tab_keys[] = {"friend_list", "discover", "notification", "friend_code"};
// A button's index here becomes its action number and is then used as the sub-menu, so the order
// has to be that of friends, following, followers and visitors.
constexpr const char* sub_menu_keys[] = {"friends", "following", "followers", "visitors"};
constexpr int recommendations = 5;
constexpr int copy_action = 10;
constexpr int share_action = 11;
constexpr Seconds notifications_delay = 0.5s;
constexpr Seconds refetch_delay = 1s;
constexpr Seconds search_again_delay = 0.6s;

/// Stands in a list's field while its request is out, for no server sends it.
constexpr std::string_view awaited = "\x01";

std::string& reply_field(PlayerSocial& reply, int sub_menu)
{
    switch (sub_menu) {
    case gui_social::following: return reply.dFollowing;
    case gui_social::followers: return reply.dFollowers;
    case gui_social::visitors: return reply.dVisitors;
    default: return reply.dFriends;
    }
}

// An empty optional means that no answer has been kept, while an empty string inside it is an
// answer with nobody in it; open_sub_menu_list reports a problem only for the first.
std::optional<std::string>& received(gui_social& hub, int sub_menu)
{
    switch (sub_menu) {
    case gui_social::following: return hub.received_following;
    case gui_social::followers: return hub.received_followers;
    case gui_social::visitors: return hub.received_visitors;
    default: return hub.received_friends;
    }
}

QueryFields own_id()
{
    return {{"id", std::to_string(the<_player>().iUID)}};
}

} // namespace

void btn_menu_bar::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::white, {tab_size.x, tab_size.y});
    do_pulse = false;
    f_c = colour::ink;
    b_c = colour::ink;
    text_size = tab_text_size;
}

// Marks this button and leaves the others alone. For a moment two buttons of a row are marked,
// which is how fetch_sub_menu_list finds the pressed one; that method and open_tab then set the
// marks of their whole row anew.
void btn_menu_bar::on_tapped()
{
    marked = true;
}

void btn_menu_bar::draw_content() const
{
    draw_nine_slice(spr::button, Rect::centred(0, 0, width, height), {.frame = marked ? tone::purple : tone::white});
    draw_label(Rect::centred(0, -2, width - 20, height - 16), text,
               {.size = text_size,
                .colour = marked ? colour::white : colour::ink,
                .max_width = width - 20,
                .outline = marked ? 2.0 : 0.0});
}

void gui_social::on_create()
{
    if (count<gui_social>() > 1) return destroy();
    Super::on_create();
    set_transition({.fade = true, .sound = true});
    Analytics_SendEvent("SocialOpen");
    const _player& player = the<_player>();
    me = {.id = player.iUID,
          .name = player.s_curent_acc_chat,
          .town = player.s_curent_acc_city,
          .avatar = player.i_curent_acc_avatar,
          .level = player.iLevel,
          .alliance = player.alliance.name};
    // An empty string would pass for an answer with nobody in it. If the fields started that way,
    // the first open_sub_menu_list would store lists that were not sent, and the visitors, then
    // taken as known, would not be asked for.
    for (int sub_menu = friends; sub_menu <= visitors; ++sub_menu) reply_field(arrived, sub_menu) = awaited;
    if (player.s_friend_code.empty())
        scp_http_request(kept_by_player<FriendCodeAnswer>(the<_player>()), "getFriendCode.php", own_id());
    hide_buff_indicators(true);
    show_mission_buttons(false);
    after(Frames{1}, [this] { open_window(); });
}

void gui_social::on_destroy()
{
    // However it ends, a visit included, the tab's own buttons go with it.
    clear_tab();
    Super::on_destroy();
}

void gui_social::on_opened()
{
    close_button = widgets.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y,
                                                                        elements_layer(), {this, open_or_close}));
    close_button->ignore_click_arr = {Target::all<popup_screen>(), Target::all<gui_share_friend_code>()};
    for (int index = 0; index < 4; ++index) {
        const auto tab = widgets.add(createButtonTargeted<btn_menu_bar>(
            x + tabs_left + tabs_pitch * index, y + tabs_y, elements_layer(), {this, change_tab},
            {.action = tab_order[index], .text = to_upper(localizedString(tab_keys[index]))}));
        tab->ignore_click_arr = {Target::all<popup_screen>(), Target::all<gui_share_friend_code>()};
        tabs.push_back(tab);
    }
    // open_tab does nothing for a tab that is already the state, so the state is set to no_tab to
    // let the lists tab be built this first time.
    action_id = tab_lists;
    state = no_tab;
    open_tab();
}

void gui_social::on_alliance_changed()
{
    me.alliance = the<_player>().alliance.name;
}

void gui_social::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return close_hub();
    case change_tab: return open_tab();
    case check_code: return check_typed_code();
    case copy_or_share: return copy_or_share_code();
    case fetch_list: return fetch_sub_menu_list();
    case search: return send_search();
    case send_code_request: return send_request_by_code();
    case collect_code_reward:
        return scp_delayed_context(context_action::reward_cards, {.round = {1}, .source = "friend_code"});
    case news_arrived: return hear_news(visitors);
    case followers_arrived: return hear_news(followers);
    case friends_arrived: return hear_news(friends);
    }
}

void gui_social::on_alarm(int number)
{
    if (number != time_out) return;
    // The request is not withdrawn: an answer that comes later still goes through
    // open_sub_menu_list.
    connection_error = true;
    scp_destroy_loading_gui();
    scpGetUserConfirm({.title = "error_short", .body = "server_error", .isAcknowledge = true});
}

void gui_social::start_time_out()
{
    alarm[time_out] = frames_in(timeout);
}

void gui_social::stop_time_out()
{
    // Leaves the alarm unset, so that no error shows for a request that was answered or whose tab
    // was cleared.
    alarm[time_out] = -1;
}

void gui_social::on_key_release(Key key)
{
    if (key != Key::back || popup_is_open() || !takes_back_key(*this)) return;
    // Where the learner types, the key first puts the keyboard away.
    if ((state == tab_code || state == tab_discover) && keyboard().is_visible()) return;
    close_hub();
}

void gui_social::enable_tabs(bool enabled)
{
    for (const auto& tab : tabs)
        if (tab) tab->can_click = enabled;
}

void gui_social::open_tab()
{
    if (closed) return;
    const int tab = action_id;
    if (tab == state) return;
    // The old tab has to go before the new one is built, because tabs share the refs for list, box
    // and search button, and clear_tab would otherwise take the new tab's own.
    clear_tab();
    state = static_cast<Tab>(tab);
    for (const auto& button : tabs) button->marked = button->action_id == tab;
    switch (tab) {
    case tab_code: return build_code_tab();
    case tab_lists: return build_lists_tab();
    case tab_discover: return build_discover_tab();
    case tab_notifications: return build_notifications_tab();
    }
}

void gui_social::clear_tab()
{
    destroy_instance(list);
    destroy_instance(box);
    destroy_instance(search_button);
    for (const auto& button : std::exchange(sub_menus, {})) destroy_instance(button);
    // The copy and share buttons are held in no field, so they are found by their type and by
    // their target, this hub.
    for (const auto& instance : all<btn_icon_center>())
        if (instance->_target.includes(*this)) instance->destroy();
    // The close button and the tabs target the hub as well, so the target alone is not enough; the
    // event check_code singles out the add button of the code tab.
    for (const auto& instance : all<btn_parent>())
        if (instance->_target.includes(*this) && instance->_target_event == check_code) instance->destroy();
    stop_time_out();
    input_code.clear();
    person = {};
    discover_screen = false;
    // build_lists_tab marks the friends button, and this makes the open sub-menu agree with it
    // when that tab is built again.
    sub_menu_action_id = friends;
}

void gui_social::build_code_tab()
{
    box = create<tb_text_left_aligned>(position() + code_box_offset, elements_layer());
    box->placeholder = localizedString("enter_friend_code");
    box->inset_w = 440;
    box->limit = 16;
    box->ignore_click_arr = {Target::all<popup_screen>(), Target::all<gui_share_friend_code>()};
    const auto add = createButtonTargeted(x + add_offset.x, y + add_offset.y, elements_layer(), {this, check_code},
                                          {.text = localizedString("add_friend"),
                                           .sprite = spr::button,
                                           .frame = tone::green,
                                           .size = add_size,
                                           .icon = spr::social_icon});
    add->icon_subimg = social_icon::add_friend;
    const auto copy = createButtonTargeted<btn_icon_center>(x + copy_offset.x, y + copy_offset.y, elements_layer(),
                                                            {this, copy_or_share},
                                                            {.action = copy_action,
                                                             .text = localizedString("friend_code_copy"),
                                                             .sprite = spr::button_round,
                                                             .frame = tone::blue,
                                                             .icon = spr::social_icon});
    copy->icon_subimg = social_icon::copy;
    const auto share = createButtonTargeted<btn_icon_center>(x + share_offset.x, y + share_offset.y, elements_layer(),
                                                             {this, copy_or_share},
                                                             {.action = share_action,
                                                              .text = localizedString("share"),
                                                              .sprite = spr::button_round,
                                                              .frame = tone::purple,
                                                              .icon = spr::social_icon});
    share->icon_subimg = social_icon::share;
    for (const auto& button : {add, Ref<btn_parent>(copy), Ref<btn_parent>(share)})
        button->ignore_click_arr = {Target::all<popup_screen>(), Target::all<gui_share_friend_code>()};
    copy->draw_texts = false;
    share->draw_texts = false;
    share->visible = is_defined<gui_share_friend_code>();
    if (!std::exchange(first_code_tab, false)) Analytics_SendEvent("SocialFriendCodeOpen");
}

void gui_social::build_lists_tab()
{
    for (int index = 0; index < 4; ++index) {
        const auto button = createButtonTargeted<btn_menu_bar>(
            x + sub_menus_left + sub_menus_pitch * index, y + sub_menus_y, elements_layer(), {},
            {.action = index, .text = localizedString(sub_menu_keys[index]), .size = sub_menu_size});
        // These buttons report through _parent and _parent_event instead of a target, and
        // fetch_sub_menu_list reads the choice from their marks rather than from the hub's
        // action_id.
        button->_parent = this;
        button->_parent_event = fetch_list;
        button->marked = index == friends;
        button->width = sub_menu_size.x;
        button->height = sub_menu_size.y;
        button->text_size = 22;
        button->ignore_click_arr = {Target::all<popup_screen>()};
        sub_menus.push_back(button);
    }
    // Locked before the fetch, not after: offline, fetch_sub_menu_list opens the list at once and
    // unlocks the tabs, and a lock set afterwards would stay.
    enable_tabs(false);
    fetch_sub_menu_list();
}

void gui_social::build_discover_tab()
{
    box = create<tb_text_left_aligned>(position() + search_offset, elements_layer());
    box->can_space = true;
    box->placeholder = localizedString("search_player");
    box->inset_w = 560;
    box->create_find_button = true;
    box->_parent = this;
    box->_parent_event = search;
    box->ignore_click_arr = {Target::all<popup_screen>()};
    // The box is told to add its find button before btn_find is read; through search_button the
    // hub then switches the search off and on.
    box->user_event(tb_text_left_aligned::add_find_button);
    search_button = box->btn_find;
    discover_screen = true;
    Analytics_SendEvent("SocialDiscoverOpen");
    enable_tabs(false);
    // One that did not come shows the towns of the last that did.
    const auto take_answer = [this](const std::optional<CitiesAnswer>& answer) {
        if (answer) recommended = answer->dList;
        open_recommendations();
    };
    scp_http_request(on_answer<CitiesAnswer>(self(), take_answer), "getRandomCities.php",
                     {{"id", std::to_string(the<_player>().iUID)},
                      {"n", std::to_string(recommendations)},
                      {"type", "recommendation"}});
}

void gui_social::build_notifications_tab()
{
    Analytics_SendEvent("SocialNotificationOpen");
    // Counts the answers still due, friend requests and visitors: 2 at first, 1 after either, 0
    // after both, when add_notifications unlocks the tabs.
    get_social_stat_count = 2;
    notifications_empty = false;
    enable_tabs(false);
    // Whatever these fields still hold is dropped, or the first answer to come would add it as
    // rows.
    arrived.iFriendRequestsPending = 0;
    arrived.dReqs.clear();
    visitor_list.clear();
    after(notifications_delay, [this] { ask_for_notifications(); });
}

/// Each answer adds its rows as it comes; one that did not come adds none, and counts as come all the same.
void gui_social::ask_for_notifications()
{
    const auto take_requests = [this](const std::optional<FriendRequestsAnswer>& answer) {
        if (answer) answer->copy_to(arrived);
        add_notifications();
    };
    const auto take_visitors = [this](const std::optional<NewVisitorsAnswer>& answer) {
        if (answer) visitor_list = answer->visitor_list;
        add_notifications();
    };
    scp_http_request(on_answer<FriendRequestsAnswer>(self(), take_requests), "getFriendRequests.php", own_id());
    scp_http_request(on_answer<NewVisitorsAnswer>(self(), take_visitors), "getNewVisitor.php", own_id());
}

/// News that came while the hub is open shows in it at once: a request or a visit among the news, and a visitor, a
/// follower or a friend who said yes in that list. The learner's own question stands; the list waits until it is
/// answered.
void gui_social::hear_news(int sub_menu)
{
    if (closed || popup_is_open()) return;
    // A count of 0 means that no round of requests is out. News that comes during a round starts
    // no second one, so the count stays true to the answers due.
    if (state == tab_notifications && sub_menu == visitors && get_social_stat_count == 0) {
        get_social_stat_count = 2;
        ask_for_notifications();
    }
    if (state == tab_lists && list && sub_menu_action_id == sub_menu) {
        destroy_instance(list);
        person = {};
        // Visitors already received are not asked for again by fetch_sub_menu_list, so without
        // this reset a new visitor would not appear.
        received(*this, sub_menu_action_id).reset();
        fetch_sub_menu_list();
    }
}

void gui_social::fetch_sub_menu_list()
{
    // A sub-menu button that was pressed names the list; the one that is open already asks nothing. The button of
    // the open list is still marked, so the first other one wins, wherever it stands.
    for (const auto& button : sub_menus) {
        // Say friends is open and visitors is tapped: both are marked, the friends button is
        // passed over because its number is the open one, and visitors becomes the open sub-menu.
        if (!button->marked || button->action_id == sub_menu_action_id) continue;
        sub_menu_action_id = button->action_id;
        destroy_instance(list);
        person = {};
        break;
    }
    for (const auto& button : sub_menus) button->marked = button->action_id == sub_menu_action_id;
    // A list that still stands belongs to the open sub-menu, so a second tap on its button costs
    // no request. After a failed answer there is no list, and the same tap asks again.
    if (list) return;

    if (sub_menu_action_id == following) Analytics_SendEvent("PlayerProfileFollowingOpen");
    if (sub_menu_action_id == followers) Analytics_SendEvent("PlayerProfileFollowerOpen");
    // Visitors are asked for once and then shown from received_visitors until that is reset; the
    // other lists are asked for at each opening. Offline, whatever was received before is shown.
    const bool visitors_known = sub_menu_action_id == visitors && received_visitors.has_value();
    if (!is_online() || visitors_known) return open_sub_menu_list();
    enable_tabs(false);
    reply_field(arrived, sub_menu_action_id) = awaited;
    ask_for_list(sub_menu_action_id);
    start_time_out();
}

/// Each answer fills the field of its own list; one that did not come leaves it awaited. Either way the list of the
/// open sub-menu shows, or the problem with it.
void gui_social::ask_for_list(int sub_menu)
{
    // The template works out the answer type from the member pointer, so a case names just the
    // field and its endpoint. The callback keeps its own sub_menu, and so a late answer fills the
    // field it was asked for even if another sub-menu has been opened since.
    const auto ask = [this, sub_menu]<class Answer>(std::string Answer::*field, std::string_view endpoint) {
        const auto take_answer = [this, sub_menu, field](const std::optional<Answer>& answer) {
            if (answer) reply_field(arrived, sub_menu) = (*answer).*field;
            open_sub_menu_list();
        };
        scp_http_request(on_answer<Answer>(self(), take_answer), endpoint, own_id());
    };
    switch (sub_menu) {
    case following: return ask(&FollowingAnswer::dFollowing, "getFollowing.php");
    case followers: return ask(&FollowersAnswer::dFollowers, "getFollowers.php");
    case visitors: return ask(&SocialStatsAnswer::dVisitors, "getSocialStats.php");
    default: return ask(&FriendsAnswer::dFriends, "getFriends.php");
    }
}

void gui_social::open_sub_menu_list()
{
    stop_time_out();
    // Each reply fills the field of its own list; the list shown is the one of the open sub-menu.
    for (int sub_menu = friends; sub_menu <= visitors; ++sub_menu) {
        std::string& field = reply_field(arrived, sub_menu);
        if (field == awaited) continue;
        // Visitors stay as first received, while a newer answer replaces any other list. The field
        // then goes back to awaited, so that one answer is taken once.
        if (sub_menu != visitors || !received_visitors) received(*this, sub_menu) = field;
        field = awaited;
    }
    if (list || closed || state != tab_lists) return;
    enable_tabs(true);
    const std::optional<std::string>& data = received(*this, sub_menu_action_id);
    // Followers without an answer open as an empty list, and so does following when offline. The
    // array is indexed by sub-menu number, and its empty text stands in the place of followers,
    // which this condition does not let through.
    if (!data && (sub_menu_action_id == friends || sub_menu_action_id == visitors ||
                  (sub_menu_action_id == following && is_online()))) {
        static constexpr const char* problems[] = {"problem_getting_friends", "problem_getting_following", "",
                                                   "problem_getting_visitors"};
        scpGetUserConfirm({.title = "alert", .body = problems[sub_menu_action_id], .isAcknowledge = true});
        return;
    }
    const std::string text = data.value_or("");
    open_people_list(sub_menu_action_id == visitors ? visitor_ids(text) : json_ids(text), sub_menu_action_id);
}

void gui_social::open_people_list(const std::vector<std::string>& ids, int sub_menu)
{
    list = create<gui_people_list_social>(Vec2{340, 420}, elements_layer());
    // The list is filled in between its creation and the build event, for it has to know its
    // players before it is built. Ids that give no number above zero are dropped.
    for (const std::string& id : ids)
        if (const std::int64_t number = zero_or_int64(id); number > 0) list->data_arr.push_back(number);
    list->sub_menu_numb = sub_menu;
    // The discover tab passes friends as its sub-menu too, so the state has to be tested as well
    // before the list counts as one of friends.
    list->is_friend_list = sub_menu == friends && state == tab_lists;
    list->discover = discover_screen;
    list->user_event(gui_people_list_social::build);
}

void gui_social::open_recommendations()
{
    if (state != tab_discover) return;
    enable_tabs(true);
    const std::vector<std::string> ids = split_pieces(recommended, "[], ");
    std::vector<UserId> numbers;
    for (const std::string& id : ids) numbers.push_back(zero_or_int64(id));
    // The players are asked for before the list is opened, because its rows fill themselves from
    // the cache.
    scp_get_player_cache(numbers);
    if (list) {
        destroy_instance(list);
        return;
    }
    open_people_list(ids, friends);
}

void gui_social::send_search()
{
    if (!box || state != tab_discover) return;
    // A text with nothing but spaces left after depunctuate is answered here without a request;
    // the query itself carries the text as typed.
    if (depunctuate(box->text).find_first_not_of(' ') == std::string::npos) {
        show_info_dialog(localizedString("notification"), localizedString("no_such_user"), elements_layer() - 10);
        return;
    }
    // Emptied before the request, so that a search without an answer ends as nobody found instead
    // of showing the last search's players.
    searched_users_ids.clear();
    // With nobody found, or no answer, the search may be made again.
    const auto take_answer = [this](const std::optional<UserSearchAnswer>& answer) {
        if (answer) searched_users_ids = answer->searched_users_ids;
        open_search_results();
    };
    get_game_data(on_answer<UserSearchAnswer>(self(), take_answer), {"user", "search"}, Json{{"query", box->text}});
    person = {};
    destroy_instance(list);
    if (search_button) search_button->can_click = false;
}

void gui_social::open_search_results()
{
    if (state != tab_discover) return;
    const std::vector<std::string> ids = split_pieces(searched_users_ids, ", ");
    if (ids.empty()) {
        after(search_again_delay, [this] {
            if (search_button) search_button->can_click = true;
        });
        return;
    }
    std::vector<UserId> numbers;
    for (const std::string& id : ids) numbers.push_back(zero_or_int64(id));
    scp_get_player_cache(numbers);
    if (!list) open_people_list(ids, friends);
}

void gui_social::add_notifications()
{
    if (state != tab_notifications) return;
    // Both kinds of news share one list. data_arr holds just the batch to be added, and is emptied
    // first so that players of an earlier batch are not added again.
    const auto append = [this](const std::string& ids, int type) {
        if (!list) {
            list = create<gui_people_list_social>(Vec2{640, 420}, elements_layer());
            list->notifications = true;
        }
        list->data_arr.clear();
        for (const std::string& id : split_pieces(ids, "[], "))
            if (const std::int64_t number = zero_or_int64(id); number > 0) list->data_arr.push_back(number);
        list->notification_type = type;
        list->user_event(gui_people_list_social::add_notification_rows);
    };
    // Every answer runs through both parts, so each part empties its source once the rows are
    // added; otherwise the second answer would add the first one's rows again.
    if (arrived.iFriendRequestsPending > 0) {
        append(arrived.dReqs, user_profile_social_ui::friend_request);
        arrived.iFriendRequestsPending = 0;
        arrived.dReqs.clear();
    }
    if (!visitor_list.empty()) {
        // The count is part of the notification's name, so three visitors withdraw "newvisitor3";
        // it has to be taken before the list is emptied.
        const std::size_t count = split_pieces(visitor_list, "[], ").size();
        append(visitor_list, user_profile_social_ui::new_visitor);
        withdraw_notification("newvisitor" + std::to_string(count));
        visitor_list.clear();
    }
    get_social_stat_count = std::max(0, get_social_stat_count - 1);
    if (get_social_stat_count == 0) enable_tabs(true);
    notifications_empty = !list || list->rows.empty();
}

bool gui_social::lists_as_friend(UserId id) const
{
    if (!received_friends) return false;
    // Whole ids are compared as text, so 12 is not found in a list that holds only 123.
    return std::ranges::count(json_ids(*received_friends), std::to_string(id)) > 0;
}

// fetch_sub_menu_list asks nothing while a list stands, so the old list has to be gone before the
// delay of one second is over. The received value is dropped at once, so that a refetch without an
// answer cannot show the removed person.
void gui_social::refetch_after_removal(int sub_menu)
{
    received(*this, sub_menu).reset();
    if (sub_menu == friends) arrived.dFriends.clear();
    if (sub_menu == following) arrived.dFollowing.clear();
    sub_menu_action_id = sub_menu;
    for (const auto& button : sub_menus) button->marked = button->action_id == sub_menu;
    person = {};
    after(refetch_delay, [this] { fetch_sub_menu_list(); });
}

// Goes at once, without the event, the restored town controls or the window closing of close_hub;
// on_destroy still clears the tab.
void gui_social::leave()
{
    destroy_instance(list);
    destroy();
}

void gui_social::close_hub()
{
    if (closed) return;
    Analytics_SendEvent("SocialClose");
    // Undoes what on_create hid, though the mission buttons come back only when online.
    hide_buff_indicators(false);
    show_mission_buttons(is_online());
    // The tab's own buttons go with the hub, not just its list and box.
    clear_tab();
    close_window();
    restore_context_row();
}

} // namespace wb
