/*
 * Shows the card of a chosen sender and runs its buttons. select makes the buttons, which then
 * serve one sender after another, and run_card_action carries out the one named by action_id for
 * selected_player_data. Server answers come later, in the take_ methods; request_out, removal_out
 * and invitation_out bar a second call until the answer clears them. update_friend_button turns
 * the friends, the pending mark and the first two flags into the friend button's look, so it runs
 * again whenever a friend request or removal is sent or answered.
 */
#include "screens/social/chat/gui_chat_screen.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "multiplayer/fwd.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "player/player_cache.hpp"
#include "runtime/draw.hpp"
#include "screens/social/chat/gui_chat_controller.hpp"
#include "screens/social/chat/gui_report.hpp"
#include "screens/social/friends/gui_friend_req_popup.hpp"
#include "screens/social/friends/popup_screen.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/town.hpp"
#include "town/town_scene.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/text.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

// The card of the sender whose face the learner tapped, and what she may do about that player.
namespace wb {
namespace {

// Round the page's centre.
constexpr Vec2 card_face{450, -180};
constexpr double card_face_size = 130;
constexpr Rect name_area = Rect::centred(470, -70, 250, 40);
constexpr Rect hometown_area = Rect::centred(470, -28, 250, 36);
constexpr double first_row_y = 70;
constexpr double second_row_y = 180;
// Two buttons in a row stand half of this either side of the middle, three a whole one: 395 and
// 505, or 340, 450 and 560.
constexpr double buttons_apart = 110;
constexpr int report_layer_offset = 200;

// The learner goes out as id and the other player as oid; swapping them would turn the request
// round.
QueryFields with_other(UserId other)
{
    return {{"id", std::to_string(the<_player>().iUID)}, {"oid", std::to_string(other)}};
}

} // namespace

bool gui_chat_screen::is_friend(UserId id) const
{
    return std::ranges::count(friends, id) > 0;
}

/// The friends come once, when the page opens.
void gui_chat_screen::take_friends(const std::string& dFriends)
{
    friends.clear();
    for (const ReplyValue& id : ReplyValue::parse(dFriends)["default"].items()) friends.push_back(id.integer64());
}

// The flag is cleared whatever came, so she may invite again. An answer without words, such as the
// blank one run_card_action puts in for a missing answer, shows alliance_no_answer.
void gui_chat_screen::take_invitation_answer(const AllianceChangeAnswer& answer)
{
    invitation_out = false;
    create_popup_screen({.text = answer.message.empty() ? localizedString("alliance_no_answer") : answer.message},
                        depth - 20);
}

// For a guest or a sender without an id nothing changes. The sender is not stored here:
// update_friend_button and draw_card go by selected_player_data, which has to hold the same
// player.
void gui_chat_screen::select(const chat_sender& sender)
{
    if (is_guest || sender.iUID == 0) return;
    user_selected = true;
    if (sender.iUID == the<_player>().iUID) {
        // Her own card offers no actions. The list is emptied before the loop runs, and
        // friend_button is cleared below, so that no reference to a destroyed button is kept.
        for (const auto& button : std::exchange(card_buttons, {})) destroy_instance(button);
        friend_button = {};
        return;
    }
    if (card_buttons.empty()) make_card_buttons();
    // The buttons may have been made while the world's chat was shown, invitation included. The
    // predicate destroys a button as it takes it off the list, so the two stay in step.
    if (current_chat_type == gui_chat_controller::alliance_tab)
        std::erase_if(card_buttons, [](const Ref<btn_parent>& button) {
            if (button->action_id != invite_action) return false;
            destroy_instance(button);
            return true;
        });
    update_friend_button();
}

void gui_chat_screen::make_card_buttons()
{
    const auto make = [this](double offset_x, double offset_y, int action, int frame, int icon) {
        const auto button = createButtonTargeted<btn_icon_center>(
            x + offset_x, y + offset_y, depth - 1, {this, card_action},
            {.action = action, .sprite = spr::button_round, .frame = frame, .icon = spr::social_icon});
        button->icon_subimg = icon;
        button->ignore_click_arr = {Target::all<gui_report>(), Target::all<popup_screen>(),
                                    Target::all<gui_alliance_info_dialog>()};
        card_buttons.push_back(button);
        return button;
    };
    const double middle = card_face.x;
    const bool duels = is_defined<gui_challenge_mg>();
    // Made with the look for a stranger; select calls update_friend_button afterwards to set the
    // true one.
    friend_button = make(middle - (duels ? buttons_apart : buttons_apart / 2), first_row_y, friend_action, tone::blue,
                         social_icon::add_friend);
    if (duels) make(middle, first_row_y, challenge_action, tone::yellow, social_icon::duel);
    make(middle + (duels ? buttons_apart : buttons_apart / 2), first_row_y, visit_action, tone::green,
         social_icon::visit);
    // An alliance's founder may ask a sender of the world's chat in; in the alliance's own chat all are in already.
    const bool invites = current_chat_type == gui_chat_controller::global_tab &&
                         the<_player>().member_rank > alliance_member_record::admin;
    if (invites) make(middle - buttons_apart / 2, second_row_y, invite_action, tone::purple, social_icon::invite);
    make(middle + (invites ? buttons_apart / 2 : 0), second_row_y, report_action, tone::red, social_icon::report);
}

// Friendship outranks the pending mark, so a friend whose cache entry still says pending gets the
// red cross. A player the cache does not hold counts as not pending. On the learner's own card
// there is no friend button, and nothing happens.
void gui_chat_screen::update_friend_button()
{
    if (!friend_button || !selected_player_data) return;
    const UserId id = selected_player_data->iUID;
    const player_cache_entry* entry = scp_get_player_cache_nr(id);
    const bool pending = !is_friend(id) && entry && entry->isPendingFriendRequest;
    friend_button->image_index = is_friend(id) ? tone::red : pending ? tone::grey : tone::blue;
    friend_button->icon = is_friend(id) ? spr::glyph_cross : spr::social_icon;
    friend_button->icon_subimg = pending ? social_icon::pending : social_icon::add_friend;
    friend_button->can_click = !pending && !request_out && !removal_out;
}

void gui_chat_screen::run_card_action()
{
    if (popup_is_open() || exists<gui_alliance_info_dialog>() || !selected_player_data) return;
    // A copy, since the visit below sends the controller its open_or_close event before it reads
    // the id again.
    const chat_sender sender = *selected_player_data;
    switch (action_id) {
    case friend_action: {
        if (request_out || removal_out) return;
        if (is_friend(sender.iUID)) {
            // Set before the button is updated, which makes it unclickable until
            // take_friend_answer clears the flag.
            removal_out = true;
            // An answer that did not come ended nothing, and has no words.
            const auto take_answer = [this](const std::optional<RelationAnswer>& answer) {
                take_friend_answer(answer.value_or(RelationAnswer{}));
            };
            scp_http_request(on_answer<RelationAnswer>(self(), take_answer), "deleteFriend.php",
                             with_other(sender.iUID));
            return update_friend_button();
        }
        const player_cache_entry* entry = scp_get_player_cache_nr(sender.iUID);
        if (entry && entry->isPendingFriendRequest) return;
        request_out = true;
        // An answer that did not come is a refusal without words.
        const auto take_answer = [this](const std::optional<FriendRequestAnswer>& answer) {
            take_friend_request_answer(answer.value_or(FriendRequestAnswer{}));
        };
        scp_http_request(on_answer<FriendRequestAnswer>(self(), take_answer), "setFriendRequest.php",
                         {{"id", std::to_string(the<_player>().iUID)},
                          {"oid", std::to_string(sender.iUID)},
                          {"lang", the<_player>().c_lang}});
        // Following is asked for at once, with no handler for its answer, so a refused friend
        // request does not hold it back.
        scp_http_request({}, "setFollowing.php", with_other(sender.iUID));
        return update_friend_button();
    }
    case challenge_action: {
        _town& town = the<_town>();
        town.challenge_called_from_fav_games = true;
        town.challengee_id = sender.iUID;
        town.challengee_av = sender.iLocalIconIndex;
        town.challengee_name = sender.sChatName;
        return town.user_event(town_event::open_challenge);
    }
    case visit_action: {
        // The sender's names and level go to the panel before the visit begins. An id of -1 skips
        // only the visit itself: the controller and the context box still get their events.
        if (const auto panel = first<gui_playername>()) {
            panel->sVisitingUserName = sender.sUserName;
            panel->sVisitingChatName = sender.sChatName;
            panel->iVisitingLevel = sender.iLevel;
        }
        if (controller) perform_event(Target(controller), gui_chat_controller::open_or_close);
        if (sender.iUID != -1) visit_town(sender.iUID);
        return perform_event<gui_context_box>(context_box_event::remove_row);
    }
    case invite_action: {
        if (invitation_out) return;
        invitation_out = true;
        // An answer that did not come is a refusal without words.
        const auto take_answer = [this](const std::optional<AllianceChangeAnswer>& answer) {
            take_invitation_answer(answer.value_or(AllianceChangeAnswer{}));
        };
        set_game_data(on_answer<AllianceChangeAnswer>(self(), take_answer),
                      {"alliance", "invite", the<_player>().alliance.alliance_id},
                      Json{{"target_user_id", sender.iUID}, {"message", "Inviting message"}});
        return;
    }
    case report_action: {
        if (exists<gui_report>()) return;
        // The two ids differ: iUID is the learner who reports, report_ID the player reported, as
        // text.
        const auto report = create<gui_report>(screen_centre, depth - report_layer_offset);
        report->iUID = the<_player>().iUID;
        report->report_ID = std::to_string(sender.iUID);
        return;
    }
    }
}

void gui_chat_screen::take_friend_request_answer(const FriendRequestAnswer& answer)
{
    // Cleared before update_friend_button runs, which would otherwise keep the button unclickable.
    request_out = false;
    // Only a request that the server took is pending; a refused one says why, or when she may ask again.
    if (answer.add_success != 0 && selected_player_data) {
        if (player_cache_entry* entry = scp_get_player_cache_nr(selected_player_data->iUID))
            entry->isPendingFriendRequest = true;
    } else {
        show_friend_request_answer(answer);
    }
    update_friend_button();
}

void gui_chat_screen::take_friend_answer(const RelationAnswer& answer)
{
    // With no removal out, an answer only refreshes the button. A refused removal keeps the friend
    // on the list, and its words are shown like those of a granted one.
    if (removal_out) {
        removal_out = false;
        if (answer.success && selected_player_data) std::erase(friends, selected_player_data->iUID);
        show_info_dialog(localizedString("info"), answer.message, depth - 20);
    }
    update_friend_button();
}

// Drawn back to front: the white disc has a radius of 73 and the face half its size, 65, which
// leaves a rim of 8. Positions are plain offsets from the page's centre, without the x and y that
// make_card_buttons adds.
void gui_chat_screen::draw_card() const
{
    if (!selected_player_data) return;
    const chat_sender& sender = *selected_player_data;
    draw_circle(card_face, card_face_size / 2 + 8, colour::white);
    draw_avatar(sender.iLocalIconIndex, card_face, card_face_size);
    // Placed by a share of the face's size, so it keeps its spot if the size changes: here 499.4,
    // -133.2.
    const Vec2 badge = card_face + Vec2{card_face_size * 0.38, card_face_size * 0.36};
    draw_sprite(spr::icon_star, badge.x, badge.y, {.scale = 0.4});
    draw_text(badge.x, badge.y + 2, string_thousands(sender.iLevel),
              {.size = 20, .colour = colour::white, .outline = 2});
    draw_sprite(spr::social_icon, name_area.x - 24, name_area.centre().y,
                {.frame = social_icon::person, .scale = 0.24});
    draw_label(name_area, sender.sChatName,
               {.size = 30, .colour = colour::ink, .halign = HAlign::left, .max_width = name_area.width});
    draw_sprite(spr::social_icon, hometown_area.x - 24, hometown_area.centre().y,
                {.frame = social_icon::town, .scale = 0.24});
    draw_label(hometown_area, sender.sUserName,
               {.size = 26, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = hometown_area.width});
}

} // namespace wb
