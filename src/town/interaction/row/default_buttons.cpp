/*
 * Gives the default row's buttons their action, text key, icon and colour, and three of them some
 * state of their own. The learn button looks for new minigames once, when it is created, while the
 * like and friend buttons rewrite their text in each step from the town and the context box.
 */
#include "town/interaction/row/default_buttons.hpp"

#include "art/kit.hpp"
#include "art/town_interaction.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/progress/unlocks.hpp"
#include "player/player_cache.hpp"
#include "screens/social/social_actions.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/town.hpp"

namespace wb {
namespace {
using Design = p_context_box_button::Design;
// In the button's own coordinates: 68 by 32 around (-42, -60), so it spans x -76 to -8 and y -76
// to -44.
constexpr Rect badge = Rect::centred(-42, -60, 68, 32);
} // namespace

// Static, so that the look can be had without a button; design() returns the same one.
Design obj_context_edu::look()
{
    return {context_action::learn, "ctx_learn", spr::icon_book, tone::green};
}

Design obj_context_edu::design() const
{
    return look();
}

Design obj_context_build::look()
{
    return {context_action::build, "ctx_build", spr::icon_build, tone::yellow};
}

Design obj_context_build::design() const
{
    return look();
}

Design obj_context_social::design() const
{
    return {context_action::social, "social", spr::ctx_friends, tone::blue};
}

Design obj_context_alliances::design() const
{
    return {context_action::alliances, "alliance", spr::ctx_shield, tone::purple};
}

Design obj_context_explore::design() const
{
    return {context_action::explore, "explore", spr::icon_globe, tone::blue};
}

Design obj_context_gohome::design() const
{
    return {context_action::go_home, "ctx_home", spr::icon_home, tone::green};
}

Design obj_context_likecity::design() const
{
    return {context_action::like_city, "ctx_like", spr::icon_heart, tone::blue};
}

Design obj_context_addfriend::design() const
{
    return {context_action::add_friend, "add_friend", spr::ctx_friends, tone::purple};
}

void obj_context_edu::on_create()
{
    Super::on_create();
    set_show_mg_unlocked(false);
    // Read only here, so the badge stays or stays away for this button's whole life.
    has_news = scp_check_new_unlocked_mg() != 0;
}

void obj_context_edu::draw_content() const
{
    Super::draw_content();
    if (!has_news) return;
    draw_nine_slice(spr::bar_fill, badge, {.frame = tone::red});
    draw_text(badge.centre().x, badge.centre().y, localizedString("new_badge"),
              {.size = 20, .colour = colour::white, .max_width = badge.width - 14});
}

bool obj_context_likecity::is_available() const
{
    return the<_town>().iOtherLikeDecay <= 0;
}

void obj_context_likecity::on_step()
{
    // With 5 hours left the text is "next_like" with 5 put in for the mark; at 0 or below it is
    // "ctx_like".
    const std::string hours = std::to_string(the<_town>().iOtherLikeDecay);
    text = replace_all(localizedString(is_available() ? "ctx_like" : "next_like"), "&&TIME_VALUE&&", hours);
}

bool obj_context_addfriend::is_available() const
{
    // The request is remembered by the context box, so it still counts when this button is
    // replaced.
    return !the<gui_context_box>().is_requested && !scp_is_friend(the<_town>().iOtherTownUser);
}

void obj_context_addfriend::on_step()
{
    const bool asked = the<gui_context_box>().is_requested;
    // is_available is false both after a request and for a friend, so the request is tested first
    // to tell the two apart.
    text = localizedString(asked ? "requested" : is_available() ? "add_friend" : "friends");
}

} // namespace wb
