/*
 * Draws the card of the selected member and carries out what its buttons ask for. take_member
 * builds the buttons from the selected record; the requests then go to the server, and their
 * answers come back to the take_ methods, which change the local state and show the server's
 * words. The friend button's look is derived afresh by update_friend_button, so whatever changes
 * the friendship must call it afterwards. Flags such as add_sent and leaving_called hold back a
 * second request while the first is out. Leaving and giving pass through dialogs that report back
 * to this screen.
 */
#include "screens/alliances/alliance/gui_alliance_screen.hpp"

#include "art/kit.hpp"
#include "art/player.hpp"
#include "art/social.hpp"
#include "art/ui.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/avatars.hpp"
#include "player/currencies.hpp"
#include "runtime/draw.hpp"
#include "screens/alliances/alliance/alliance_profile.hpp"
#include "screens/alliances/alliance/gui_alliance.hpp"
#include "screens/alliances/alliance/gui_alliance_list.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/town_scene.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

// The members tab's card: who the member is, and what the learner may do about her. Leave for the learner's own row;
// a gift, a visit and the friendship for anybody else's.
namespace wb {
namespace {

// Within the frame, from its top left.
constexpr Rect card_area{660, 30, 580, 500};
// The avatar and the level are placed by their centres, unlike the rectangles; x 950 is the middle
// of the card, 660 + 580 / 2.
constexpr Vec2 card_avatar{950, 150};
constexpr double avatar_size = 170;
constexpr Vec2 card_level{1030, 215};
constexpr Rect card_name{700, 260, 500, 60};
constexpr Rect card_town{700, 325, 500, 50};
// Overlaps the level and the name, which is no matter: the hint is drawn only while no member's
// card is.
constexpr Rect card_hint{700, 200, 500, 120};
constexpr double buttons_y = 428;
constexpr double card_middle = 950;
constexpr double buttons_apart = 150;
constexpr Vec2 leave_size{240, 76};
constexpr Rect button_labels{0, 64, 140, 30}; ///< Below the buttons' lower lips.
constexpr double rank_scale = 0.85;

constexpr Colour card_tint = rgb(0xECE6FF);
constexpr int dialog_above = 10;
constexpr double gift_day = 86'400;

// The learner goes as "id" and the other member as "oid"; swapped, the request would speak for the
// wrong one.
QueryFields with_member(UserId member)
{
    return {{"id", std::to_string(the<_player>().iUID)}, {"oid", std::to_string(member)}};
}

} // namespace

void gui_alliance_screen::remove_card_buttons()
{
    // All four are handed over whichever card was up, since the learner's own has one button and
    // any other has three. Pointers let the loop reach the fields themselves rather than copies.
    for (Ref<btn_parent>* button : {&btn_visit, &btn_friend, &btn_gift, &btn_leave}) destroy_instance(*button);
}

// The offset counts from the middle of the card. Here `tone` picks the frame of the round button,
// while `icon_frame` picks the picture on it and is set once the button exists.
Ref<btn_parent> gui_alliance_screen::card_button(double offset, Action act, Sprite icon, int icon_frame, int tone,
                                                 int event)
{
    const auto button = createButtonTargeted<btn_icon_center>(
        frame.x + card_middle + offset, frame.y + buttons_y, elements_layer(), {this, event},
        {.action = act, .sprite = spr::button_round, .frame = tone, .icon = icon});
    button->icon_subimg = icon_frame;
    button->do_pulse = false;
    button->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
    return button;
}

void gui_alliance_screen::take_member()
{
    // The old buttons go before anything else is decided, so a cleared selection leaves none
    // behind and a new one does not stack a second set on them.
    remove_card_buttons();
    // The flag is used up by this call: it leaves the card without buttons once, and the next
    // selection builds them again.
    if (std::exchange(clean_selected_alliance_member_info, false)) return;
    const alliance_member_record& member = selected_alliance_member_map;
    // This level is the member's rank in the alliance, drawn as the badge; the level in the star
    // is `user.Level`.
    selected_alliance_member_rank = member.level;
    if (member.user.User_ID == the<_player>().iUID) {
        btn_leave = createButtonTargeted(frame.x + card_middle, frame.y + buttons_y, elements_layer(), {this, action},
                                         {.action = leave_action,
                                          .text = localizedString("leave_alliance"),
                                          .sprite = spr::button,
                                          .frame = tone::red,
                                          .size = leave_size});
        btn_leave->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
        return;
    }
    btn_gift =
        card_button(-buttons_apart, gift_action, spr::social_icon, social_icon::gift, tone::yellow, gift_pressed);
    btn_visit = card_button(0, visit_action, spr::social_icon, social_icon::visit, tone::green);
    btn_friend = card_button(buttons_apart, add_friend_action, spr::social_icon, social_icon::add_friend, tone::blue);
    // The button was made with the look for a stranger; this gives it the member's real state.
    update_friend_button();
}

bool gui_alliance_screen::is_friend(UserId id) const
{
    return std::ranges::count(friend_ids, id) > 0;
}

/// The first that holds wins: a request sent from here, one the server knows of, a friendship, none.
void gui_alliance_screen::update_friend_button()
{
    // The learner's own card has no such button, and answers may come in while that card is up.
    if (!btn_friend) return;
    const alliance_member_record& member = selected_alliance_member_map;
    const int status = member.friendship_status;
    const bool pending = selected_member_pending_fr_request || status == alliance_member_record::request_pending;
    // The friend list decides only when the record's status is none of the three named ones. A
    // status of stranger overrules the list, so a friendship just ended does not show again
    // because of an older list.
    const bool friends = !pending && (status == alliance_member_record::friends ||
                                      (status != alliance_member_record::stranger && is_friend(member.user.User_ID)));
    btn_friend->action_id = friends ? remove_friend_action : add_friend_action;
    btn_friend->image_index = pending ? tone::grey : friends ? tone::red : tone::blue;
    btn_friend->icon = friends ? spr::glyph_cross : spr::social_icon;
    btn_friend->icon_subimg = pending ? social_icon::pending : social_icon::add_friend;
    // Closed while either request is out, so that adding and removing the same member cannot
    // overlap. A pending request keeps the add action but takes no click.
    btn_friend->can_click = !pending && !add_sent && !remove_sent;
}

void gui_alliance_screen::ask_friendship()
{
    if (add_sent) return;
    add_sent = true;
    // Set ahead of the answer, so that the button turns grey at once; take_friend_request_answer
    // then puts in what the server decided.
    selected_member_pending_fr_request = true;
    const UserId member = selected_alliance_member_map.user.User_ID;
    QueryFields query = with_member(member);
    query.emplace_back("lang", the<_player>().c_lang);
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<FriendRequestAnswer>& answer) {
        take_friend_request_answer(answer.value_or(FriendRequestAnswer{}));
    };
    scp_http_request(on_answer<FriendRequestAnswer>(self(), take_answer), "setFriendRequest.php", query);
    // Sent without a handler: the following goes out whatever becomes of the friend request.
    scp_http_request({}, "setFollowing.php", with_member(member));
    update_friend_button();
}

void gui_alliance_screen::end_friendship()
{
    if (remove_sent) return;
    // The friendship itself is left as it is until the answer, so the button keeps its red cross
    // meanwhile and only stops taking clicks.
    remove_sent = true;
    // An answer that did not come ended nothing, and has no words.
    const auto take_answer = [this](const std::optional<RelationAnswer>& answer) {
        take_friend_answer(answer.value_or(RelationAnswer{}));
    };
    scp_http_request(on_answer<RelationAnswer>(self(), take_answer), "deleteFriend.php",
                     with_member(selected_alliance_member_map.user.User_ID));
    update_friend_button();
}

void gui_alliance_screen::take_friend_request_answer(const FriendRequestAnswer& answer)
{
    // Clears the flag and drops an answer that no request is waiting for, in one step.
    if (!std::exchange(add_sent, false)) return;
    // Only a request that the server took waits for an answer; a refused one may be made again later.
    selected_member_pending_fr_request = answer.add_success != 0;
    // The selected row gets the same state as the card.
    for (const auto& row : member_rows())
        if (row->selected) row->pending_friend_request = answer.add_success != 0;
    show_info_dialog(localizedString("alliance"), server_words(answer.add_message), depth - dialog_above);
    update_friend_button();
}

void gui_alliance_screen::take_friend_answer(const RelationAnswer& answer)
{
    // When no removal is waiting, the answer changes nothing and only the button is refreshed.
    if (remove_sent) {
        remove_sent = false;
        show_info_dialog(localizedString("alliance"), server_words(answer.message), depth - dialog_above);
        if (answer.success) {
            std::erase(friend_ids, answer.iOther);
            // Another member may have been selected while the request was out, so the record is
            // changed only if it is still the one the answer names.
            if (selected_alliance_member_map.user.User_ID == answer.iOther)
                selected_alliance_member_map.friendship_status = alliance_member_record::stranger;
            // The local list is already right for this member; the full one is then fetched from
            // the server a frame later.
            after(Frames{1}, [this] { ask_friends(); });
        }
    }
    update_friend_button();
}

/// Friends who did not come leave the learner's as the card had them.
void gui_alliance_screen::ask_friends()
{
    const auto take_answer = [this](const std::optional<FriendsAnswer>& answer) {
        // Without an answer the old text stays and is parsed again, so take_friends runs either
        // way.
        if (answer) dFriends = answer->dFriends;
        take_friends();
    };
    scp_http_request(on_answer<FriendsAnswer>(self(), take_answer), "getFriends.php",
                     {{"id", std::to_string(the<_player>().iUID)}});
}

void gui_alliance_screen::take_friends()
{
    // Built anew from the reply, not added to, so that friends who are gone drop out and none is
    // counted twice.
    friend_ids.clear();
    for (const ReplyValue& id : ReplyValue::parse(dFriends)["default"].items()) friend_ids.push_back(id.integer64());
    update_friend_button();
}

void gui_alliance_screen::visit_member()
{
    const AllianceUser& member = selected_alliance_member_map.user;
    // The panel gets the member's names and level before the visit starts; without a panel the
    // visit goes ahead all the same.
    if (const auto panel = first<gui_playername>()) {
        panel->sVisitingUserName = member.User_Name;
        panel->sVisitingChatName = member.Chat_Name;
        panel->iVisitingLevel = member.Level;
    }
    // Copied because `member` refers into this screen, which the next event may close.
    const UserId id = member.User_ID;
    perform_event<gui_alliance_controller>(gui_alliance_controller::open_or_close);
    // An id of -1 stands for no town to go to; the alliance window is toggled and the row removed
    // even so.
    if (id != -1) visit_town(id);
    perform_event<gui_context_box>(context_box_event::remove_row);
}

void gui_alliance_screen::confirm_leave()
{
    // Nothing is sent yet: the dialog carries leave_confirmed back to this screen. Yes sits on the
    // second button and no on the first, so the texts must not change places.
    const auto dialog =
        show_info_dialog(localizedString("leave_alliance"), localizedString("friend_code_sure"), depth - dialog_above);
    dialog->is_inform_dialog = false;
    dialog->btn_text_2 = localizedString("yes");
    dialog->btn_text = localizedString("no");
    dialog->_parent = this;
    dialog->_parent_event = leave_confirmed;
    Analytics_SendEvent("AllianceScreenAllianceLeave");
}

void gui_alliance_screen::send_leave()
{
    if (leaving_called) return;
    // Stays set after a success, so that no second leave goes out while the closing dialog is up.
    // Only after_leave clears it, when the server refused.
    leaving_called = true;
    leave_success = false;
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<AllianceChangeAnswer>& answer) {
        take_leave_answer(answer.value_or(AllianceChangeAnswer{}));
    };
    set_game_data(on_answer<AllianceChangeAnswer>(self(), take_answer),
                  {"alliance", "leave", the<_player>().alliance.alliance_id});
}

void gui_alliance_screen::take_leave_answer(const AllianceChangeAnswer& answer)
{
    // Kept in a field because the dialog below reports back later, and after_leave must then know
    // how it went.
    leave_success = answer.success;
    if (leave_success) {
        _player& player = the<_player>();
        scp_alliance_write_info_to_player_obj(empty_alliance_object);
        player.alliance.alliance_id = 0;
        player.json_alliance_missions.clear();
        // Read after the empty alliance has been written to the player, so that the panel does not
        // keep the name of the one just left.
        if (const auto panel = first<gui_playername>()) panel->alliance_name = player.alliance.name;
    }
    const auto dialog =
        show_info_dialog(localizedString("alliance"), server_words(answer.message), depth - dialog_above);
    dialog->btn_text = localizedString("ok");
    // Both outcomes come back through the same event, once the learner has read the words.
    dialog->_parent = this;
    dialog->_parent_event = leave_acknowledged;
}

void gui_alliance_screen::after_leave()
{
    // A refusal leaves the screen open and lets the learner try again; a success toggles the
    // alliance window and ends this screen.
    if (!leave_success) {
        leaving_called = false;
        return;
    }
    perform_event<gui_alliance_controller>(gui_alliance_controller::open_or_close);
    destroy();
}

void gui_alliance_screen::ask_gift_time()
{
    if (!member_selected || gift_asked) return;
    gift_asked = true;
    action_id = gift_action;
    // An empty kind is what makes choose_or_send_gift open the chooser when the answer arrives,
    // rather than send a gift chosen earlier.
    gift_type.clear();
    // Waits that were not found, or did not come, leave those the chooser had.
    const auto take_answer = [this](const std::optional<GiftsAnswer>& answer) {
        if (answer && !answer->json_gift_timeleft.empty()) json_gift_timeleft = answer->json_gift_timeleft;
        // Called even without an answer: the chooser then opens with the waits known before, and
        // gift_asked is cleared so that the learner can ask again.
        choose_or_send_gift();
    };
    get_game_data(on_answer<GiftsAnswer>(self(), take_answer), {"social_gift", "timeleft"},
                  Json{{"target_user_id", selected_alliance_member_map.user.User_ID}});
}

/// The time left came: the chooser opens. A kind was chosen in it: the gift goes, if the learner has it to give.
void gui_alliance_screen::choose_or_send_gift()
{
    gift_asked = false;
    if (gift_type.empty()) {
        // The selection may have been cleared while the waits were on their way.
        if (!member_selected) return;
        const auto chooser = show_info_dialog(localizedString("Gift"), "", depth - dialog_above);
        chooser->is_gift_dialog = true;
        chooser->json_gift_timeleft = json_gift_timeleft;
        // Holds a handle rather than `this`, since the dialog may outlive the screen; the handle
        // is tested before use.
        chooser->on_gift_chosen = [screen = self()](const GiftChoice& gift) {
            if (!screen) return;
            // GiftChoice is a base of the screen, so the cast replaces just that part and leaves
            // the rest alone.
            static_cast<GiftChoice&>(*screen) = gift;
            perform_action(screen, gift_action, action);
        };
        return;
    }
    // Kind and quantity are taken out as they are read, so that the next press begins with the
    // chooser again, even when this gift is refused below.
    const std::string kind = std::exchange(gift_type, {});
    const double qty = std::exchange(gift_qnt, 0);
    const _player& player = the<_player>();
    // A kind other than cash or stars is measured against experience. Funds equal to the quantity
    // are enough: 50 pays for 50, and 49 does not.
    const double funds = kind == "cash" ? player.iCash : kind == "stars" ? player.iSpecial1 : player.iXp;
    if (funds < qty) {
        show_info_dialog(localizedString("alert"), localizedString("cant_afford"), depth - dialog_above);
        return;
    }
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<GiftSendAnswer>& answer) {
        take_gift_answer(answer.value_or(GiftSendAnswer{}));
    };
    set_game_data(on_answer<GiftSendAnswer>(self(), take_answer), {"social_gift", "send"},
                  Json{{"target_user", selected_alliance_member_map.user.User_ID},
                       {"type", kind},
                       {"qty", qty},
                       {"source", "alliance"}});
}

/// Only what the server says went is paid for, and only once.
void gui_alliance_screen::take_gift_answer(const GiftSendAnswer& answer)
{
    if (answer.sent) {
        const ReplyValue& sent = answer.social_gift;
        const std::string kind = sent["type"].text();
        // The amount comes from the reply, not from what was asked for. It must be above zero,
        // since it is negated: 100 in cash adds -100, and a negative one would pay the learner.
        const double qty = sent["qty"].number();
        if (qty > 0 && kind == "cash") scp_player_add_cash(-qty);
        if (qty > 0 && kind == "stars") scp_player_add_special(-qty, 0);
        if (qty > 0 && kind == "xp") scp_player_add_xp(-qty);
    }
    show_info_dialog(localizedString("notification"), server_words(answer.message), depth - dialog_above);
}

void gui_alliance_screen::draw_members_tab() const
{
    const Rect card = in_frame(card_area);
    draw_nine_slice(spr::panel, card, {.tint = card_tint});
    // The card takes the place of the hint; both lie on the panel, so that is drawn first.
    if (member_selected) return draw_member_card();
    // The hint points at the member rows; beside the news or the invite panel there are none to tap.
    if (sub_list && sub_list->notification_state != gui_alliance_list::members_state) return;
    draw_label(in_frame(card_hint), localizedString("choose_member"),
               {.size = 30, .colour = colour::faded_ink, .wrap_width = card_hint.width});
}

void gui_alliance_screen::draw_member_card() const
{
    const AllianceUser& member = selected_alliance_member_map.user;
    const Vec2 avatar{frame.x + card_avatar.x, frame.y + card_avatar.y};
    // A radius of 170 / 2 + 8 = 93 leaves a white rim of 8 around the avatar.
    draw_circle(avatar, avatar_size / 2 + 8, colour::white);
    draw_avatar(member.Avatar_Index, avatar, avatar_size);
    const Vec2 level{frame.x + card_level.x, frame.y + card_level.y};
    draw_sprite(spr::level_up_star, level.x, level.y, {.scale = 0.2});
    draw_label(Rect::centred(level.x, level.y + 4, 60, 40), std::to_string(member.Level),
               {.size = 26, .colour = colour::white, .outline = 2});

    const Rect name = in_frame(card_name);
    // A rank outside the badge's frames shows the nearest one: -1 gives the first frame, and too
    // high a rank the last.
    const int rank = std::clamp(selected_alliance_member_rank, 0, spr::alliance_rank.frames - 1);
    const Rect drawn = draw_label(name, member.Chat_Name, {.size = 40, .colour = colour::ink, .max_width = 400});
    // Placed from the left edge of the text as drawn, not of its area, so the badge stays 40
    // beside a short name as well as a long one.
    draw_sprite(spr::alliance_rank, drawn.x - 40, name.y + name.height / 2, {.frame = rank, .scale = rank_scale});
    const Rect town = in_frame(card_town);
    const Rect town_drawn =
        draw_label(town, member.User_Name, {.size = 30, .colour = colour::faded_ink, .max_width = 400});
    draw_sprite(spr::icon_home, town_drawn.x - 30, town.y + town.height / 2, {.scale = 0.3});

    // Follows the button's own position: one at 428 has its caption centred at 492, from 477 to
    // 507, within the card's lower edge at 530. Buttons that this card lacks are passed over.
    const auto caption = [&](const Ref<btn_parent>& button, const std::string& text) {
        if (!button) return;
        const Rect area =
            Rect::centred(button->x, button->y + button_labels.y, button_labels.width, button_labels.height);
        draw_label(area, text, {.size = 22, .colour = colour::ink, .max_width = area.width});
    };
    caption(btn_gift, localizedString("Gift"));
    caption(btn_visit, localizedString("visit_town"));
    // Read from the state that update_friend_button left: the remove action comes first, and of
    // the rest a button that takes no click has its request under way.
    if (btn_friend)
        caption(btn_friend, localizedString(btn_friend->action_id == remove_friend_action ? "remove_friend"
                                            : btn_friend->can_click                       ? "add_friend"
                                                                                          : "requested"));
}

} // namespace wb
