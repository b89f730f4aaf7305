// What the offers to sign in do when the learner takes one up: their dialogs and notifications send the answer to the
// game controller, which outlives them.

#include "accounts/_Google.hpp"
#include "accounts/_login.hpp"
#include "accounts/fwd.hpp"
#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "core/fwd.hpp"
#include "core/layers.hpp"
#include "player/_player.hpp"
#include "runtime/view.hpp"
#include "screens/login/gui_login_existing.hpp"
#include "screens/login/gui_simplify_login.hpp"
#include "screens/login/welcome.hpp"
#include "server/telemetry/analytics.hpp"

namespace wb {
namespace {

// A repeated answer while the import panel stands does nothing, so the analytics event goes out
// once for each panel opened here.
void open_import(_mgc&)
{
    if (exists<gui_login_existing>()) return;
    create<gui_login_existing>(screen_centre, layer_gui_elements);
    Analytics_SendEvent("NotifHaveAccountImport");
}

void open_registration(_mgc& game)
{
    // The callback captures nothing and runs a second later, so it needs neither the dialog that
    // asked nor this call's arguments.
    game.after(1s, [] { perform_event<_startup>(start_up_event::upgrade_account); });
    Analytics_SendEvent("NotifHaveAccountNew");
}

void open_profiles(_mgc&)
{
    // With the sign-in panel already open, the answer changes nothing.
    if (!exists<gui_simplify_login>()) open_welcome_terminal(TerminalState::stored_profiles);
}

void start_facebook_link(_mgc& game)
{
    game.after(Frames{20}, [] { perform_event<_facebook>(facebook_event::link); });
    // Raised at once, so the player's end_of_login comes 20 frames before the link event scheduled
    // above.
    perform_event<_player>(_player::end_of_login);
}

void start_google_link(_mgc&)
{
    _login& login = the<_login>();
    // The login's flags and account index are filled in before sign_in is raised below, so
    // whatever that event sets off finds them in place.
    login.upgrading_account = true;
    login.login_after_create = true;
    login.make_guest_account = false;
    login.iCurrentAccountIndex = current_account_index();
    for (_Google* google : all<_Google>()) {
        google->login_type = _Google::register_account;
        google->upgrade_account = true;
        google->user_event(_Google::sign_in);
    }
}

// Pairs each answer with its handler; the handlers share one signature, so some take a game
// controller they don't use.
const GameControllerAnswers sign_in_offers{{_mgc::import_account, open_import},
                                           {_mgc::register_account, open_registration},
                                           {_mgc::show_profiles, open_profiles},
                                           {_mgc::link_facebook, start_facebook_link},
                                           {_mgc::link_google, start_google_link}};

} // namespace
} // namespace wb
