/*
 * Opens the confirm dialogs that the game controller asks for through its events. A table at the
 * end pairs each event with the function that answers it, and the functions pass text keys, which
 * scpGetUserConfirm translates.
 */
#include "core/_mgc.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

/// Asks the learner whether to restart the game.
void scp_restart_game(_mgc&)
{
    // No owner is given, so the answer always runs. It captures nothing and addresses the
    // controller by type.
    scpGetUserConfirm({.title = "restart_required_title", .body = "restart_required_tts", .on_yes = [] {
                           perform_event<_mgc>(_mgc::set_up_speech);
                       }});
}

void ask_microphone_again(_mgc& game)
{
    // The answer holds a reference to the game, so the game is also the owner: once it has gone,
    // run_answer skips the call.
    scpGetUserConfirm({.owner = &game,
                       .title = "perms",
                       .body = "perm_text",
                       .on_yes = [&game] { game.user_event(_mgc::set_up_speech); },
                       .isAcknowledge = true});
}

void tell_microphone_declined(_mgc&)
{
    // Without on_yes the button has nothing to run and only closes the dialog.
    scpGetUserConfirm({.title = "warning", .body = "tts_decline", .isAcknowledge = true});
}

void tell_save_failed(_mgc&)
{
    scpGetUserConfirm({.title = "error", .body = "save_failed", .isAcknowledge = true});
}

void tell_save_unreadable(_mgc&)
{
    scpGetUserConfirm({.title = "error", .body = "save_unreadable", .isAcknowledge = true});
}

void tell_save_damaged(_mgc&)
{
    scpGetUserConfirm({.title = "error", .body = "save_damaged", .isAcknowledge = true});
}

// The functions above are reached only through these pairs, so a new one needs an entry here.
const GameControllerAnswers game_controller_dialogs{{_mgc::ask_restart, scp_restart_game},
                                                    {_mgc::ask_microphone_again, ask_microphone_again},
                                                    {_mgc::tell_microphone_declined, tell_microphone_declined},
                                                    {_mgc::tell_save_failed, tell_save_failed},
                                                    {_mgc::tell_save_unreadable, tell_save_unreadable},
                                                    {_mgc::tell_save_damaged, tell_save_damaged}};

} // namespace
} // namespace wb
