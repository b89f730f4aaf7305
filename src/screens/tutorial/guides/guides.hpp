#pragma once

#include "runtime/ref.hpp"
#include "screens/tutorial/fwd.hpp"

#include <functional>
#include <optional>
#include <string>

namespace wb {

/// Fills a guide's dialog record and runs its `play` event.
using DialogScript = std::function<void(p_girl&)>;

/// Slides the guide in, or interrupts it where it stands, and runs the script on it. The callback runs when the dialog
/// has closed by itself.
void dialog_zavu_play(DialogScript script, std::optional<Callback> callback = {}, std::optional<int> pose = {});
void dialog_dove_play(DialogScript script, std::optional<Callback> callback = {});
void dialog_zar_play(DialogScript script, std::optional<Callback> callback = {});

/// Zavu or Dove, with equal chance.
void dialog_zavu_or_dove_play(DialogScript script);

/// Moves whoever is speaking to the next line. False when the line was the last already.
bool tutorial_progression_helper();

/// The guides' button that a learner who wants to go on taps, once the line is written out: any but the tip, and the
/// tip only when it is the one. None while a guide still writes, or with no button to tap.
Ref<> guide_button_to_go_on();

// Commands for a dialog's line.

/// Tells the guide's callback that the dialog has come this far; the close then tells nobody.
void scp_chat_command_advance(p_girl& guide);

/// Makes the topic game's play button.
void scp_chat_command_spawn_play(p_girl& guide);

/// Puts in the names of the town and the mayor for "&&CITY_NAME&&" and "&&CHAT_NAME&&".
std::string dialogChatConstants(std::string_view text);

// The dialogs of the login screens.
void dialog_login_welcome(p_girl& guide);
void dialog_login_new(p_girl& guide);
void dialog_login_link(p_girl& guide);
void dialog_login_names(p_girl& guide);
void dialog_import_existing(p_girl& guide);

} // namespace wb
