/*
 * Answers the town's plain buttons: handlers work on the box's selection or on a town-wide target,
 * and return what is to become of the row. Panels are created or found first and told to open some
 * frames later, once the row has gone. Pranks and cleaning end in store_pranks, which sends the
 * change to the right place for a visit or for the player's own town. The table at the end ties
 * the handlers to their numbers before main starts.
 */
#include "town/interaction/actions/action_handlers.hpp"

#include "art/kit.hpp"
#include "art/town.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "player/_player.hpp"
#include "player/prompt_boxes.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/fwd.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/interaction/hud/hud.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/objects/p_building.hpp"
#include "town/screens_above.hpp"
#include "town/tools/town_tools.hpp"
#include "town/town.hpp"
#include "town/town_layer.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/effects/town_effects.hpp"
#include "ui/panels/p_modal_gui.hpp"

// The town's menus, pranks and cleaning, and what a visitor can do.
namespace wb {
namespace {

constexpr int redraw_frames = 9;
constexpr Seconds builder_delay = Frames{11};

ActionEnd show_detail(gui_context_box& box)
{
    Analytics_SendEvent("MetaBuildingDetailOpen");
    return slide_in(create_detail_slide(box.selection), Frames{10});
}

ActionEnd show_paints(gui_context_box& box)
{
    return slide_in(create_paint_panel(box.selection));
}

ActionEnd close_menu(gui_context_box& box)
{
    if (p_building* object = box.selection.get()) {
        if (object->is_landplot) Analytics_SendEvent("MetaExpansionExit");
        // The event is a toggle, so it is raised only while b_info is set; without the test,
        // closing the menu could switch the information on.
        if (object->b_info) object->user_event(p_building::toggle_info);
    }
    return ActionEnd::row;
}

// Opens the build menu in two ways. In the tutorial it goes on only if the build step was awaited
// and is now done, and then slides in after half a second. Otherwise it waits 11 frames and checks
// again, because something else may have opened in between. Without a _builder the row simply
// comes back.
ActionEnd open_builder()
{
    const Ref<> builder = first<_builder>();
    if (!builder) return ActionEnd::row;
    const bool guided = in_tutorial_mode();
    if (guided) {
        // `none` leaves the row where it is, so the player can still tap the button when its step
        // comes.
        if (!tutorial_awaits(tutorial_step::build)) return ActionEnd::none;
        tutorial_step_done();
        // A release in the middle of the screen does not count; the menu would hide the button it still waits for.
        if (tutorial_awaits(tutorial_step::build)) return ActionEnd::none;
        show_residences_first();
    }
    // Hidden before the menu is on its way; the delayed check below has to show it again if it
    // gives up.
    scp_show_HUD(false);
    Analytics_SendEvent(tutorial_runs() ? "TutorialBuildMenuOpen" : "BuildMenuOpen");
    if (guided) return slide_in(builder, 0.5s);
    builder->after(builder_delay, [builder] {
        // A quick second tap may have opened a window meanwhile, which brings the row back when it closes; and the
        // build tutorial, begun meanwhile, opens the menu in its own time.
        if (modal_is_showing() || in_tutorial_mode()) return scp_show_HUD(true);
        builder->user_event(town_menu_event::open_or_close);
    });
    return ActionEnd::screen;
}

// Shared ending of pranks and cleaning. On a visit the town belongs to another player, so the
// colours are uploaded; at home the town is saved.
ActionEnd store_pranks()
{
    scp_surface_controller_schedule_redraw_surface_0(redraw_frames);
    if (global().is_visitor)
        upload_visited_colours();
    else
        perform_event<_town>(_town::save);
    return ActionEnd::row;
}

// One routine serves both pranks: `state` points to the field to set, i_fruit or i_cur_graf, and
// `apply` is the event that belongs to it. The field is set before the event is raised, so the
// handler finds -1 there.
ActionEnd play_prank(p_building* object, int p_building::*state, p_building::Event apply, std::string_view report)
{
    if (!object) return ActionEnd::row;
    object->*state = -1;
    object->user_event(apply);
    Analytics_SendEvent(report);
    create<vfx_dustpoof>(object->position(), layer_reward_gui_elements)
        ->set_scale(scp_get_scale_for_building_size(object->building_size));
    fxPlay(snd::pop);
    return store_pranks();
}

// Takes one building or all of them. Reports, sound and storing come once after the loop, so
// cleaning 40 buildings stores once and not 40 times.
ActionEnd clean(Target objects)
{
    if (!objects.exists()) return ActionEnd::row;
    for (Object* instance : objects.instances()) {
        // The cast is unchecked, so callers may pass only targets made of p_building, as both
        // entries in the table do.
        auto& object = static_cast<p_building&>(*instance);
        object.i_cur_graf = object.i_fruit = 0;
    }
    Analytics_SendEvent("VisitCleanBuilding");
    if (!global().is_visitor) Analytics_SendEvent("CleanBuilding");
    fxPlay(snd::sparkle);
    return store_pranks();
}

// Returns `screen` on both paths, since either the journey or the question takes over. With
// b_visit_hide set, the question is skipped and the journey starts at once.
ActionEnd go_home()
{
    fxPlay(snd::town_job_done);
    if (the<_player>().b_visit_hide) {
        perform_event<_town>(_town::return_home);
        return ActionEnd::screen;
    }
    Analytics_SendEvent("ExploreReturnHomeOpen");
    const auto dialog = scpGetUserConfirm({.title = "return_home",
                                           .body = "return_confirm",
                                           .on_yes = [] { perform_event<_town>(_town::return_home); },
                                           .on_no = [] { perform_event<_town>(_town::forget_latency_warning); }});
    dialog->never_show_again = never_show_return_home();
    return ActionEnd::screen;
}

// Sends two requests, one for friendship and one to follow. The row returns without waiting: the
// friendship answer reaches the box later through take_answer, while the answer to the follow
// request is not used.
ActionEnd add_friend(gui_context_box& box)
{
    Analytics_SendEvent("ExploreAddFriend");
    const std::string own = std::to_string(the<_player>().iUID);
    const std::string other = std::to_string(the<_town>().iOtherTownUser);
    // Holds the box by reference, so it must not run once the box is gone.
    const auto take_answer = [&box](const std::optional<FriendRequestAnswer>& answer) {
        box.take_friend_request_answer(answer);
    };
    // Becomes true as soon as the request is accepted for sending, not when the other player
    // agrees; a refused request leaves it false.
    box.is_requested = scp_http_request(on_answer<FriendRequestAnswer>(box.self(), take_answer), "setFriendRequest.php",
                                        {{"id", own}, {"oid", other}, {"lang", global().lang}}) != request_refused;
    scp_http_request({}, "setFollowing.php", {{"id", own}, {"oid", other}});
    return ActionEnd::row;
}

} // namespace

namespace {

namespace action = context_action;

ActionEnd decorate(gui_context_box& /*box*/)
{
    perform_event<_decorator>(town_menu_event::open_or_close);
    return hand_over_to(Target::all<_decorator>());
}

ActionEnd like(gui_context_box& box)
{
    Analytics_SendEvent("ExploreLike");
    box.user_event(gui_context_box::like_city);
    return ActionEnd::row;
}

// A third argument names the type that the action opens, from which is_action_offered tells
// whether to show its button. The two hide_row entries return `screen` without opening one: the
// box resets, and the row stays away until something else restores it.
const ActionFamily town_menus{
    opens(action::building_detail, show_detail, &type_of<gui_info_slide_new>()),
    opens(action::close_menu, close_menu),
    opens(action::explore,
          [](gui_context_box&) {
              return hand_over_to(explore_screen.create_missing(screen_centre.x, screen_centre.y, layer_gui_elements));
          }),
    opens(action::decorate, decorate),
    opens(action::paint, show_paints, &type_of<gui_color_slide>()),
    opens(
        action::build, [](gui_context_box&) { return open_builder(); }, &type_of<_builder>()),
    opens(action::fruit_prank,
          [](gui_context_box& box) {
              return play_prank(box.selection.get(), &p_building::i_fruit, p_building::apply_fruit,
                                "ExplorePrankFruit");
          }),
    opens(action::graffiti_prank,
          [](gui_context_box& box) {
              return play_prank(box.selection.get(), &p_building::i_cur_graf, p_building::prepare_graffiti,
                                "ExplorePrankGraffiti");
          }),
    opens(action::clean, [](gui_context_box& box) { return clean(box.selection); }),
    opens(action::clean_all, [](gui_context_box&) { return clean(Target::all<p_building>()); }),
    opens(action::go_home, [](gui_context_box&) { return go_home(); }),
    opens(action::like_city, like),
    opens(action::add_friend, add_friend, &type_of<gui_social>()),
    opens(action::hide_row, [](gui_context_box&) { return ActionEnd::screen; }),
    opens(action::hide_row_2, [](gui_context_box&) { return ActionEnd::screen; }),
};

} // namespace

} // namespace wb
