#pragma once

#include <initializer_list>
#include <span>

namespace wb {

/// The steps of a logout (`_login` event `logout`), in the order they run. Each is the tidying of one feature, which
/// registers it from its own folder, so the logout needs to know none of them:
///
///     const LogoutSteps speech_tidies{{LogoutStep::speech_history, store_speech_history}};
///
/// What is still to be saved goes first, while the learner is logged in; then the login is forgotten, the screens
/// over the town close, the town goes, and the controllers that held the learner are made anew.
enum class LogoutStep {
    settings_report,   ///< The settings tell that they logged the learner out.
    speech_history,    ///< The speech keeps her recent verdicts and leniency in her account.
    town_save,         ///< The town is saved as it stands.
    player_save,       ///< So is the player, while she is still logged in.
    last_account,      ///< The device remembers her as the last to play.
    login,             ///< The login forgets her: token, run flags, its own fields; Facebook signs out.
    session_link,      ///< The duels' session server, which logged in with her token, lets go.
    profile_panel,     ///< The slide-out profile panel goes.
    uploads,           ///< So does the upload of what she played offline.
    town_panels,       ///< The panels over the town close.
    minigame_start,    ///< A game that was still opening is forgotten.
    first_start,       ///< The story and the build tutorial leave with her.
    timers,            ///< The timers and build timers are dismissed.
    modal_screens,     ///< Modal screens go, unless the welcome terminal stands.
    menu,              ///< The town goes and the main menu comes a second later.
    player_controller, ///< The player controller is made anew, empty.
    recycler,          ///< So is the question recycler's.
    town_picture,      ///< The town's cached picture is freed.
};

constexpr int logout_step_count = static_cast<int>(LogoutStep::town_picture) + 1;

struct LogoutStepWork {
    LogoutStep step{};
    void (*tidy)() = nullptr;
};

/// Registers a feature's steps while the program starts; each step has one owner, and two are a fault of the program.
class LogoutSteps {
public:
    LogoutSteps(std::initializer_list<LogoutStepWork> steps);
};

/// The steps that the features registered, one at most for each step.
std::span<const LogoutStepWork> registered_logout_steps();

/// Runs the steps in the order of `LogoutStep`, whatever the order given. A step that trips is reported as a fault and
/// the others still run: a learner half logged out would find her town gone and her old player still in charge.
void run_logout_steps(std::span<const LogoutStepWork> steps);

} // namespace wb
