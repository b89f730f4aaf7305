#pragma once

#include "runtime/json.hpp"
#include "runtime/values.hpp"

// Makes a member of a device group a whole account of this device from what the server holds of her: her record, save,
// achievements, minigame figures, placement and learning records. It writes files only and sends nothing.
namespace wb {

/// The reply of "getDownloadUserData.php". The caller imports only a uid that has no record here yet.
void scp_import_device_group_account(const Json& download, UserId uid);

void scp_write_account_game_data(const Json& game_data, UserId uid);
void scp_write_account_minigame_data(const Json& minigames, UserId uid);
void scp_write_account_eval_data(const Json& evaluations, UserId uid);
void scp_write_account_QR_data(const Json& records, UserId uid);

} // namespace wb
