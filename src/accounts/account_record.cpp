/*
 * Translates between the XML text of the account registry and typed records, for a single learner
 * or for the whole device. One list of keys per section serves both directions: a reader passed
 * through it fills the fields, and a writer passed through it turns them back into text. A change
 * is made on a copy, compared with the values read just before, and only the differing ones go
 * into the document, followed by at most one save. Keys numbered by game cannot be listed ahead,
 * so they are found by scanning the record's children.
 */
#include "accounts/account_record.hpp"

#include "accounts/registry.hpp"
#include "accounts/registry_document.hpp"
#include "core/numbers.hpp"
#include "data/xml/xml.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <optional>
#include <vector>

namespace wb {
namespace {

// The device's own keys and the records are siblings below this element, so "root.accounts.count"
// stands next to "root.accounts.R1".
constexpr std::string_view shared_part = "root.accounts";

// Each of these shows `field` the keys of one section, with the field that holds it. Reading and writing share them.

void identity_keys(AccountIdentity& who, const auto& field)
{
    field("email", who.email);
    field("pass", who.pass);
    field("fbid", who.fbid);
    field("gaid", who.gaid);
    field("phone_number", who.phone_number);
    field("permanent_key", who.permanent_key);
    field("account_type", who.account_type);
    field("friend_code", who.friend_code);
    field("user_id", who.user_id);
}

void profile_keys(AccountProfile& profile, const auto& field)
{
    field("city", profile.city);
    field("chat", profile.chat);
    field("avatar", profile.avatar);
    field("avatar_link", profile.avatar_link);
    field("fb_friend", profile.fb_friend);
    field("level", profile.level);
    field("c_lang", profile.c_lang);
    field("english_placement", profile.english_placement);
}

void standing_keys(AccountStanding& standing, const auto& field)
{
    field("is_local", standing.is_local);
    field("is_online", standing.is_online);
    field("is_gpLogin", standing.is_gpLogin);
    field("isGuest", standing.isGuest);
    field("is_verified", standing.is_verified);
    field("played_offline", standing.played_offline);
    field("need_upload_data", standing.need_upload_data);
    field("has_unconfirmed_values", standing.has_unconfirmed_values);
    field("save_was_lost", standing.save_was_lost);
}

void login_keys(AccountLogins& logins, const auto& field)
{
    field("login_reward", logins.login_reward);
    field("login_streak", logins.login_streak);
    field("LastResetTime", logins.LastResetTime);
    field("LastLoginReward", logins.LastLoginReward);
    field("Last_save", logins.Last_save);
    field("LastLoginTime", logins.LastLoginTime);
    field("LastLoginTime_2", logins.LastLoginTime_2);
}

void prompt_keys(AccountPrompts& prompts, const auto& field)
{
    field("bPlayTutorial", prompts.bPlayTutorial);
    field("bPlayEval", prompts.bPlayEval);
    field("iPrologueResume", prompts.iPrologueResume);
    field("bGiveStartingFunds", prompts.bGiveStartingFunds);
    field("b_ask_import", prompts.b_ask_import);
    field("b_nag_open", prompts.b_nag_open);
    field("b_visit_hide", prompts.b_visit_hide);
    field("b_mg_silent", prompts.b_mg_silent);
    field("b_social_open", prompts.b_social_open);
    field("skip_register_popup", prompts.skip_register_popup);
    field("guestOpenedProfile", prompts.guestOpenedProfile);
    field("hasOpenedMGselect", prompts.hasOpenedMGselect);
    field("mg_updated_version", prompts.mg_updated_version);
}

// A dot in a key goes one element deeper: "audio.music" in record 2 is
// "root.accounts.R2.audio.music".
void settings_keys(AccountSettings& settings, const auto& field)
{
    field("audio.music", settings.music);
    field("audio.sfx", settings.sfx);
    field("audio.read", settings.read);
    field("virtual_controls", settings.virtual_controls);
    field("easy_mode", settings.easy_mode);
    field("stt_previous_answers", settings.stt_previous_answers);
}

void parental_keys(ParentalLock& lock, const auto& field)
{
    field("parental_lock.locked", lock.locked);
    field("parental_lock.gender", lock.gender);
    field("parental_lock.child_birth_date", lock.child_birth_date);
    field("parental_lock.chat_enabled", lock.chat_enabled);
    field("parental_lock.fb_enabled", lock.fb_enabled);
}

void rating_keys(AccountRating& rating, const auto& field)
{
    field("b_should_rate", rating.b_should_rate);
    field("b_rate_us", rating.b_rate_us);
    field("rate_us_later", rating.rate_us_later);
    field("RateTimerStart", rating.RateTimerStart);
}

// The parameter is not const because the reader assigns through it. The sections must be shown in
// the same order at each call and without conditions on the values, since write_changes pairs old
// and new values by position alone.
void record_keys(AccountRecord& record, const auto& field)
{
    identity_keys(record.identity, field);
    profile_keys(record.profile, field);
    standing_keys(record.standing, field);
    login_keys(record.logins, field);
    prompt_keys(record.prompts, field);
    settings_keys(record.settings, field);
    parental_keys(record.parental_lock, field);
    rating_keys(record.rating, field);
}

/// A request that wipes what every child learned is made by its stored "1" alone: a garbled value such as "2" or
/// "1,2,3", which a tolerant number would read as set, is none.
struct ExactRequest {
    bool& on;
};

void device_keys(DeviceAccounts& device, const auto& field)
{
    // The wrapper holds a reference, so reading into it sets device.reset_qr itself. It ends with
    // this function, so a callback must not keep the reference it is given.
    ExactRequest reset_qr{device.reset_qr};
    field("count", device.count);
    field("last", device.last);
    field("should_auto_login", device.should_auto_login);
    field("account_to_auto_login", device.account_to_auto_login);
    field("should_use_push_notification", device.should_use_push_notification);
    field("account_to_use_push_notification", device.account_to_use_push_notification);
    field("always_need_password", device.always_need_password);
    field("need_auto_upload", device.need_auto_upload);
    field("package_extracted", device.package_extracted);
    field("show_user_notice", device.show_user_notice);
    field("reset_qr", reset_qr);
    field("device_group_name", device.device_group_name);
    field("device_group_member", device.device_group_member);
    field("tts_en", device.tts_en);
    field("lang", device.lang);
    field("parental_control_pin", device.parental_control_pin);
    field("parental_control_security_question", device.parental_control_security_question);
    field("parental_control_salt", device.parental_control_salt);
    field("parental_pin_failures", device.parental_pin_failures);
    field("parental_pin_blocked_until", device.parental_pin_blocked_until);
    field("parental_answer_failures", device.parental_answer_failures);
    field("parental_answer_blocked_until", device.parental_answer_blocked_until);
}

// Values are read as the numbers and flags of the registry always were, and stored in the forms it always had.

void read_value(std::string_view text, std::string& field)
{
    field = text;
}

// Any number above one half is true: "1" and "2" set the flag, "0" and "0.5" do not.
void read_value(std::string_view text, bool& field)
{
    field = zero_or_value(text) > 0.5;
}

void read_value(std::string_view text, ExactRequest& field)
{
    field.on = text == "1";
}

void read_value(std::string_view text, int& field)
{
    field = zero_or_int(text);
}

void read_value(std::string_view text, std::int64_t& field)
{
    field = zero_or_int64(text);
}

void read_value(std::string_view text, double& field)
{
    field = zero_or_value(text);
}

// KeyReader calls this only for a key that is there, so an absent key leaves the optional empty,
// while a present one gives it a value whatever its text. The overloads for plain types have to
// stand above this template: the call inside would not find an overload for bool or int that is
// declared later.
template <class T>
void read_value(std::string_view text, std::optional<T>& field)
{
    read_value(text, field.emplace());
}

/// All the decimals, never an exponent.
std::string number_text(double value)
{
    // The longest results are near 330 characters, for the tiniest fractions; the largest double
    // has 309 digits. The buffer therefore holds any finite value, and the result of to_chars
    // needs no check. The text is the shortest that reads back as the same double: 7 gives "7",
    // 45000.5 gives "45000.5".
    std::array<char, 400> digits{};
    const auto end = std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed).ptr;
    return {digits.begin(), end};
}

std::optional<std::string> stored_form(const std::string& field)
{
    return field;
}

std::optional<std::string> stored_form(bool field)
{
    return field ? "1" : "0";
}

std::optional<std::string> stored_form(const ExactRequest& field)
{
    return stored_form(field.on);
}

// Each int fits a double exactly, so the detour through number_text loses nothing.
std::optional<std::string> stored_form(int field)
{
    return number_text(field);
}

// This does not go through double, which is exact only up to 2^53; a larger user id could come out
// changed.
std::optional<std::string> stored_form(std::int64_t field)
{
    return std::to_string(field);
}

std::optional<std::string> stored_form(double field)
{
    return number_text(field);
}

// An empty optional has no stored form, and write_changes skips it. Clearing an optional that had
// a value therefore leaves the key in the file as it was.
template <class T>
std::optional<std::string> stored_form(const std::optional<T>& field)
{
    return field ? stored_form(*field) : std::nullopt;
}

std::string path_in(std::string_view part, std::string_view key)
{
    return fmt::format("{}.{}", part, key);
}

/// Fills each field whose key is there.
struct KeyReader {
    Xml registry;
    std::string part;

    // A field whose key is missing is not touched and keeps the default from its struct, such as
    // level 1 or chat_enabled true. A key that is there but empty does replace the default.
    template <class T>
    void operator()(std::string_view key, T& field) const
    {
        const std::string path = path_in(part, key);
        if (xml_has(registry, path)) read_value(scp_xml_get_node_data(registry, path), field);
    }
};

/// The stored forms, in the order the keys are shown.
struct StoredForms {
    // A reference, so that the const call operator can still append to the caller's list.
    std::vector<std::optional<std::string>>& forms;

    void operator()(std::string_view, const auto& field) const { forms.push_back(stored_form(field)); }
};

/// Writes each value whose stored form is not the one it had. True when any was.
template <class Record, class Keys>
bool write_changes(const Xml& registry, std::string_view part, Record before, Record after, const Keys& keys)
{
    // Both records come by value because the key lists take them as non-const. The old side is the
    // typed value put back into text, not the raw text of the file: a flag stored as "2" reads as
    // true, has the form "1", and is left alone until the flag itself changes. In the same way a
    // missing key is not written while its field keeps the default.
    std::vector<std::optional<std::string>> old_forms;
    keys(before, StoredForms{old_forms});
    std::size_t position = 0;
    bool changed = false;
    keys(after, [&](std::string_view key, const auto& field) {
        const std::optional<std::string> form = stored_form(field);
        // For a level that goes from 3 to 4 the forms are "3" and "4", so the key is written;
        // equal forms leave the document alone.
        if (form && form != old_forms[position]) {
            xmlSetData(registry, path_in(part, key), *form);
            changed = true;
        }
        // This counts skipped and unchanged values too; otherwise each later field would be
        // compared with the old form of another one.
        ++position;
    });
    // Only the document in memory has changed so far. The caller uses the result to decide on a
    // save.
    return changed;
}

/// Keys that hold one value for each game, such as "mg4_update_answered": one of its families.
struct GameKeys {
    // A key is this text, then the game's number, then the closing text, which may be empty. The
    // member pointer names the map that holds the family's values.
    std::string_view before;
    std::string_view after;
    std::map<int, bool> AccountPrompts::*values;
};

constexpr GameKeys game_key_families[] = {{"hasPlayedMG", "", &AccountPrompts::played},
                                          {"mg", "_update_answered", &AccountPrompts::update_answered}};

// Gives the game's number, or nothing when the key is not of this family. For
// "mg4_update_answered" the fixed parts take 2 + 16 = 18 of 19 characters, which leaves "4".
std::optional<int> game_of(const GameKeys& family, std::string_view key)
{
    const std::size_t ends = family.before.size() + family.after.size();
    // The length test comes first: it demands at least one character between the two parts and
    // keeps the subtraction below from wrapping around. It turns away a bare "hasPlayedMG".
    if (key.size() <= ends || !key.starts_with(family.before) || !key.ends_with(family.after)) return std::nullopt;
    const std::string_view digits = key.substr(family.before.size(), key.size() - ends);
    int game = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), game);
    // The number has to fill the whole gap: "hasPlayedMG4x" stops at the "x" and is refused, as is
    // a number too large for an int.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return game;
}

std::string key_of(const GameKeys& family, int game)
{
    return fmt::format("{}{}{}", family.before, game, family.after);
}

// Only games with a key in the file get an entry in the maps. That matters to has_played and
// has_answered_update, which treat a missing entry in opposite ways.
void read_game_keys(const Xml& registry, const std::string& part, AccountPrompts& prompts)
{
    for (const std::string& key : xml_children(registry, part))
        for (const GameKeys& family : game_key_families)
            if (const std::optional<int> game = game_of(family, key))
                read_value(scp_xml_get_node_data(registry, path_in(part, key)), (prompts.*family.values)[*game]);
}

// Works on the maps directly, because a game may have been added since the record was read and
// write_changes needs the same fields on both sides. An entry taken out of the map does not remove
// its key from the file.
bool write_game_keys(const Xml& registry, std::string_view part, const AccountPrompts& before,
                     const AccountPrompts& after)
{
    bool changed = false;
    for (const GameKeys& family : game_key_families) {
        const std::map<int, bool>& old_values = before.*family.values;
        for (const auto& [game, value] : after.*family.values) {
            const auto old = old_values.find(game);
            // A new entry is written even when it is false. For update_answered this "0" says
            // something that a missing key does not.
            if (old != old_values.end() && old->second == value) continue;
            xmlSetData(registry, path_in(part, key_of(family, game)), *stored_form(value));
            changed = true;
        }
    }
    return changed;
}

} // namespace

// A game without an entry counts as not played.
bool AccountPrompts::has_played(int game) const
{
    const auto answer = played.find(game);
    return answer != played.end() && answer->second;
}

// A game without an entry counts as answered, so only a stored false leaves something open.
bool AccountPrompts::has_answered_update(int game) const
{
    const auto answer = update_answered.find(game);
    return answer == update_answered.end() || answer->second;
}

AccountRecord account_record(int index)
{
    AccountRecord record;
    const Xml registry = registry_document();
    const std::string part = record_path(index);
    // Index 0 passes, so the template can be read like any other record.
    if (index < 0 || !xml_has(registry, part)) return record;
    record_keys(record, KeyReader{registry, part});
    read_game_keys(registry, part, record.prompts);
    return record;
}

// The callback works on a copy, and none of its edits reach the document before it returns. A
// missing record gives true without calling it, since there is nothing that could fail to be
// saved.
bool change_account(int index, const std::function<void(AccountRecord&)>& change)
{
    const Xml registry = registry_document();
    const std::string part = record_path(index);
    if (index < 0 || !xml_has(registry, part)) return true;
    const AccountRecord before = account_record(index);
    AccountRecord after = before;
    change(after);
    // record_keys is a template and cannot be passed as a value itself; the lambda wraps it.
    const auto keys = [](AccountRecord& record, const auto& field) { record_keys(record, field); };
    const bool changed = write_changes(registry, part, before, after, keys);
    // The game keys must stay on the left of the "or": with `changed` first, a changed plain field
    // would keep them from being written.
    if (write_game_keys(registry, part, before.prompts, after.prompts) || changed) return save_registry();
    return true;
}

std::string record_path(int index)
{
    return fmt::format("{}.R{}", shared_part, index);
}

// Walks the children that are there rather than device_keys, so shared elements unknown to
// DeviceAccounts come along too. A name that starts with a capital R is taken for a record and
// skipped, which rules out such names for device keys. "count" and "last" depend on which records
// the target gets, so the caller sets them.
void scp_copy_shared_config_account_data(const Xml& source, const Xml& target)
{
    for (const std::string& key : xml_children(source, shared_part))
        if (!key.starts_with('R') && key != "count" && key != "last")
            xml_copy_element(source, path_in(shared_part, key), target, path_in(shared_part, key));
}

// Takes the records together with the shared keys, unlike the function above.
void copy_whole_registry(const Xml& source, const Xml& target)
{
    xml_copy_element(source, shared_part, target, shared_part);
}

// Reads the one value directly, without building a whole record.
UserId account_uid(int index)
{
    return xml_int64(registry_document(), path_in(record_path(index), "user_id"));
}

AccountRecord current_account()
{
    return account_record(current_account_index());
}

bool change_current_account(const std::function<void(AccountRecord&)>& change)
{
    return change_account(current_account_index(), change);
}

DeviceAccounts device_accounts()
{
    DeviceAccounts device;
    const Xml registry = registry_document();
    if (registry) device_keys(device, KeyReader{registry, std::string(shared_part)});
    return device;
}

// Without a registry the callback is not run and the result is false, whereas change_account gives
// true for a missing record.
bool change_device_accounts(const std::function<void(DeviceAccounts&)>& change)
{
    const Xml registry = registry_document();
    if (!registry) return false;
    const DeviceAccounts before = device_accounts();
    DeviceAccounts after = before;
    change(after);
    const auto keys = [](DeviceAccounts& device, const auto& field) { device_keys(device, field); };
    // With no differences this is true without a save; otherwise it is the result of the save.
    return !write_changes(registry, shared_part, before, after, keys) || save_registry();
}

} // namespace wb
