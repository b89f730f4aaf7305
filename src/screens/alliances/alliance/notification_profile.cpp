#include "screens/alliances/alliance/notification_profile.hpp"

#include "art/kit.hpp"
#include "art/social.hpp"
#include "art/ui.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "player/player_cache.hpp"
#include "runtime/draw.hpp"
#include "screens/alliances/alliance/alliance_profile.hpp"
#include "screens/alliances/alliance/gui_alliance_list.hpp"
#include "server/http/game_data.hpp"
#include "server/replies/player_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <nlohmann/json.hpp>
#include <optional>

namespace wb {
namespace {

// Round a row's centre. The two lines stand a little above the middle, clear of the row's lower lip.
constexpr Vec2 face_at{-250, 0};
constexpr double face_diameter = 60;
constexpr Rect name_area{-205, -38, 300, 38};
constexpr Rect town_area{-205, 2, 300, 30}; ///< Below the name's box, which holds the marks under its line.
constexpr Rect info_area{100, -20, 170, 40};
constexpr Vec2 first_button{180, 0};
constexpr Vec2 second_button{248, 0};
constexpr double button_scale = 0.62;

constexpr Colour row_tint = rgb(0xECE6FF);

} // namespace

void notification_profile::on_create()
{
    Super::on_create();
    set_face(spr::panel, 0, size);
    draw_texts = false;
    do_pulse = false;
    // Its buttons are placed from where it stands, so it does not slide in.
    cr_mode = Entrance::grow;
    ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
}

void notification_profile::on_destroy()
{
    destroy_instance(btn_invite);
    destroy_instance(btn_accept);
    destroy_instance(btn_reject);
    Super::on_destroy();
}

void notification_profile::on_user_event(int event)
{
    switch (event) {
    case make_buttons: return add_buttons();
    case fetch_person: return find_person();
    case invite: return send_invite();
    case accept: return answer_request(true);
    case reject: return answer_request(false);
    }
    Super::on_user_event(event);
}

/// Whatever the answer, the request is settled: the row goes and the ones below move up. One who was let in counts
/// among the members at once.
void notification_profile::leave_list()
{
    if (list && accepting) list->recount_members();
    if (list) list->forget_person(*this);
    destroy();
}

/// Asks the server once for a person it does not know yet; the row stays blank if she never comes.
void notification_profile::find_person()
{
    if (user_id > 0) {
        const bool ask = !std::exchange(asked_for_person, true);
        // Whether she came or not, the row looks in the cache again.
        const auto look_again = [this](const std::optional<PlayerCacheAnswer>& /*answer*/) { find_person(); };
        const player_cache_entry* entry =
            ask ? scp_get_player_cache(user_id, on_answer<PlayerCacheAnswer>(self(), look_again))
                : scp_get_player_cache_nr(user_id);
        if (!entry) return;
        user_avatar = entry->iLocalIconIndex;
        user_name = entry->sChatName;
        town_name = entry->sUserName;
    }
    if (order_number == 0) highlighted = true;
    add_buttons();
}

void notification_profile::add_buttons()
{
    const auto make = [this](Vec2 at, int event, Sprite icon, int frame, int tone) {
        const auto button = createButtonTargeted<btn_icon_center>(
            x + at.x, y + at.y, depth - 1, {this, event},
            {.sprite = spr::button_round, .frame = tone, .icon = icon, .scale = button_scale});
        button->icon_subimg = frame;
        button->do_pulse = false;
        button->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
        if (list) list->scroll(button);
        return button;
    };
    if (state == invite_candidate && !btn_invite)
        btn_invite = make(second_button, invite, spr::social_icon, social_icon::invite, tone::green);
    if ((state == join_request || state == join_request_0) && !btn_accept) {
        btn_accept = make(first_button, accept, spr::glyph_check, 0, tone::green);
        btn_reject = make(second_button, reject, spr::glyph_cross, 0, tone::red);
    }
}

void notification_profile::on_tapped()
{
    if (highlighted || !list) return;
    for (const auto& row : list->people_rows)
        if (row) row->highlighted = false;
    highlighted = true;
}

void notification_profile::send_invite()
{
    if (invited || !exists<_player>()) return;
    invited = true;
    Analytics_SendEvent("AllianceScreenMemberInvited");
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<AllianceChangeAnswer>& answer) {
        take_invite_answer(answer.value_or(AllianceChangeAnswer{}));
    };
    set_game_data(on_answer<AllianceChangeAnswer>(self(), take_answer),
                  {"alliance", "invite", the<_player>().alliance.alliance_id},
                  Json{{"target_user_id", user_id}, {"message", "Invitating message"}});
}

/// The server's words whether it took the invitation or not; one that went leaves the row without its button.
void notification_profile::take_invite_answer(const AllianceChangeAnswer& answer)
{
    invited = answer.success;
    if (answer.success && btn_invite) btn_invite->image_index = tone::grey;
    if (btn_invite) btn_invite->can_click = !answer.success;
    show_info_dialog(localizedString("alliance"), server_words(answer.message), depth - 10);
}

void notification_profile::answer_request(bool accepted)
{
    Analytics_SendEvent(accepted ? "AllianceScreenMemberAcceptRequest" : "AllianceScreenMemberRejectRequest");
    accepting = accepted;
    for (const auto& button : {btn_accept, btn_reject})
        if (button) button->lock();
    // Whatever the answer, or none, the request is settled.
    const auto take_answer = [this](const std::optional<AllianceChangeAnswer>& /*answer*/) { leave_list(); };
    set_game_data(on_answer<AllianceChangeAnswer>(self(), take_answer),
                  {"alliance_join", accepted ? "accept" : "reject", join_id});
}

void notification_profile::draw_content() const
{
    if (user_name.empty()) return;
    draw_nine_slice(spr::panel, Rect::centred(0, 0, size.x, size.y), {.tint = highlighted ? colour::yellow : row_tint});
    draw_circle(face_at, face_diameter / 2 + 4, colour::white);
    draw_avatar(user_avatar, face_at, face_diameter);
    draw_label(name_area, user_name,
               {.size = 28, .colour = colour::ink, .halign = HAlign::left, .max_width = name_area.width});
    draw_label(town_area, town_name,
               {.size = 22, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = town_area.width});
    // On the highlighted row's yellow the purple of the news is too faint to read: it takes the ink, as the name does.
    if (!info_txt.empty())
        draw_label(info_area, info_txt,
                   {.size = 26, .colour = highlighted ? colour::ink : colour::purple, .max_width = info_area.width});
}

} // namespace wb
