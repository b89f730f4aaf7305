/*
 * Shows the people behind one piece of social news, a page at a time. A start alarm leads to
 * begin, which asks the server for a message detail or for a list of ids; each listed id then
 * brings its own request for details, and whoever arrives becomes an entry in pulled_id. The
 * window opens when everyone awaited is there, or at the time-out with those who came. From then
 * on pulled_id and people_index decide the page, the tile reports its person through take_person,
 * and action_lock holds off taps while pages change.
 */
#include "screens/social/friends/gui_social_popup.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "core/audio.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/player_cache.hpp"
#include "rewards/inbox/_ping.hpp"
#include "rewards/rewards.hpp"
#include "runtime/draw.hpp"
#include "screens/social/friends/gui_social_b.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

// This wait comes out of the time-out as well: of the 7 seconds, 6.5 are left for the list and the
// details.
constexpr Seconds list_delay = 0.5s;
constexpr Seconds buttons_delay = 0.4s;

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 760, 460);
constexpr Vec2 tile_offset{-200, -40};
constexpr double tile_scale = 1.9;
constexpr double info_x = -60;
constexpr double info_top = -105;
constexpr double info_pitch = 50;
constexpr Rect body_area = Rect::centred(0, 95, 640, 50);
constexpr double buttons_y = 175;
constexpr double answer_apart = 110;
constexpr double arrows_x = 350;

const char* notification_key(int kind)
{
    switch (kind) {
    case gui_social_popup::new_followers: return "newfollower";
    case gui_social_popup::friend_requests: return "newfrreq";
    default: return "newvisitor";
    }
}

QueryFields own_id()
{
    return {{"id", std::to_string(the<_player>().iUID)}};
}

// The ids belong to the _ping object and not to the popup, so a later popup finds them again.
// Without a _ping the result is null: nothing counts as skipped and nothing is remembered.
std::vector<std::string>* skip_list()
{
    const auto ping = first<_ping>();
    return ping ? &ping->error_message_id : nullptr;
}

bool is_skipped(const std::string& id)
{
    const std::vector<std::string>* skipped = skip_list();
    return skipped && std::ranges::count(*skipped, id) > 0;
}

void skip(const std::string& id)
{
    if (std::vector<std::string>* skipped = skip_list(); skipped && !is_skipped(id)) skipped->push_back(id);
}

} // namespace

void gui_social_popup::on_create()
{
    // The count includes this instance, so the newcomer goes and the popup already there stays.
    if (count<gui_social_popup>() > 1) return destroy();
    Super::on_create();
    set_transition({.fade = true, .grow = true});
    // The context action sets the kind in this frame.
    alarm[start] = 3;
}

// The popup can end without on_closing, as when take_list finds nobody to show, so whatever it may
// have created is removed here too.
void gui_social_popup::on_destroy()
{
    scp_destroy_loading_gui();
    destroy_instance(tile);
    for (const auto& button : buttons) destroy_instance(button);
    destroy_instance(next_arrow);
    destroy_instance(previous_arrow);
    restore_context_row();
    Super::on_destroy();
}

void gui_social_popup::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        // Opening needs a window that is fully shut. One that is closed but still has some
        // openness left gets another close, so it does not spring back halfway.
        if (closed && openness == 0) return open_window();
        return close_window();
    case show_person: return show_page();
    case remove_person: return remove_page();
    case add_buttons: return build_buttons();
    case reject: return answer_request(false);
    case accept: return answer_request(true);
    case page_action: return run_page_action();
    }
}

void gui_social_popup::on_alarm(int number)
{
    if (number == start) return begin();
    if (number == time_out) return give_up();
}

void gui_social_popup::begin()
{
    // Armed before anything is sent, so that one limit covers the list and all the details.
    // on_opened switches it off.
    alarm[time_out] = frames_in(waiting);
    scp_create_loading_gui();
    if (typeID == request_answer) {
        // A detail that did not come, or that the server did not have, leaves it to the time-out to tell the learner;
        // a server that knows no such message has it tell her at once.
        const auto take_answer = [this](const std::optional<MessageDetailAnswer>& answer) {
            // Setting the alarm to 1 cuts the rest of the wait short and still runs give_up
            // through on_alarm, not from inside this reply.
            if (answer && !answer->known) alarm[time_out] = 1;
            if (answer && answer->found) take_detail(answer->s_detail);
        };
        scp_http_request(on_answer<MessageDetailAnswer>(self(), take_answer), "getMessageDetail.php",
                         {{"id", std::to_string(the<_player>().iUID)}, {"message_id", m_id}});
        return;
    }
    after(list_delay, [this] {
        QueryFields query = own_id();
        if (typeID == new_followers) query.emplace_back("n", "1");
        ask_for_list(query);
    });
}

/// A list that did not come names nobody.
void gui_social_popup::ask_for_list(const QueryFields& query)
{
    // The member pointer settles both the reply type and the field: &FollowersAnswer::dFollowers
    // makes Answer a FollowersAnswer. Holding query by reference works because ask runs before
    // this method returns; take_answer runs later, so it copies the field.
    const auto ask = [this, &query]<class Answer>(std::string Answer::*field, std::string_view endpoint) {
        const auto take_answer = [this, field](const std::optional<Answer>& answer) {
            take_list(answer ? (*answer).*field : std::string());
        };
        scp_http_request(on_answer<Answer>(self(), take_answer), endpoint, query);
    };
    switch (typeID) {
    case new_followers: return ask(&FollowersAnswer::dFollowers, "getFollowers.php");
    case friend_requests: return ask(&FriendRequestsAnswer::dReqs, "getFriendRequests.php");
    default: return ask(&NewVisitorsAnswer::visitor_list, "getNewVisitor.php");
    }
}

void gui_social_popup::take_list(const std::string& text)
{
    // Every piece stays in p_id, even those the loop passes over, because on_closing uses its size
    // to name the notification and give_up marks its ids as skipped.
    p_id = split_pieces(text, "[], \"");
    // Each person whose details come has her page; one whose details did not come has none.
    const auto page_of = [this](const std::optional<PlayerCacheAnswer>& answer) {
        if (answer && answer->id_pulled > 0) add_page(answer->id_pulled);
    };
    for (const std::string& id : p_id) {
        // Ids that an earlier popup gave up on, and pieces that are not positive numbers, are not
        // asked for and so do not hold up the opening.
        if (is_skipped(id) || zero_or_int64(id) <= 0) continue;
        ++people_awaited;
        scp_http_request(on_answer<PlayerCacheAnswer>(self(), page_of), "getPlayerCacheData.php", {{"id", id}});
    }
    // The news was answered meanwhile, in the hub or on another device: nobody is left to show.
    if (people_awaited == 0) {
        recount_notifications(notification_key(typeID), 0);
        destroy();
    }
}

// Collects the pages in order of arrival. With three people awaited, the third arrival opens the
// window; if only two come, the time-out opens it with two pages. Someone who arrives after that
// is added at the end, so the page on show keeps its index and only the arrows need another look.
void gui_social_popup::add_page(UserId id)
{
    const std::string text = std::to_string(id);
    if (std::ranges::count(pulled_id, text) > 0) return;
    pulled_id.push_back(text);
    if (std::ssize(pulled_id) == people_awaited && closed)
        user_event(open_or_close);
    else if (!closed)
        place_arrows();
}

void gui_social_popup::take_detail(const std::string& s_detail)
{
    // The parts are an id and an answer: 12-1 means that person 12 accepted.
    std::vector<std::string> parts = split_fields(s_detail, '-');
    // A detail without the answer: the entry that brought the news tells who answered, and how.
    if (const auto ping = first<_ping>(); parts.size() < 2 && ping)
        if (const auto entry = ping->friend_answers.find(m_id); entry != ping->friend_answers.end())
            parts = split_fields(entry->second, '-');
    if (s_detail.empty() && parts.size() < 2) return;
    // An answer has a single page, so shown_id works as it does for lists and place_arrows puts up
    // no arrows.
    pulled_id = {parts.front()};
    answer_accepted = parts.size() > 1 && parts[1] == "1";
    title = answer_accepted ? "friend_accepted" : "friend_rejected";
    user_event(open_or_close);
}

void gui_social_popup::give_up()
{
    scp_destroy_loading_gui();
    Analytics_SendEvent("error_gui_social_popup_failed_event");
    // Some people came, so the window opens with them and the missing ones are left out without an
    // error.
    if (typeID != request_answer && !pulled_id.empty()) return user_event(open_or_close);
    if (typeID == request_answer) {
        skip(m_id);
    } else {
        // Reached only when not one person came. Once marked, these ids are passed over by
        // take_list the next time.
        for (const std::string& id : p_id) skip(id);
    }
    scpGetUserConfirm({.owner = this,
                       .title = "error_short",
                       .body = "server_error",
                       .on_yes = [this] { user_event(open_or_close); },
                       .isAcknowledge = true});
}

void gui_social_popup::on_opened()
{
    // A value of -1 stops the alarm, so that give_up cannot run over an open window.
    alarm[time_out] = -1;
    scp_destroy_loading_gui();
    fxPlay(snd::open);
    // The first page has to wait until now, since show_page does nothing while the popup is
    // closed.
    show_page();
}

std::string gui_social_popup::shown_id() const
{
    // This check also protects the line below, where size() - 1 would wrap round to a huge number
    // for an empty list. answer_request takes the empty text to mean that there is nobody to
    // answer.
    if (pulled_id.empty()) return "";
    return pulled_id[std::clamp<std::size_t>(people_index, 0, pulled_id.size() - 1)];
}

void gui_social_popup::show_page()
{
    if (closed || pulled_id.empty()) return;
    // Cleared so that the previous person's lines do not stand beside the new tile until
    // take_person fills them in.
    p_name = p_city = "";
    p_lvl = 0;
    alliance_name = localizedString("no_alliance");
    // The tile is an instance of its own, so it needs the popup's x and y added; the drawing code
    // uses bare offsets.
    tile = createButtonParented<btn_person>(x + tile_offset.x, y + tile_offset.y, elements_layer(), {this, noone});
    tile->iUID = zero_or_int64(shown_id());
    tile->in_popup = true;
    scp_change_button_parent_scale(*tile, tile_scale, tile_scale);
    // The lambda keeps its own reference to this tile. By the time it runs, the member may be
    // empty or point to the next page's tile.
    after(0.2s, [tile = tile] {
        if (tile) tile->can_click = false;
    });
    after(buttons_delay, [this] { build_buttons(); });
}

void gui_social_popup::take_person(const btn_person& person)
{
    // A report that comes late from a page already left finds the tile empty or with another id,
    // and is dropped.
    if (!tile || person.id != tile.id()) return;
    p_name = person.sChatName;
    // Despite its name, sUserName is what on_draw_interface puts beside the town icon; the
    // person's line comes from sChatName.
    p_city = person.sUserName;
    p_lvl = person.iLevel;
    alliance_id = person.alliance_id;
    alliance_name = person.alliance_name;
}

void gui_social_popup::build_buttons()
{
    // The call comes after a delay, and the window may have been closed in the meantime.
    if (closed) return;
    // A page change ends here: the lock taken when the old page left is released as the new
    // buttons arrive.
    action_lock = false;
    // The member is emptied first, so calling this again replaces the buttons and does not stack a
    // second set on top.
    for (const auto& button : std::exchange(buttons, {})) destroy_instance(button);
    const auto make = [this](double offset, int frame, const Sprite& icon, const Callback& target, int action) {
        const auto button = createButtonTargeted<btn_icon_center>(
            x + offset, y + buttons_y, elements_layer(), target,
            {.action = action, .sprite = spr::button_round, .frame = frame, .icon = icon});
        buttons.push_back(button);
    };
    if (typeID == friend_requests) {
        make(answer_apart, tone::red, spr::glyph_cross, {this, page_action}, reject_shown);
        Analytics_SendEvent("NotifNewFriendOpenReject");
        make(-answer_apart, tone::green, spr::glyph_check, {this, page_action}, accept_shown);
        Analytics_SendEvent("NotifNewFriendOpenAccept");
    } else {
        // The single button sends open_or_close itself, so it closes the window without passing
        // through run_page_action or its lock.
        make(0, tone::green, spr::glyph_check, {this, open_or_close}, noone);
    }
    place_arrows();
}

// Brings the arrows in line with the page. Of three pages, last is 2: index 0 has only the next
// arrow, index 1 has both and index 2 only the previous one. An arrow already in place is kept, so
// add_page can call this repeatedly.
void gui_social_popup::place_arrows()
{
    // The cast to int comes before the subtraction, so an empty list gives -1 and no arrows.
    const int last = static_cast<int>(pulled_id.size()) - 1;
    const auto keep = [this](Ref<btn_parent>& arrow, bool wanted, double offset, const Sprite& icon, int action) {
        if (!wanted) return destroy_instance(std::exchange(arrow, {}));
        if (arrow) return;
        arrow = createButtonTargeted<btn_icon_center>(
            x + offset, y, elements_layer(), {this, page_action},
            {.action = action, .sprite = spr::button_round, .frame = tone::blue, .icon = icon});
    };
    keep(next_arrow, people_index < last, arrows_x, spr::glyph_right, next_page);
    keep(previous_arrow, people_index > 0, -arrows_x, spr::glyph_left, previous_page);
}

void gui_social_popup::remove_page()
{
    if (tile) perform_event(Target(tile), btn_parent::dismiss);
    // An empty reference is how take_person knows that no page is showing.
    tile = {};
    for (const auto& button : std::exchange(buttons, {})) destroy_instance(button);
    if (typeID == request_answer)
        scp_http_request({}, "setMessageStatus.php",
                         {{"id", std::to_string(the<_player>().iUID)}, {"message_id", m_id}, {"status", "2"}});
}

void gui_social_popup::run_page_action()
{
    if (action_lock || closed) return;
    const int last = static_cast<int>(pulled_id.size()) - 1;
    switch (action_id) {
    case next_page:
    case previous_page: {
        // On the last of three pages, next gives 3, which is clamped back to 2, and the line below
        // then returns. std::clamp needs its upper bound to be no lower than its lower one, hence
        // the max for an empty list.
        const int page = std::clamp(people_index + (action_id == next_page ? 1 : -1), 0, std::max(0, last));
        if (page == people_index) return;
        people_index = page;
        // The lock holds through ui_time and the buttons' own delay, so a second tap cannot skip a
        // page or remove one twice.
        action_lock = true;
        remove_page();
        destroy_instance(std::exchange(next_arrow, {}));
        destroy_instance(std::exchange(previous_arrow, {}));
        after(ui_time, [this] { show_page(); });
        return;
    }
    case reject_shown: return user_event(reject);
    case accept_shown: return user_event(accept);
    }
}

void gui_social_popup::answer_request(bool yes)
{
    // Copied before pulled_id changes, because the request and the erase below both need it.
    const std::string id = shown_id();
    if (id.empty()) return;
    remove_page();
    // Tells on_closing to withdraw the notification.
    did_respond = true;
    // The social controller shows the new friend once the server has her; the popup may be gone by then.
    ReplyTo refreshed;
    // Only an acceptance with a controller present gets a reply handler. It is tied to the
    // controller and not to this popup; otherwise refreshed stays empty.
    if (const std::vector<gui_social_b*> bars = all<gui_social_b>(); yes && !bars.empty())
        refreshed = on_answer<DoneAcknowledgement>(bars.front(), [](const std::optional<DoneAcknowledgement>&) {
            perform_event<gui_social_b>(social_bar_event::refresh);
        });
    scp_http_request(refreshed, "setAcceptRequest.php",
                     {{"id", std::to_string(the<_player>().iUID)}, {"oid", id}, {"s", yes ? "1" : "0"}});
    std::erase(pulled_id, id);
    if (pulled_id.empty()) return user_event(open_or_close);
    // With pages 11, 12 and 13 and 12 answered, 11 and 13 remain and the index goes from 1 to 0,
    // so 11 comes next. At index 0 nothing moves, because the following person slides into the
    // gap.
    if (people_index > 0) --people_index;
    action_lock = true;
    destroy_instance(std::exchange(next_arrow, {}));
    destroy_instance(std::exchange(previous_arrow, {}));
    after(ui_time, [this] { show_page(); });
}

void gui_social_popup::on_closing()
{
    // The number is how many the server listed, not how many were answered: three listed requests
    // give newfrreq3. That is why answering shortens pulled_id and leaves p_id alone.
    if (did_respond) withdraw_notification(notification_key(typeID) + std::to_string(p_id.size()));
    remove_page();
    destroy_instance(std::exchange(next_arrow, {}));
    destroy_instance(std::exchange(previous_arrow, {}));
}

void gui_social_popup::on_key_release(Key key)
{
    // As its OK does; requests left unanswered wait among the hub's news.
    if (key == Key::back && openness >= 1 && takes_back_key(*this)) user_event(open_or_close);
}

void gui_social_popup::on_draw_interface()
{
    // While the answers are awaited the popup exists but draws nothing.
    if (closed && openness == 0) return;
    draw_backdrop();
    const Placed local(placement());
    draw_sunray({0, 0}, 1.6, 0.5);
    draw_titled_panel(panel_area, localizedString(title), tone::purple);
    // These views point at members, so the rows show whatever take_person last stored, and two
    // blanks before that.
    const std::pair<int, std::string_view> lines[] = {
        {social_icon::person, p_name}, {social_icon::town, p_city}, {social_icon::alliance, alliance_name}};
    for (int line = 0; line < 3; ++line) {
        const double line_y = info_top + info_pitch * line;
        draw_sprite(spr::social_icon, info_x, line_y, {.frame = lines[line].first, .scale = 0.3});
        draw_label(Rect{info_x + 30, line_y - 22, 330, 44}, lines[line].second,
                   {.size = line == 0 ? 34.0 : 28.0,
                    .colour = line == 2 ? colour::faded_ink : colour::ink,
                    .halign = HAlign::left,
                    .max_width = 330});
    }
    if (typeID == request_answer)
        draw_paragraph(body_area, localizedString(answer_accepted ? "friend_accepted_body" : "friend_rejected_body"),
                       {.font = Font::reading, .size = 28, .wrap_width = body_area.width});
}

} // namespace wb
