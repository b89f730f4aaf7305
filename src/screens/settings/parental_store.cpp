/*
 * Checks and saves the device's parental PIN and recovery answer, and the lock settings of the
 * account on display. PIN and answer run through the same steps, told apart by a table of member
 * pointers. Changes go to the account records first, and the player is then read again from them,
 * because the settings screen takes its values from the player.
 */
#include "screens/settings/parental_store.hpp"

#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/registry.hpp"
#include "player/_player.hpp"
#include "runtime/time.hpp"
#include "screens/settings/parental_rules.hpp"

namespace wb {
namespace {

// Gives the old digest the signature that secret_matches() expects of its function pointer.
std::string legacy_digest(std::string_view typed)
{
    return scp_hash_password(typed);
}

/// The salt of the device, made when it has none yet.
std::string device_salt(DeviceAccounts& device)
{
    // An existing salt must stay as it is, because the digests made with it would match nothing
    // under another.
    if (device.parental_control_salt.empty()) device.parental_control_salt = new_parental_salt();
    return device.parental_control_salt;
}

/// Every secret that is still held in an old form gets the stretched one.
void upgrade_secrets(DeviceAccounts& device, std::string_view typed_pin = {}, std::string_view typed_answer = {})
{
    const auto upgrade = [&device](std::string& stored, std::string_view typed) {
        // The form is read once, before the text changes, so both tests below speak of the secret
        // as it was. Missing and salted secrets are left alone.
        const StoredSecret form = stored_secret_form(stored);
        // Clear text needs nobody to type it, as the stored value is itself what has to be
        // stretched.
        if (form == StoredSecret::clear) stored = parental_digest(stored, device_salt(device));
        // An old digest can only be replaced by one who typed what it holds.
        if (form == StoredSecret::legacy && !typed.empty()) stored = parental_digest(typed, device_salt(device));
    };
    upgrade(device.parental_control_pin, typed_pin);
    upgrade(device.parental_control_security_question, typed_answer);
}

void read_again()
{
    _player& player = the<_player>();
    player.read_xml_account_data(player.i_acc_displayed);
}

// Names the three fields of one secret, so that a change to the rules of trying holds for both.
// Only what a right try does beyond its own count depends on is_pin.
struct SecretKeys {
    std::string DeviceAccounts::*stored;
    int DeviceAccounts::*failures;
    std::int64_t DeviceAccounts::*blocked_until;
    bool is_pin;
};

constexpr SecretKeys pin_keys{&DeviceAccounts::parental_control_pin, &DeviceAccounts::parental_pin_failures,
                              &DeviceAccounts::parental_pin_blocked_until, true};
constexpr SecretKeys answer_keys{&DeviceAccounts::parental_control_security_question,
                                 &DeviceAccounts::parental_answer_failures,
                                 &DeviceAccounts::parental_answer_blocked_until, false};

Backoff backoff_of(const DeviceAccounts& device, const SecretKeys& keys)
{
    return {.failures = device.*keys.failures, .blocked_until = device.*keys.blocked_until};
}

// Runs one try from the wait to the saved count. The wait comes first: while it lasts, even the
// right PIN is turned away, and the try is neither compared nor counted.
SecretAttempt try_secret(std::string_view typed, const SecretKeys& keys)
{
    const std::int64_t now = unix_time();
    const DeviceAccounts device = device_accounts();
    Backoff backoff = backoff_of(device, keys);
    if (const std::int64_t wait = backoff.wait_at(now); wait > 0)
        return {.outcome = SecretAttempt::waiting, .wait = wait};
    const bool right = secret_matches(device.*keys.stored, typed, device.parental_control_salt, legacy_digest);
    if (right)
        backoff = {};
    else
        backoff.count_failure(now);
    // A count that cannot be written now is kept in memory and written with the next save that works.
    change_device_accounts([&](DeviceAccounts& changed) {
        // Written after a right try too, as the zeros are what ends the row of failures.
        changed.*keys.failures = backoff.failures;
        changed.*keys.blocked_until = backoff.blocked_until;
        if (!right) return;
        // Only the PIN was typed, so an answer held as an old digest stays as it is, while one in
        // clear text is stretched along with the PIN.
        if (keys.is_pin) return upgrade_secrets(changed, typed);
        // The parent has shown who she is: the PIN is heard again at once.
        upgrade_secrets(changed, {}, typed);
        changed.parental_pin_failures = 0;
        changed.parental_pin_blocked_until = 0;
    });
    read_again();
    if (!right) {
        // After a third failure tries_left() already speaks of the next round and gives 3. The
        // caller gets 0 instead, which says that a wait has begun; after the second failure it
        // gets 1.
        const bool round_over = backoff.failures % Backoff::tries_per_round == 0;
        return {.outcome = SecretAttempt::wrong, .tries_left = round_over ? 0 : backoff.tries_left()};
    }
    return {.outcome = SecretAttempt::right};
}

} // namespace

bool has_parental_pin()
{
    return !device_accounts().parental_control_pin.empty();
}

SecretAttempt try_parental_pin(std::string_view typed)
{
    return try_secret(typed, pin_keys);
}

SecretAttempt try_recovery_answer(std::string_view typed)
{
    return try_secret(typed, answer_keys);
}

int parental_pin_tries_left()
{
    // Right after a full round this gives 3, not 0, so parental_pin_wait() has to be asked as
    // well.
    return backoff_of(device_accounts(), pin_keys).tries_left();
}

std::int64_t parental_pin_wait()
{
    return backoff_of(device_accounts(), pin_keys).wait_at(unix_time());
}

std::int64_t recovery_answer_wait()
{
    return backoff_of(device_accounts(), answer_keys).wait_at(unix_time());
}

// Replaces both secrets under one salt and clears both counts, so an old wait does not hold up the
// new PIN.
bool store_parental_pin(std::string_view pin, std::string_view answer)
{
    const bool saved = change_device_accounts([&](DeviceAccounts& device) {
        const std::string salt = device_salt(device);
        device.parental_control_pin = parental_digest(pin, salt);
        device.parental_control_security_question = parental_digest(answer, salt);
        device.parental_pin_failures = device.parental_answer_failures = 0;
        device.parental_pin_blocked_until = device.parental_answer_blocked_until = 0;
    });
    read_again();
    // Both must hold: the change was accepted, and the registry has reached the disk.
    return saved && is_registry_saved();
}

bool store_parental_lock(const ParentalSettings& settings)
{
    const int shown = the<_player>().i_acc_displayed;
    bool saved = change_account(shown, [&settings](AccountRecord& record) {
        ParentalLock& lock = record.parental_lock;
        lock.locked = settings.locked;
        lock.gender = settings.gender;
        lock.child_birth_date = settings.child_birthday;
        lock.chat_enabled = settings.chat_enabled;
        lock.fb_enabled = settings.fb_enabled;
    });
    // The call stands to the left of &&, so the secrets are upgraded even when the account's
    // change has failed. The other way round, a failure would skip it.
    saved = change_device_accounts([](DeviceAccounts& device) { upgrade_secrets(device); }) && saved;
    read_again();
    // A parent is told whether the lock holds, so this waits for the disk.
    return saved && is_registry_saved();
}

// Reads the player and not the records, so it gives new values only after read_again(), which each
// save here calls.
ParentalSettings stored_parental_settings()
{
    const _player& player = the<_player>();
    return {.gender = player.s_gender,
            .child_birthday = player.s_child_birthday,
            .chat_enabled = player.b_chat_enabled,
            .fb_enabled = player.b_fb_enabled,
            .locked = player.b_parental_lock};
}

} // namespace wb
