/*
 * Brings the town up once its data packages are verified: first the interface, then the grid that
 * loads the buildings, then the services that run alongside. Until the packages are there, the
 * start event keeps coming back. The services are spread over the first two seconds by delayed
 * calls and an alarm, and some of them depend on that order. Hiding for the prologue works on
 * objects already created, so it follows the interface.
 */
#include "accounts/account_record.hpp"
#include "accounts/auto_login_state.hpp"
#include "accounts/front_door.hpp"
#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "core/first_hour.hpp"
#include "core/fwd.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/_meta.hpp"
#include "data/packages/missing_data.hpp"
#include "minigames/evaluation/placement.hpp"
#include "player/_player.hpp"
#include "player/evaluation_history.hpp"
#include "player/fwd.hpp"
#include "rewards/fwd.hpp"
#include "rewards/push/push_token.hpp"
#include "runtime/state.hpp"
#include "screens/debug/fwd.hpp"
#include "screens/social/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "server/telemetry/analytics.hpp"
#include "server/telemetry/event_log.hpp"
#include "town/grid.hpp"
#include "town/interaction/fwd.hpp"
#include "town/interaction/hud/virtual_controls.hpp"
#include "town/objects/p_building.hpp"
#include "town/screens_above.hpp"
#include "town/town.hpp"
#include "town/town_listener.hpp"
#include "ui/dialogs/confirm_request.hpp"

#include <algorithm>
#include <optional>

namespace wb {

namespace {

constexpr Vec2 context_box_position{640, 640};
constexpr Vec2 player_panel_position{120, 74};
constexpr int frames_until_saving = 15;

// Makes at most one T, and none where the type is not defined, so it can run over an interface
// that is partly there.
template <class T>
void create_missing(int layer, Vec2 position = {})
{
    if (is_defined<T>()) create_instance_only_one<T>(position.x, position.y, layer);
}

template <class... T>
void show_all(bool visible)
{
    for (const Target& type : {Target::all<T>()...}) {
        for (Object* instance : type.instances()) instance->visible = visible;
    }
}

// A single package whose verified value is 0 holds the town back. An empty manifest counts as
// ready, since all_of holds when there are no names.
bool are_packages_ready()
{
    const _meta& meta = the<_meta>();
    return std::ranges::all_of(xml_list(meta.config_meta, "root.R1.manifest_packages"), [&](const std::string& name) {
        return xml_int(meta.file_versions, "root.R1.packages." + name + ".verified") != 0;
    });
}

// Asks only after an automatic login into an account that is not online, while the server can be
// reached and the _startup object that receives the upgrade event still exists.
void suggest_account_upgrade()
{
    const AutoLoginState& automatic = state<AutoLoginState>();
    if (!exists<_startup>() || !automatic.should_autologin || automatic.auto_login == 0) return;
    if (global().is_online_account || !is_server_reachable()) return;
    scpGetUserConfirm({.title = "upgrade", .body = "upgrade_account", .on_yes = [] {
                           perform_event<_startup>(start_up_event::upgrade_account);
                       }});
}

} // namespace

void _town::start_town()
{
    if (!are_packages_ready()) {
        offer_to_fetch_packages();
        // The check repeats every second until the packages are verified. Nothing below has run by
        // then, so no half-built town is left waiting.
        event_after(1s, start);
        return;
    }
    create_interface();
    create_instance_only_one<_grid>(0, 0, layer_controllers)->user_event(_grid::load_town);
    suggest_account_upgrade();
    start_services();
    perform_event<gui_context_box>(context_box_event::default_row);

    global().pause = global().gameover = false;
    Analytics_SendEvent("LoginLoadCity");
    town_loaded = true;
    load_event_log();
    resume_first_start();
    // Must come after create_interface: show_all reaches only instances that exist at the time of
    // the call.
    if (global().prologue_mode) hide_town_for_prologue(true);
    greet_new_guest_in_town();
}

void _town::create_interface()
{
    notification_controller.create_missing(0, 0, layer_controllers);
    create_missing<gui_context_box>(layer_gui_elements, context_box_position);
    social_bar.create_missing(0, 0, layer_gui_elements);
    create_missing<gui_playername>(layer_virtual_controls, player_panel_position);
    create_missing<gui_buff>(layer_virtual_controls);
    if (global().useTestLoop) local_notification_loop.create_missing(0, 0, layer_controllers);
    scp_vjoy_spawn_despawn(current_account().settings.virtual_controls, true);
}

void _town::start_services()
{
    event_after(Frames{9}, update_city);
    after(Frames{30}, [] { create_missing<_emotes>(layer_controllers); });
    if (the<_player>().b_current_play_eval == 0 || scp_is_bonus_game_ready())
        after(2s, [] { scp_preload_mg0_data(true); });
    // The pause is lifted at 0.9 s and the timer started at 1 s, so the timer does not start under
    // the pause.
    after(0.9s, [] { the<_player>().pause_tax_timer = false; });
    after(1s, [] { perform_event<_player>(_player::start_tax_timer); });
    after(1s, [] { tell_town_listeners(&TownListener::on_town_started); });
    // The alarm runs out at frame 15, after the update_city event due at frame 9.
    alarm[enable_saving] = frames_until_saving;
    // The cooldown ends once the server has stored the registration, or when no answer came; a refusal leaves it.
    const auto end_cooldown_after = [this](const std::optional<Acknowledgement>& answer) {
        if (!answer || answer->bDone == 1) user_event(end_cooldown);
    };
    send_push_token(on_answer<Acknowledgement>(self(), end_cooldown_after));
}

void hide_town_for_prologue(bool hidden)
{
    if (!exists<_town>()) return;
    show_all<gui_playername, btn_open_settings, btn_social, btn_buff, btn_active_mission, gui_quick_profile_data,
             btn_expand_contract, btn_taxtimer_disp>(!hidden);
    for (Object* button : social_control_button.target().instances()) button->visible = !hidden;
    set_town_visible(!hidden);
    // Showing ends here and restores visibility alone. The camera lock, the cleared scheduled_UI
    // flag and the removed tax button belong to hiding, and this function does not reverse them.
    if (!hidden) return;
    perform_event<_room_view_controller>(camera_event::lock);
    the<_mgc>().scheduled_UI = false;
    destroy_all<gui_tax_button>();
}

} // namespace wb
