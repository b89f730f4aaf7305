#pragma once

#include "runtime/values.hpp"

#include <string>
#include <string_view>

namespace wb {

/// One of an account's files: `account_file("player_save", 7)` is "player_save_7.xml".
std::string account_file(std::string_view stem, UserId uid);

/// Writes a document under a new name. On failure the old file stays.
bool scp_rename_xml_file(const std::string& old_name, const std::string& new_name, bool delete_old);

/// Gives the record its server user id. Its files and the device-wide keys that name it follow. When the files
/// cannot be copied, nothing changes and the result is false.
bool change_account_uid(int index, UserId new_uid);

/// The same for every record with this address.
void scp_update_user_id_by_email(std::string_view email, UserId new_uid);

/// Whether the server holds the only real save of this account.
bool has_lost_its_save(int index);

// One value below "root.player." in the save of any account.
std::string scp_get_value_from_player_save_xml(UserId uid, std::string_view key, std::string_view fallback = "");
void scp_set_value_from_player_save_xml(UserId uid, std::string_view key, std::string_view value);

} // namespace wb
