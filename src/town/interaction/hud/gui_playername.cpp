/*
 * Draws the card with town, mayor and level, either for the player at home or for the host during
 * a visit, and plays the count of newly received likes. At home the card reads the player's
 * record, but its bar follows the counters copied in `on_create`, which `roll` moves gradually. On
 * a visit it reads fields that `show_host` fills from the player cache, at once or when the server
 * has answered. The likes run as a chain of delayed events, each step scheduling the next until
 * none are left.
 */
#include "town/interaction/hud/gui_playername.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/avatars.hpp"
#include "player/hud_counters.hpp"
#include "player/player_cache.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/role.hpp"
#include "runtime/values.hpp"
#include "screens/social/social_actions.hpp"
#include "server/http/requests.hpp"
#include "server/replies/player_replies.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/hud/gui_quick_profile_data.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>
#include <optional>

namespace wb {

namespace {
const plays<gui_playername> plays_hud_panel{hud_panel};
} // namespace
namespace {

constexpr Vec2 settings_position{screen_width - 60, 60};
constexpr Vec2 gift_box_position{screen_width - 165, 60};
constexpr Vec2 quick_profile_position{-97, 295};

// Round the panel's position.
constexpr Rect panel{-106, -60, 292, 132};
// The panel reaches from -106 to 186 across, so text that starts at 0 and is 170 wide stops 16
// short of its right edge.
constexpr Vec2 avatar_centre{-52, 0};
constexpr double avatar_size = 84;
constexpr double text_left = 0;
constexpr double text_width = 170;
constexpr double town_line = -36;
constexpr double mayor_line = -1;
constexpr Rect xp_bar{text_left, 17, text_width, 26};

// Without `progress` there is no bar, and the level stands at the left in the bar's place.
void draw_card(int avatar, std::string_view town, std::string_view mayor, int level, std::optional<double> progress)
{
    draw_nine_slice(spr::panel, panel);
    draw_avatar(avatar, avatar_centre, avatar_size);
    // Letters stacked far over and under their line take smaller names, or the town's would reach into the mayor's.
    const double smaller = stacks_letters(town) || stacks_letters(mayor) ? 0.86 : 1;
    draw_text(text_left, town_line, town,
              {.size = 28 * smaller, .halign = HAlign::left, .max_width = text_width, .literal = true});
    draw_text(text_left, mayor_line, mayor,
              {.size = 22 * smaller,
               .colour = colour::faded_ink,
               .halign = HAlign::left,
               .max_width = text_width,
               .literal = true});
    if (progress) draw_bar(xp_bar, *progress, tone::yellow);
    const std::string label = replace_all(localizedString("hud_level"), "&&var&&", std::to_string(level));
    if (progress)
        draw_text(xp_bar.centre().x, xp_bar.centre().y, label, {.size = 21});
    else
        draw_text(text_left, xp_bar.centre().y, label, {.size = 22, .colour = colour::purple, .halign = HAlign::left});
}

} // namespace

void gui_playername::on_create()
{
    const _player& player = the<_player>();
    // These are copies and not views of the player's record, so that a counter can roll towards a
    // new value while the record already holds it.
    iXp = player.iXp;
    iCash = player.iCash;
    iSpecial1 = player.iSpecial1;
    iSpecial2 = player.iSpecial2;
    iHappy = player.iHappy;
    g_population = global().g_population;
    x_l = cash_icon_position.x;
    y_l = cash_icon_position.y;
    alliance_name = player.alliance.name;
    create<btn_open_settings>(settings_position, elements_layer());
    create<btn_giftbox>(gift_box_position, elements_layer());
    create<gui_quick_profile_data>(quick_profile_position, elements_layer());
    // Works out the bar's fill now, so that it does not depend on a step coming before the first
    // drawing.
    on_step();
}

void gui_playername::on_destroy()
{
    // Goes by kind and not by a list of what `on_create` made, so it also takes buttons that were
    // created elsewhere.
    destroy_all<p_hud_button, gui_quick_profile_data, btn_active_mission>();
}

void gui_playername::on_user_event(int event)
{
    switch (event) {
    case animate_likes: return next_like();
    }
}

void gui_playername::on_alliance_changed()
{
    alliance_name = the<_player>().alliance.name;
}

void gui_playername::on_step()
{
    const _player& player = the<_player>();
    // At least 1, so the division below holds even when a level's start and end coincide. With a
    // start of 100, an end of 250 and 175 on the counter, the fill is 75 / 150 = 0.5.
    xp_needed = std::max(1.0, std::ceil(player.iXpEnd - player.iXpStart));
    // Uses the rolling counter, so the bar moves along with it. A counter that still lags behind a
    // new level's start would give a negative fill, which the clamp turns into 0.
    xp_per = std::clamp((iXp - player.iXpStart) / xp_needed, 0.0, 1.0);
}

Rect gui_playername::bounds() const
{
    return {x + panel.x, y + panel.y, panel.width, panel.height};
}

void gui_playername::on_release()
{
    // The press must have begun on this panel; `on_global_release` forgets it when the finger
    // lifts elsewhere.
    if (!is_pressed || !visible || disable_click || hide_player_info) return;
    if (tutorial_question_shows() || is_hud_blocked() || !is_action_offered(context_action::profile)) return;
    fxPlay(snd::click);
    scp_delayed_context_reset(context_action::profile);
}

void gui_playername::show_host(UserId host, int likes)
{
    // Has to be set before `read_host`, which looks up whatever id stands here.
    iVisitingId = host;
    iVisitingTotalLike = likes;
    read_host(true);
    close_quick_profile();
}

void gui_playername::read_host(bool ask)
{
    // Whether the host came or not, the panel looks in the cache once more, without asking again.
    const auto look_again = [this](const std::optional<PlayerCacheAnswer>& /*answer*/) { read_host(false); };
    // Asking may return the entry straight away or nothing for now. The later look uses the id of
    // that moment, so a late answer for an earlier host still reads the present one.
    const player_cache_entry* host =
        ask ? scp_get_player_cache(iVisitingId, on_answer<PlayerCacheAnswer>(self(), look_again))
            : scp_get_player_cache_nr(iVisitingId);
    // The fields keep their values until an entry is there. The strings are then copied, so the
    // cache's pointer is not needed after this call.
    if (!host) return;
    sVisitingUserName = host->sUserName;
    sVisitingChatName = host->sChatName;
    iVisitingLevel = host->iLevel;
    iVisitingAvatar = host->iLocalIconIndex;
}

void gui_playername::show_new_likes(std::string message_id, int likes)
{
    // Stops a count still under way, or its pending step would run alongside the new one and use
    // up its hearts too early.
    like_step.cancel();
    likesID = std::move(message_id);
    iNewLikes = likes;
    // With nothing to show, this goes directly to marking the message as read.
    if (likes <= 0) return next_like();
    plus_txt = "+" + std::to_string(likes);
    tween(like_alpha).from(0).to(1).over(0.5s).ease(Ease::out_quint).play(Play::there_and_back);
    // For three likes, "+3" shows first, hearts follow at 1.5, 1.9 and 2.3 seconds, and the step
    // at 2.7 finds none left and sends the request.
    like_step = event_after(1.5s, animate_likes);
}

void gui_playername::next_like()
{
    // The hearts after the opening one carry no number.
    plus_txt.clear();
    if (iNewLikes <= 0) {
        scp_http_request({}, "getMessageDetail.php",
                         {{"id", std::to_string(the<_player>().iUID)}, {"message_id", likesID}});
        return;
    }
    --iNewLikes;
    fxPlay(snd::pop);
    tween(like_alpha).from(1).to(0).over(0.4s).ease(Ease::in_quad);
    like_step = event_after(0.4s, animate_likes);
}

void gui_playername::on_draw_interface()
{
    if (!global().is_visitor && hide_player_info) return;
    // Drawn before `Placed` takes effect, because the hearts use screen coordinates and the card
    // uses ones relative to the panel.
    if (!global().is_visitor && like_alpha > 0) draw_new_likes();

    const Placed local(placement());
    if (global().is_visitor)
        return draw_card(iVisitingAvatar, sVisitingUserName, sVisitingChatName, iVisitingLevel, {});
    const _player& player = the<_player>();
    draw_card(player.i_curent_acc_avatar, player.s_curent_acc_city, player.s_curent_acc_chat, player.iLevel, xp_per);
}

void gui_playername::draw_new_likes() const
{
    draw_sprite(spr::icon_heart, screen_centre.x, screen_centre.y, {.scale = 1.2, .alpha = like_alpha});
    if (!plus_txt.empty())
        draw_text_outline_auto(screen_centre.x, screen_centre.y, plus_txt, 52, 110, colour::white, like_alpha);
}

void gui_playername::roll(double HudCounters::*counter, double from, double to, Seconds span)
{
    double& field = this->*counter;
    // An earlier roll of the same counter would otherwise go on writing to the field along with
    // the new one.
    stop_tweens(field);
    tween(field).from(from).to(to).over(span).ease(Ease::in_out_quad);
}

} // namespace wb
