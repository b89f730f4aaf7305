/*
 * Shows a list of players in the social hub, such as friends, people followed, players to discover
 * or notifications, and carries out what the learner does with them. data_arr gives the ids, which
 * become rows in a scroller, and each row fills its card from the player cache, looking again when
 * an answer arrives. The first row, once filled, or a tapped one is copied into selected, which
 * the action buttons, the hub's card and the server requests for those buttons go by. Notification
 * rows are not selected: they have their own accept and decline buttons and are removed once
 * answered.
 */
#include "screens/social/friends/gui_people_list_social.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/catalogue.hpp"
#include "multiplayer/challenge/gui_challenge_mg.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "player/player_answers.hpp"
#include "player/player_cache.hpp"
#include "rewards/rewards.hpp"
#include "runtime/draw.hpp"
#include "screens/social/chat/gui_report.hpp"
#include "screens/social/friends/gui_friend_req_popup.hpp"
#include "screens/social/friends/gui_social.hpp"
#include "screens/social/profile/favorite_game_social.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/replies/player_replies.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/town_scene.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/text.hpp"
#include "ui/lists/ui_scroller.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace wb {
namespace {

// The list's window, round the list's centre.
constexpr Rect list_window = Rect::centred(0, 0, 600, 470);
constexpr Rect notification_window = Rect::centred(0, 0, 1170, 540);
constexpr Vec2 row_size{570, 80};
constexpr Vec2 notification_row_size{1120, 80};
constexpr double row_pitch = 86;
// Rows are placed by their centre, so this is half a row's height of 80 plus 6, the same space
// that a pitch of 86 leaves between two rows.
constexpr double first_row_gap = 46;

// Round the screen's centre, under the hub's card.
constexpr Vec2 visit_offset{260, 280};
constexpr Vec2 visit_size{250, 76};
constexpr Vec2 second_offset{440, 280};
constexpr Vec2 third_offset{540, 280};
// An empty list has the hub's panel to itself, since the card beside a list shows nobody then: its picture, its line
// and the button to the friend code stand in the middle, the button under the line.
constexpr double empty_x = screen_centre.x;
constexpr Vec2 to_code_offset{0, 200};

// Round a row's centre.
constexpr double avatar_x = -240;
constexpr double avatar_size = 62;
constexpr double names_x = -190;
// Both answer buttons lie within a notification row, which reaches 560 from its centre; an
// ordinary row ends at 285.
constexpr double accept_x = 420;
constexpr double decline_x = 510;

// A selected player's favourite games, under her card.
constexpr Vec2 favourites_offset{320, 175};
constexpr double favourites_pitch = 130;
constexpr double favourite_scale = 0.62;
constexpr int shown_favourites = 3;

constexpr Seconds favourites_delay = 0.3s;
constexpr Seconds search_again_delay = 0.6s;

// The two ids are not interchangeable: id is the learner who acts, oid the player she acts on.
QueryFields with_other(UserId other)
{
    return {{"id", std::to_string(the<_player>().iUID)}, {"oid", std::to_string(other)}};
}

// The pending mark is held by the cache entry and by the card alike, so a change to it has to be
// made in both, as take_request_answer does.
PersonCard card_of(const player_cache_entry& entry)
{
    return {.id = entry.iUID,
            .name = entry.sChatName,
            .town = entry.sUserName,
            .avatar = entry.iLocalIconIndex,
            .level = entry.iLevel,
            .alliance = entry.sAllianceName,
            .pending = entry.isPendingFriendRequest};
}

} // namespace

void user_profile_social_ui::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::white, row_size);
    do_pulse = false;
    // draw_content paints the name and the line under it itself.
    draw_texts = false;
    cr_mode = Entrance::from_right;
    ignore_click_arr = {Target::all<popup_screen>()};
}

// The answer buttons are instances of their own that merely follow the row, so without this they
// would stay behind when it goes.
void user_profile_social_ui::on_destroy()
{
    destroy_instance(btn_accept);
    destroy_instance(btn_decline);
    Super::on_destroy();
}

void user_profile_social_ui::on_user_event(int event)
{
    switch (event) {
    case fill: return fill_from_cache();
    case add_answer_buttons: {
        // A row may be filled more than once, as each answer from the cache fills it again. An
        // existing btn_accept therefore stops a second pair from being made. Rows that do not
        // stand for a friend request get no buttons.
        if (notification_type != friend_request || btn_accept) return;
        const auto make = [this](double offset, int frame, int answer, const Sprite& icon) {
            return createButtonTargeted<btn_icon_center>(
                x + offset, y, depth - 1, {this, answer},
                {.sprite = spr::button_round, .frame = frame, .icon = icon, .scale = 0.75});
        };
        // The event each button sends is accept or decline itself, and on_user_event turns it into
        // the answer.
        btn_accept = make(accept_x, tone::green, accept, spr::glyph_check);
        btn_decline = make(decline_x, tone::red, decline, spr::glyph_cross);
        for (const auto& button : {btn_accept, btn_decline}) {
            button->ignore_click_arr = {Target::all<popup_screen>()};
            // Keeps the button at its offset when the scroller moves the row.
            button->follow(this);
        }
        return;
    }
    case accept: return answer(true);
    case decline: return answer(false);
    default: return Super::on_user_event(event);
    }
}

void user_profile_social_ui::fill_from_cache()
{
    // An id of -1 means that the row has no player to look up.
    if (user_id == -1) return;
    // Whether the player came or not, the row looks for her again.
    const auto look_again = [this](const std::optional<PlayerCacheAnswer>& /*answer*/) { fill_from_cache(); };
    // When the cache has her, the card is filled in this same call. Otherwise the row stays blank
    // and look_again repeats the whole method once the answer is in, so each step below has to
    // bear being run again.
    const player_cache_entry* entry = scp_get_player_cache(user_id, on_answer<PlayerCacheAnswer>(self(), look_again));
    if (!entry) return;
    player = card_of(*entry);
    is_friend = entry->isFriend;
    // select copies the row's card into the list, so it may only be called once player is filled.
    if (order_number == 0 && list && !notifications) list->select(*this);
    if (notifications) return user_event(add_answer_buttons);
    // The flag is set by the first pass that gets this far, so the games are asked for once a row,
    // however often it is filled. Notification rows have returned before this and never ask.
    if (std::exchange(favourites_asked, true)) return;
    after(favourites_delay, [this] {
        // Games that did not come, or that the server does not have, show nothing.
        const auto take_answer = [this](const std::optional<FavoriteGamesAnswer>& answer) {
            if (!answer || !answer->found) return;
            favorite_games_list = answer->favorite_games_list;
            // Leaves the showing to on_alarm, which first checks that this row is the selected
            // one; the games stay in the row for a later tap.
            alarm[favourites_arrived] = 1;
        };
        scp_http_request(on_answer<FavoriteGamesAnswer>(self(), take_answer), "getFavoriteGames.php",
                         {{"id", std::to_string(user_id)}});
    });
}

void user_profile_social_ui::on_alarm(int number)
{
    if (number != favourites_arrived) return Super::on_alarm(number);
    // The first row's games show at once; another's when it is tapped.
    if (selected && list) list->show_favourites(*this);
}

void user_profile_social_ui::on_tapped()
{
    if (list && !notifications) list->select(*this);
}

// Sends the answer without waiting for a reply and takes the row away at once. The requests go out
// first because the removal destroys this row.
void user_profile_social_ui::answer(bool yes)
{
    if (!list) return;
    scp_http_request(
        {}, "setAcceptRequest.php",
        {{"id", std::to_string(the<_player>().iUID)}, {"oid", std::to_string(user_id)}, {"s", yes ? "1" : "0"}});
    // The lists that other screens read follow the answer, and so does what the cache says of her.
    if (yes) {
        scp_http_request(kept_by_player<FriendsAnswer>(the<_player>()), "getFriends.php",
                         {{"id", std::to_string(the<_player>().iUID)}});
        if (player_cache_entry* entry = scp_get_player_cache_nr(user_id)) entry->isFriend = true;
    }
    // Held in a local reference because remove_notification_row destroys every row, this one
    // included, and the recount after it must not read the row's fields.
    gui_people_list_social& rows = *list;
    rows.remove_notification_row(*this);
    // The town's news of requests count only those still waiting here.
    recount_notifications("newfrreq", rows.count_rows(friend_request));
}

void user_profile_social_ui::draw_content() const
{
    // The texts are given the row's width less 300. On a notification row that is 820, from -430
    // to 390, which ends short of the accept button's centre at 420; on an ordinary row it is 270.
    const Vec2 size = notifications ? notification_row_size : row_size;
    draw_nine_slice(spr::button, Rect::centred(0, 0, size.x, size.y), {.frame = selected ? tone::yellow : tone::white});
    const double left = -size.x / 2;
    const double face_x = left + 50;
    draw_circle({face_x, 0}, avatar_size / 2 + 4, colour::white);
    // With a negative avatar only the white circle shows.
    if (player.avatar >= 0) draw_avatar(player.avatar, {face_x, 0}, avatar_size);
    draw_sprite(spr::icon_star, face_x + 24, 22, {.scale = 0.2});
    draw_text(face_x + 24, 23, std::to_string(player.level), {.size = 16, .colour = colour::white, .outline = 2});
    const double text_x = left + 100;
    draw_sprite(spr::social_icon, text_x + 12, -16, {.frame = social_icon::person, .scale = 0.2});
    draw_label(Rect{text_x + 30, -36, size.x - 300, 38}, player.name,
               {.size = 28, .colour = colour::ink, .halign = HAlign::left, .max_width = size.x - 300});
    std::string second = player.town;
    if (notifications)
        second = localizedString(notification_type == friend_request ? "added_you_as_friend" : "visited_your_city");
    else
        draw_sprite(spr::social_icon, text_x + 12, 18, {.frame = social_icon::town, .scale = 0.2});
    // Below the name's box, which holds the marks under its line.
    draw_label(Rect{text_x + 30, 2, size.x - 300, 32}, second,
               {.size = 24,
                .colour = selected ? colour::ink : colour::faded_ink,
                .halign = HAlign::left,
                .max_width = size.x - 300});
}

void gui_people_list_social::on_create()
{
    // The count includes this instance, so a second list removes itself while the first stays. To
    // replace a list, the old one has to go first.
    if (count<gui_people_list_social>() > 1) return destroy();
}

// Rows, scroller, tiles and buttons are separate instances, so the list has to take them with it.
// Which of the buttons exist depends on the kind of list.
void gui_people_list_social::on_destroy()
{
    for (const auto& tile : favourite_tiles) destroy_instance(tile);
    destroy_instance(scroller);
    for (const auto& row : rows) destroy_instance(row);
    for (const auto& button :
         {btn_visit_city, btn_send_gift, btn_remove_friend, btn_alliance_invite, btn_back_to_friends_screen})
        destroy_instance(button);
}

// Looked up at each use rather than stored, and null when no hub is open, so callers have to test
// the result.
gui_social* gui_people_list_social::hub() const
{
    return first<gui_social>().get();
}

void gui_people_list_social::on_user_event(int event)
{
    switch (event) {
    case build:
        // Sent to a list that is already open, build removes it instead of filling it a second
        // time.
        if (!closed) return destroy();
        return build_rows();
    case visit: return visit_selected();
    case add_friend: return send_friend_request();
    case ask_removal: return confirm_removal();
    case remove_friend: return remove(true);
    case stop_following: return remove(false);
    case add_notification_rows: return append_notification_rows();
    case invite_to_alliance: return send_invitation();
    }
}

// Needs the scroller to exist and takes the kind of notification from the list, so both have to be
// set before the call. order_number is read before the row is added, which makes the first row 0.
// The fill comes last, because a player already in the cache may select the row at once, and that
// needs the list pointer, the flags and the row's place in rows.
Ref<user_profile_social_ui> gui_people_list_social::add_row(UserId id, double row_y, bool notification)
{
    const auto row = createButtonParented<user_profile_social_ui>(x, row_y, depth - 1, {this, noone});
    row->user_id = id;
    row->order_number = static_cast<int>(rows.size());
    row->list = this;
    row->notifications = notification;
    row->notification_type = notification_type;
    if (notification) {
        // The row's on_create gave it the size of an ordinary row, so a notification row is
        // widened here to match what draw_content paints.
        row->width = notification_row_size.x;
        row->height = notification_row_size.y;
    }
    rows.push_back(row);
    scroller->add(row);
    row->user_event(user_profile_social_ui::fill);
    return row;
}

void gui_people_list_social::build_rows()
{
    closed = false;
    const Rect window = list_window;
    scroller = create_scroller({x + window.x, y + window.y, window.width, window.height}, depth - 1);
    scroller->ignore_click_arr = {Target::all<popup_screen>()};
    // The number of rows is read before add_row adds the next, so the rows are centred at y - 189,
    // y - 103, y - 17 and so on.
    for (const UserId id : data_arr) add_row(id, y + window.y + first_row_gap + row_pitch * std::ssize(rows), false);
    if (gui_social* social = hub()) {
        social->enable_tabs(true);
        if (social->search_button) {
            // Searching is held back for 0.6 seconds after a list is built. The hub is looked up
            // again at the end of the delay, since it may have closed or lost the button by then.
            social->search_button->can_click = false;
            after(search_again_delay, [] {
                if (gui_social* again = first<gui_social>().get(); again && again->search_button)
                    again->search_button->can_click = true;
            });
        }
    }
    if (rows.empty()) {
        // With nobody to act on, the method returns before the action buttons are made, and
        // on_draw_interface paints the picture and the line instead. The button to the friend code
        // belongs to the friends list alone and needs the hub as its target.
        friend_list_empty = true;
        if (is_friend_list && hub()) {
            btn_back_to_friends_screen =
                createButtonTargeted(screen_centre.x + to_code_offset.x, screen_centre.y + to_code_offset.y, depth - 1,
                                     {hub(), gui_social::change_tab},
                                     {.action = gui_social::tab_code,
                                      .text = localizedString("add_friend"),
                                      .sprite = spr::button,
                                      .frame = tone::green,
                                      .size = {280, 76}});
        }
        return;
    }
    add_action_buttons();
}

void gui_people_list_social::add_action_buttons()
{
    const Vec2 centre = screen_centre;
    btn_visit_city =
        createButtonTargeted(centre.x + visit_offset.x, centre.y + visit_offset.y, depth - 1, {this, visit},
                             {.text = localizedString("visit_town"),
                              .sprite = spr::button,
                              .frame = tone::green,
                              .size = visit_size,
                              .icon = spr::social_icon});
    btn_visit_city->icon_subimg = social_icon::visit;
    // In a discover list btn_send_gift is the button that asks for friendship: the event it sends
    // is add_friend.
    if (discover) {
        btn_send_gift = createButtonTargeted<btn_icon_center>(
            centre.x + second_offset.x, centre.y + second_offset.y, depth - 1, {this, add_friend},
            {.sprite = spr::button_round, .frame = tone::blue, .icon = spr::social_icon});
        btn_send_gift->icon_subimg = social_icon::add_friend;
        // Only an alliance's founder asks others in.
        if (the<_player>().member_rank > alliance_member_record::admin) {
            btn_alliance_invite = createButtonTargeted<btn_icon_center>(
                centre.x + third_offset.x, centre.y + third_offset.y, depth - 1, {this, invite_to_alliance},
                {.sprite = spr::button_round, .frame = tone::purple, .icon = spr::social_icon});
            btn_alliance_invite->icon_subimg = social_icon::invite;
        }
    } else if (sub_menu_numb == gui_social::friends || sub_menu_numb == gui_social::following) {
        btn_remove_friend = createButtonTargeted<btn_icon_center>(
            centre.x + second_offset.x, centre.y + second_offset.y, depth - 1, {this, ask_removal},
            {.sprite = spr::button_round, .frame = tone::red, .icon = spr::glyph_cross});
    }
    for (const auto& button : {btn_visit_city, btn_send_gift, btn_remove_friend})
        if (button) button->ignore_click_arr = {Target::all<popup_screen>()};
    if (btn_alliance_invite)
        btn_alliance_invite->ignore_click_arr = {Target::all<popup_screen>(), Target::all<gui_challenge_mg>(),
                                                 Target::all<gui_report>()};
    // A first row found in the cache was selected while the rows were being added, before these
    // buttons existed, so they are brought in line with that selection now.
    show_selected_buttons();
}

// Can be called again for another kind of notification, with data_arr and notification_type set
// before each call. The scroller is made by the first call and reused, and new rows go below those
// already there.
void gui_people_list_social::append_notification_rows()
{
    if (!scroller) {
        closed = false;
        const Rect window = notification_window;
        scroller = create_scroller({x + window.x, y + window.y, window.width, window.height}, depth - 1);
        scroller->ignore_click_arr = {Target::all<popup_screen>()};
    }
    for (const UserId id : data_arr) {
        // The same player may have one row for a request and another for a visit, but not two of
        // one kind, so a repeated id or a repeated call adds nothing.
        const bool listed = std::ranges::any_of(
            rows, [&](const auto& row) { return row->user_id == id && row->notification_type == notification_type; });
        if (listed) continue;
        add_row(id, y + notification_window.y + first_row_gap + row_pitch * std::ssize(rows), true);
    }
    total_list = static_cast<int>(rows.size());
    if (gui_social* social = hub()) social->enable_tabs(true);
}

// Rebuilds the whole list without the given row instead of moving the others. That row is
// destroyed in here along with the rest, so the caller must not use it afterwards. With three rows
// centred at y - 224, y - 138 and y - 52, removing the second brings the third up to y - 138.
void gui_people_list_social::remove_notification_row(user_profile_social_ui& row)
{
    // The rows below move up into the gap: the scroller lays them out again from the top.
    std::vector<std::pair<UserId, int>> rest;
    for (const auto& other : rows)
        if (other.get() != &row) rest.emplace_back(other->user_id, other->notification_type);
    // rows is emptied before the rebuild, so that add_row numbers and places the remaining players
    // from the top again.
    for (const auto& other : std::exchange(rows, {})) destroy_instance(other);
    scroller->clear();
    for (const auto& [id, type] : rest) {
        // add_row reads the kind from the list, so it is set for each row in turn. Afterwards the
        // field holds the kind of the last row rebuilt, and has to be set again before more are
        // added.
        notification_type = type;
        add_row(id, y + notification_window.y + first_row_gap + row_pitch * std::ssize(rows), true);
    }
    total_list = static_cast<int>(rows.size());
    if (gui_social* social = hub()) social->notifications_empty = rows.empty();
}

int gui_people_list_social::count_rows(int type) const
{
    return static_cast<int>(std::ranges::count(rows, type, [](const auto& row) { return row->notification_type; }));
}

// Marks one row and makes its player the one that the action buttons work on. selected has to be
// filled before the two calls at the end, as the buttons' state is worked out from it.
void gui_people_list_social::select(user_profile_social_ui& row)
{
    for (const auto& other : rows) other->selected = false;
    row.selected = true;
    selected = row.player;
    // A row can be tapped before its card has come. Its user_id is known from the start, so the
    // actions still get the right player.
    selected.id = row.user_id;
    if (gui_social* social = hub()) social->person = selected;
    show_selected_buttons();
    show_favourites(row);
}

// Runs when a row is selected and again if the selected row's games arrive later. The old tiles go
// first, so a player without enough games leaves the place empty instead of keeping the last
// player's tiles.
void gui_people_list_social::show_favourites(const user_profile_social_ui& row)
{
    for (const auto& tile : std::exchange(favourite_tiles, {})) destroy_instance(tile);
    std::vector<int> games;
    for (const int game : row.favorite_games_list)
        if (std::ssize(games) < shown_favourites && find_minigame(game)) games.push_back(game);
    // Games that find_minigame does not know were skipped, and with fewer than three left none are
    // shown, since the loop below reads exactly three.
    if (std::ssize(games) < shown_favourites) return;
    const Vec2 middle = screen_centre + favourites_offset;
    // Taking 1 from the index centres the three tiles, at 190, 320 and 450 to the right of the
    // screen's centre. That 1 fits a count of three and has to change with shown_favourites.
    for (int index = 0; index < shown_favourites; ++index) {
        const auto tile = createButtonTargeted<favorite_game_social>(
            middle.x + favourites_pitch * (index - 1), middle.y, depth - 1, {},
            {.sprite = minigame_icon(games[index]), .scale = favourite_scale});
        tile->mg_id = games[index];
        tile->user_id = row.user_id;
        tile->avatar_id = row.player.avatar;
        tile->player_name = row.player.name;
        tile->do_pulse = false;
        tile->ignore_click_arr = {Target::all<popup_screen>()};
        favourite_tiles.push_back(tile);
    }
}

/// The cache holds a player as she was when it first asked, before any friendship made since: the friends list that
/// the hub fetched as it opened is fresher, and the learner's own list when the hub has none.
bool gui_people_list_social::is_friend(UserId id) const
{
    // Once the hub has its friends, its answer is final, a no included. Without them, a yes from
    // either the cache or the learner's own list is enough.
    if (const gui_social* social = hub(); social && social->received_friends) return social->lists_as_friend(id);
    const player_cache_entry* entry = scp_get_player_cache_nr(id);
    return (entry && entry->isFriend) || scp_is_friend(id);
}

// Works out the state of the invite and add buttons from selected, so it has to be called after
// each change of the selection or of its pending mark. Lists that made neither button pass through
// with nothing changed.
void gui_people_list_social::show_selected_buttons()
{
    // A member of her own alliance is in it already.
    if (btn_alliance_invite) {
        const player_cache_entry* entry = scp_get_player_cache_nr(selected.id);
        const std::int64_t own = the<_player>().alliance.alliance_id;
        // The invite is hidden only when the player is known to share the learner's alliance. A
        // player missing from the cache keeps it visible, and an own id of 0 never counts as
        // shared.
        btn_alliance_invite->visible = !(entry && own != 0 && entry->iAllianceID == own);
    }
    if (!btn_send_gift) return;
    // A friend is not offered as one to add.
    btn_send_gift->visible = selected.id != 0 && !is_friend(selected.id);
    // A pending request is greyed, shows its own icon and cannot be clicked, so that the same
    // player is not asked twice.
    btn_send_gift->image_index = selected.pending ? tone::grey : tone::blue;
    btn_send_gift->icon_subimg = selected.pending ? social_icon::pending : social_icon::add_friend;
    btn_send_gift->can_click = !selected.pending && selected.id != 0;
}

void gui_people_list_social::visit_selected()
{
    if (selected.id <= 0) return;
    // The town's name panel gets the new owner's names and level before the visit starts, while
    // selected can still be read.
    if (const auto panel = first<gui_playername>()) {
        panel->sVisitingUserName = selected.town;
        panel->sVisitingChatName = selected.name;
        panel->iVisitingLevel = selected.level;
    }
    global().visitiee_friend = is_friend_list;
    // Copied because the list is destroyed before the visit begins, so nothing after that has to
    // read selected.
    const UserId owner = selected.id;
    if (gui_social* social = hub()) social->leave();
    destroy();
    visit_town(owner);
    perform_event<gui_context_box>(context_box_event::remove_row);
}

void gui_people_list_social::send_friend_request()
{
    if (selected.id <= 0 || selected.pending) return;
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<FriendRequestAnswer>& answer) {
        take_request_answer(answer.value_or(FriendRequestAnswer{}));
    };
    scp_http_request(on_answer<FriendRequestAnswer>(self(), take_answer), "setFriendRequest.php",
                     {{"id", std::to_string(the<_player>().iUID)},
                      {"oid", std::to_string(selected.id)},
                      {"lang", the<_player>().c_lang}});
    // The learner follows the player as well, whatever becomes of the friend request; no answer to
    // this is handled.
    scp_http_request({}, "setFollowing.php", with_other(selected.id));
    // Stays off until show_selected_buttons next sets it, which take_request_answer brings about
    // for a refusal and a success alike.
    btn_send_gift->can_click = false;
}

void gui_people_list_social::take_request_answer(const FriendRequestAnswer& answer)
{
    // Only a request that the server took is pending; a refused one leaves the button as it was, and says why.
    if (answer.add_success == 0) {
        show_selected_buttons();
        create_popup_screen({.text = friend_request_refusal(answer)}, depth - 20);
        return;
    }
    // The mark is held in four places: the selection, the cache entry, the row's card and the
    // hub's card. All are set together, since a row left without it would offer the request again
    // as soon as it was tapped.
    selected.pending = true;
    if (player_cache_entry* entry = scp_get_player_cache_nr(selected.id)) entry->isPendingFriendRequest = true;
    for (const auto& row : rows)
        if (row->user_id == selected.id) row->player.pending = true;
    if (gui_social* social = hub()) social->person.pending = true;
    show_selected_buttons();
    create_popup_screen(
        {.text = replace_all(localizedString("friend_add_success"), "&&var&&", selected.name), .player = selected},
        depth - 20);
}

void gui_people_list_social::send_invitation()
{
    if (selected.id <= 0 || !btn_alliance_invite) return;
    // Greyed and switched off before the request goes out, so that a second tap does not send
    // another while the answer is on its way. take_invitation_answer turns the button on again
    // after a refusal.
    btn_alliance_invite->image_index = tone::grey;
    btn_alliance_invite->can_click = false;
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<AllianceChangeAnswer>& answer) {
        take_invitation_answer(answer.value_or(AllianceChangeAnswer{}));
    };
    set_game_data(on_answer<AllianceChangeAnswer>(self(), take_answer),
                  {"alliance", "invite", the<_player>().alliance.alliance_id},
                  Json{{"target_user_id", selected.id}, {"message", "Inviting message"}});
}

/// The server's words, whether it took the invitation or not; one it refused may be sent again.
void gui_people_list_social::take_invitation_answer(const AllianceChangeAnswer& answer)
{
    if (btn_alliance_invite) {
        btn_alliance_invite->image_index = answer.success ? tone::grey : tone::purple;
        btn_alliance_invite->can_click = !answer.success;
    }
    // An answer without a message falls back on the general words, so the dialog is never opened
    // with an empty text.
    show_info_dialog(localizedString("alliance_invitation_title"),
                     answer.message.empty() ? localizedString("alliance_no_answer") : answer.message, depth - 20);
}

void gui_people_list_social::confirm_removal()
{
    if (selected.id <= 0) return;
    const bool friendship = is_friend_list;
    // The wording for having no alliance goes into a copy, so that selected keeps its empty
    // alliance.
    PersonCard shown = selected;
    if (shown.alliance.empty()) shown.alliance = localizedString("no_alliance");
    // The roles of the two buttons are the reverse of what their names suggest: yes carries the
    // back glyph and merely closes the popup, while no carries the cross and sends the event that
    // removes the player. Swapping the events would remove somebody when the learner meant to go
    // back.
    const auto popup =
        create_popup_screen({.parent = this,
                             .yes_event = popup_screen::plain_close,
                             .text = localizedString(friendship ? "remove_friend_q" : "stop_following_q"),
                             .yes_sprite = spr::glyph_back,
                             .no_event = friendship ? remove_friend : stop_following,
                             .no_sprite = spr::glyph_cross,
                             .player = shown},
                            depth - 20);
    if (popup) popup->text_scale = 1.3;
}

// Ends a friendship or a following, depending on the flag, without waiting for the server's reply.
// Only the end of a friendship touches the cache, since isFriend says nothing of following.
void gui_people_list_social::remove(bool friendship)
{
    scp_http_request({}, friendship ? "deleteFriend.php" : "deleteFollowing.php", with_other(selected.id));
    // Discover may offer her as a friend to add again.
    if (player_cache_entry* entry = scp_get_player_cache_nr(selected.id); entry && friendship) entry->isFriend = false;
    // The list is not edited in place: the hub is told which of its lists to fetch again, and this
    // one goes.
    if (gui_social* social = hub())
        social->refetch_after_removal(friendship ? gui_social::friends : gui_social::following);
    destroy();
}

void gui_people_list_social::on_draw_interface()
{
    // Rows, tiles and buttons draw themselves, so the list has something of its own to paint only
    // when it is empty.
    if (!friend_list_empty) return;
    draw_sprite(spr::social_friends, empty_x, y - 60, {.scale = 0.8});
    // Nobody to discover yet: the search above is the way to find someone, not a friend's code.
    const std::string line = localizedString(discover ? "nobody_to_discover" : "no_people_yet");
    // With no button to the friend code under it, the line has room to break in two rather than shrink to fit.
    if (btn_back_to_friends_screen)
        draw_label(Rect::centred(empty_x, y + 60, 760, 50), line, {.size = 28, .colour = colour::faded_ink});
    else
        draw_paragraph(Rect::centred(empty_x, y + 78, 520, 84), line, {.size = 26, .colour = colour::faded_ink});
}

} // namespace wb
