#pragma once

#include "runtime/values.hpp"
#include "server/http/continuation.hpp"

#include <string>

namespace wb {

class ReplyValue;
class Xml;

// The save keeps where the learner stands in each minigame (player/save_sections.hpp); a game that was never played
// has no record.

/// The body of "setMGsQRProgress.php" with the signed-in learner's complete records of these minigames; "" without any.
std::string progress_upload(int first_minigame, int last_game);

/// Sends the records of all minigames. False when there is nothing to send.
bool scp_upload_all_qr_progression_data(const ReplyTo& reply_to);

/// Puts the server's records, by "mg_" and the minigame's number, into the player's open save.
void scp_write_progress_data_from_server_to_xml(const ReplyValue& records);

/// Sets the records that the save has back to the start.
void reset_progress(const Xml& save);

} // namespace wb
