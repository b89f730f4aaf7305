/*
 * Builds the room in stages: startUp() sets the globals, midStartUp() sees to the HTTP controller,
 * and endStartUp() creates the other controllers. When an HTTP controller has to be made,
 * midStartUp() stops after creating it and endStartUp() is left for its hand-over. Controllers
 * that already exist are kept, except the login and the player, which are made anew. The
 * did_startup flag ties the stages together and stops a second run in the same room.
 */
#include "app/start_up.hpp"

#include "accounts/fwd.hpp"
#include "core/diagnostics.hpp"
#include "core/fwd.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/options.hpp"
#include "core/start_up_stages.hpp"
#include "data/fwd.hpp"
#include "data/localisation/localisation.hpp"
#include "learning/fwd.hpp"
#include "multiplayer/fwd.hpp"
#include "player/fwd.hpp"
#include "rewards/fwd.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/object.hpp"
#include "runtime/services.hpp"
#include "screens/debug/fwd.hpp"
#include "screens/tutorial/fwd.hpp"
#include "server/fwd.hpp"
#include "speech/fwd.hpp"
#include "town/fwd.hpp"
#include "town/interaction/fwd.hpp"
#include "ui/fwd.hpp"
#include "ui/text_input/screen_keys_face.hpp"

namespace wb {
namespace {

constexpr Seconds device_report_delay = 60s;

/// Makes those of the types that have no instance yet, in the order given.
template <class... T>
void create_missing(int layer = layer_controllers)
{
    ((is_defined<T>() ? void(create_instance_only_one<T>(0, 0, layer)) : void()), ...);
}

void startUp()
{
    // Cleared at each start of the room, or midStartUp() would take a restart for a repeated run.
    global().did_startup = false;
    global().isPC = launch_options().device == LaunchOptions::Profile::pc;
    // A computer's keyboard is the one under her hands; a phone draws its own on the screen.
    keyboard().draw_keys_with(global().isPC ? Keyboard::Face{} : draw_screen_keys);
    global().lang_en_country = "en-" + scp_get_supported_lang_en_country();
    // The options are read before fullscreen is applied, so that the saved choice counts.
    scp_ini_read();
    set_fullscreen(global().fullscreen);
    midStartUp();
}

void create_speech_controllers()
{
    // The general controllers are made on both kinds of device, the PC ones only on a computer,
    // and the test ones only on a computer in debug mode.
    create_missing<_STT, _TTS>();
    if (global().isPC) {
        create_missing<_STT_PC, _TTS_PC>();
        global().usePC_TTS = true;
        if (global().debug) create_missing<_STT_TEST, _TTS_TEST>();
    }
    if (global().isLowram) global().button_speak = false;
}

} // namespace

void start_room()
{
    // Comes before the background and the splash, so the globals are set by the time those are
    // created.
    startUp();
    create_missing<obj_background>(layer_background);
    create_missing<_splash>(layer_modals);
}

void midStartUp()
{
    // A repeated call is reported and changes nothing.
    if (global().did_startup) return show_debug("ERROR - Startup Already Run!");
    create_missing<_surface_controller>(layer_background);
    if (launch_options().automat) create_missing<_Automat>(layer_debug);

    // The HTTP controller outlives a restart of the room, and hands over only once.
    if (exists<_HTTP>() || !is_defined<_HTTP>()) return endStartUp();
    create<_HTTP>(0, 0, layer_debug);
}

void endStartUp()
{
    // Set before the controllers are made, so a midStartUp() called while they are created is
    // turned away.
    global().did_startup = true;
    create_missing<_startup, _meta, obj_android_stats, _timer, _package, _mgc, _music, ScreenSizer>();
    // The controller may be absent, and then no report is scheduled.
    if (Object* stats = Target::all<obj_android_stats>().first())
        stats->event_after(device_report_delay, device_report_event::send_report);

    // create_missing() would keep instances left from before a restart, so these two are removed
    // first to begin afresh.
    destroy_all<_login, _player>();
    create_missing<_login, _facebook, _Google, _async_TCP, _player, _QR_system>();
    create_speech_controllers();

    create_missing<_buildings_controller>();
    create_missing<_build_timers_manager>(layer_building_timers);
    create_missing<_builder, _decorator>(layer_gui_elements);
    create_missing<_girls>(layer_girls);
    create_missing<hand_pointer>(layer_pointer);
    create_missing<_checkbox_controller, _Logger, _push_notific, _debug>();
}

} // namespace wb
