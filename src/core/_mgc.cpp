/*
 * Runs the game-wide chores: turns the shared rotation, asks for a restart, reports trouble with
 * saves and follows the microphone permission. Each step does the first three, and messages go out
 * as user events of the controller itself. Three events are handled here; the rest are looked up
 * among answers that other code registers before the first lookup. Failed writes take precedence
 * over unreadable and damaged saves, and all wait while a confirm dialog shows.
 */
#include "core/_mgc.hpp"

#include "core/audio.hpp"
#include "core/damaged_documents.hpp"
#include "core/dialogs_shown.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/options.hpp"
#include "platform/files.hpp"
#include "runtime/services.hpp"
#include "runtime/start_up_registry.hpp"
#include "runtime/state.hpp"

#include <algorithm>
#include <vector>

namespace wb {
namespace {

constexpr double degrees_per_step = 3;
constexpr Seconds write_warning_gap = 60s;
constexpr Seconds save_retry_gap = 5s; ///< A disk that was full may have room again.

bool holds_play(const std::string& file_name)
{
    return file_name == "accounts.xml" || file_name.starts_with("player_");
}

void report_damaged_saves(_mgc& game)
{
    // The exchange empties the list, so a damaged file is told of once; names that hold no play
    // are dropped without a message.
    if (std::ranges::any_of(std::exchange(state<DamagedDocuments>().names, {}), holds_play))
        game.user_event(_mgc::tell_save_damaged);
}

/// Once for each file, which the game then leaves alone. Whether it spoke.
bool report_unreadable_saves(_mgc& game)
{
    if (files().take_unreadable().empty()) return false;
    game.user_event(_mgc::tell_save_unreadable);
    return true;
}

/// Fixed from the first event on.
StartUpRegistry<GameControllerAnswer>& registered_answers()
{
    // A static inside the function is built at first use, so answers can register during program
    // start in whatever order the files are initialised.
    static StartUpRegistry<GameControllerAnswer> answers;
    return answers;
}

const GameControllerAnswer* answer_to(int event)
{
    const std::vector<GameControllerAnswer>& answers = registered_answers().fixed();
    const auto found = std::ranges::find(answers, event, &GameControllerAnswer::event);
    // The pointer leads into the registry's own list, which no longer changes once it is fixed.
    // Null means that the event has no answer and is ignored.
    return found != answers.end() ? &*found : nullptr;
}

} // namespace

GameControllerAnswers::GameControllerAnswers(std::initializer_list<GameControllerAnswer> answers)
{
    registered_answers().add_each_once(answers, &GameControllerAnswer::event,
                                       "a game controller's answer registered after the program started",
                                       "two answers registered to one event of the game controller");
}

void _mgc::on_create()
{
    if (singleton()) return;
    detect_microphone();
}

void _mgc::on_step()
{
    // At 3 degrees a step a full turn takes 120 steps, and 357 + 3 wraps to 0.
    global().rot = std::fmod(global().rot + degrees_per_step, 360);
    watch_restart();
    report_failed_writes();
}

void _mgc::on_user_event(int event)
{
    switch (event) {
    case quit: return quit_game();
    case set_up_speech: return prepare_speech();
    case save_options: return scp_ini_write();
    }
    if (const GameControllerAnswer* answer = answer_to(event)) answer->answer(*this);
}

void _mgc::watch_restart()
{
    // The exchange runs only when a restart is required, so the question is put once and
    // restart_asked stays set.
    if (global().restart_required && !std::exchange(global().restart_asked, true))
        after(1s, [this] { user_event(ask_restart); });
}

/// Saves again what could not be saved. The message waits for other dialogs, and a full disk must not bring it up at
/// every save.
void _mgc::report_failed_writes()
{
    if (uptime() >= next_save_retry) {
        files().retry_failed_writes();
        next_save_retry = uptime() + save_retry_gap;
    }
    // A failure within 60 seconds of the last warning sets no flag. After a warning at 100 s, one
    // found at 130 s stays quiet and one found at 165 s is told.
    if (!files().take_failed_writes().empty() && uptime() >= next_write_warning) has_unreported_failure = true;
    // The flag outlives this return, so the warning comes once the dialog has closed.
    if (confirm_dialog_shows()) return;
    if (!has_unreported_failure) {
        // Damaged saves are looked at only when no unreadable one was told, which keeps it to one
        // message a step.
        if (!report_unreadable_saves(*this)) report_damaged_saves(*this);
        return;
    }
    has_unreported_failure = false;
    next_write_warning = uptime() + write_warning_gap;
    user_event(tell_save_failed);
}

void _mgc::prepare_speech()
{
    if (!global().has_record_audio) {
        detect_microphone(); // A desktop asks no permission, but the learner may have plugged one in.
        return on_permission_answer(global().has_record_audio ? 1 : 0);
    }
    // With a microphone already present, a pending restart is carried out here, and clearing the
    // flag keeps it from happening twice.
    if (std::exchange(global().restart_required, false)) restart_game();
}

void _mgc::on_permission_answer(int value)
{
    // An answer of -1 asks again and leaves has_record_audio untouched; 1 grants, and other values
    // count as declined.
    if (value == -1) return user_event(ask_microphone_again);
    global().has_record_audio = value == 1;
    if (global().has_record_audio) return;
    after(1s, [this] { user_event(tell_microphone_declined); });
}

} // namespace wb
