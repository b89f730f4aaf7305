#pragma once

#include "runtime/values.hpp"

#include <string>
#include <string_view>
#include <vector>

// The device's accounts, kept in accounts.xml. Records are numbered from 1 without gaps and record 0 is the template of
// new ones. An index shifts when an earlier record is deleted, so keep the user id instead. Every write saves the file.
namespace wb {

inline constexpr int no_account = -1;

/// Values of `AccountIdentity::account_type`.
namespace account_kind {
inline constexpr std::string_view guest = "guest";
inline constexpr std::string_view email = "Email";
inline constexpr std::string_view facebook = "Facebook";
inline constexpr std::string_view google = "Google";
inline constexpr std::string_view phone = "phone number";
} // namespace account_kind

int scp_get_number_of_accounts();
int scp_get_account_index_by_uid(UserId uid);

// What a record holds is read and changed through accounts/account_record.hpp.
UserId account_uid(int index);

/// The signed-in player's record, or no_account.
int current_account_index();

/// While one lives, writes to the registry wait and are saved together when it ends: all of them or none.
class RegistryBatch {
public:
    RegistryBatch();
    RegistryBatch(const RegistryBatch&) = delete;
    RegistryBatch& operator=(const RegistryBatch&) = delete;
    ~RegistryBatch();
};

/// Waits for the disk. Whether it holds accounts.xml as the game last wrote it.
bool is_registry_saved();

void scp_set_last_account(int index);

/// Adds a copy of the template after the last record and returns its index.
int add_account_record();

/// Restores the template's `bPlayTutorial`, so that new accounts get the tutorial.
void updateDefaultAccountData();

// Look-ups. The first match wins; without one an index is no_account and a user id is 0.
int scp_get_guest_account_id();
int scp_get_number_guest_account(bool offline_only = false);
UserId scp_get_account_UID_by_facebook_id(std::string_view facebook_id);
UserId scp_get_account_UID_by_google_id(std::string_view google_id);
UserId scp_get_account_UID_by_email_and_password(std::string_view email, std::string_view digest);

/// The record's Facebook id as a number; 0 for user id 0, -1 when no record has the user id.
double scp_account_is_facebook(UserId uid);
bool scp_check_if_account_exists_and_has_local_data(UserId uid);

/// The records whose data waits for an upload.
std::vector<int> scp_get_all_played_offline_account_index();

/// Whether a stored Facebook id, Google id or phone number names somebody; "" and "0" do not.
bool is_service_id(std::string_view text);

/// The record's `account_type`, or what its other keys say when it has none yet.
std::string account_type_of(int index);

// Automatic login and push notifications each belong to at most one account.
void scp_set_autologin(bool on, UserId uid);
bool scp_is_autologin_set();
void scp_save_auto_login(UserId uid);
void scp_stop_auto_login();
void scp_save_use_PN(UserId uid);
bool scp_get_current_use_PN();
/// Whether pushes are on and that account is the one of the device that takes them.
bool scp_holds_push_choice(UserId uid);

} // namespace wb
