#include "local_server/handlers/phone.hpp"

#include "local_server/guess_limit.hpp"
#include "local_server/handlers/device_groups.hpp"
#include "local_server/text_limits.hpp"

#include <fmt/core.h>

#include <iostream>
#include <random>

// Phone numbers and their one-time codes. No SMS leaves this server: it prints each code on its console, and tests
// read it from `sms_codes`.
namespace wb::local {
namespace {

constexpr const char* schema = R"(
    -- "tries" is no longer read: the wrong codes of a number are slowed down by its count, whatever code they aim at.
    CREATE TABLE IF NOT EXISTS sms_codes (
        phone TEXT PRIMARY KEY, temp_key TEXT, code TEXT, expires INTEGER, tries INTEGER DEFAULT 0);
    CREATE TABLE IF NOT EXISTS phone_keys (permanent_key TEXT PRIMARY KEY, phone TEXT);
    CREATE TABLE IF NOT EXISTS checked_codes (
        temp_key TEXT PRIMARY KEY, phone TEXT, code TEXT, permanent_key TEXT, expires INTEGER);
)";

constexpr int status_reply = 150;
constexpr int code_reply = 147;
constexpr int check_reply = 148;
constexpr int link_reply = 149;
constexpr std::int64_t code_lifetime = 10 * 60;

std::string random_hex(int bytes)
{
    std::random_device random;
    std::string hex;
    for (int i = 0; i < bytes; ++i) hex += fmt::format("{:02x}", random() & 0xFF);
    return hex;
}

Json refused(int rtype, std::string_view why)
{
    return {{"rtype", rtype}, {"done", 0}, {"errType", why}};
}

/// The number that the request names; "" for none, and for one longer than any number is.
std::string phone_of(const Call& call)
{
    std::string phone = call.text("phone");
    return phone.size() <= longest_phone_number ? phone : "";
}

bool has_account(Call& call, const std::string& phone)
{
    return !call.db.row("SELECT 1 FROM players WHERE phone = ?", {phone}).is_null();
}

Json phone_status(Call& call)
{
    const std::string phone = phone_of(call);
    if (phone.empty()) return refused(status_reply, "noPhone");
    if (has_account(call, phone)) return refused(status_reply, "PhoneNotAllowed ");
    return {{"rtype", status_reply}, {"done", 1}, {"message", "PhoneAllowed"}};
}

Json send_code(Call& call)
{
    const std::string phone = phone_of(call);
    if (phone.empty()) return refused(code_reply, "noPhone");
    if (!may_issue(call, codes_by_caller, call.caller)) return refused(code_reply, "noSMS");
    // A code that is still alive is sent again, under its key, rather than replaced: a classmate who asks for one
    // for her number does not take away the code she is typing, and a resend still finds it.
    const Json pending =
        call.db.row("SELECT temp_key, code FROM sms_codes WHERE phone = ? AND expires >= ?", {phone, call.now});
    std::string code;
    std::string temp_key;
    if (!pending.is_null()) {
        code = pending["code"].get<std::string>();
        temp_key = pending["temp_key"].get<std::string>();
    } else {
        if (!may_issue(call, codes_by_number, phone)) return refused(code_reply, "noSMS");
        std::random_device random;
        code = fmt::format("{:04}", random() % 10000);
        temp_key = random_hex(16);
        call.db.run("INSERT OR REPLACE INTO sms_codes (phone, temp_key, code, expires) VALUES (?, ?, ?, ?)",
                    {phone, temp_key, code, call.now + code_lifetime});
        count_issued(call, codes_by_number, phone);
    }
    count_issued(call, codes_by_caller, call.caller);
    std::cout << "local server: the one-time code for " << phone << " is " << code << std::endl;
    return {{"rtype", code_reply}, {"done", 1}, {"key", temp_key}};
}

Json check_code(Call& call)
{
    const std::string phone = phone_of(call);
    if (phone.empty()) return refused(check_reply, "noPhone");
    if (call.text("tkey").empty()) return refused(check_reply, "noKey");
    if (call.text("otp").empty()) return refused(check_reply, "noOTP");
    const Json sent = call.db.row("SELECT code, expires, tries FROM sms_codes WHERE phone = ? AND temp_key = ?",
                                  {phone, call.text("tkey")});
    if (sent.is_null() || sent["expires"] < call.now) return refused(check_reply, "dataNoFound");
    // Inside the wait, a code is answered as a wrong one is, and she types it again.
    if (!may_guess(call, phone_codes, phone)) return refused(check_reply, "noOTP");
    if (sent["code"] != call.text("otp")) {
        count_wrong_guess(call, phone_codes, phone);
        return refused(check_reply, "noOTP");
    }
    forget_wrong_guesses(call, phone_codes, phone);
    call.db.run("DELETE FROM sms_codes WHERE phone = ?", {phone});
    const std::string key = random_hex(16);
    call.db.run("INSERT INTO phone_keys VALUES (?, ?)", {key, phone});
    // A link may also prove the number with the code it was checked with, until the code would have run out.
    call.db.run("INSERT OR REPLACE INTO checked_codes VALUES (?, ?, ?, ?, ?)",
                {call.text("tkey"), phone, call.text("otp"), key, sent["expires"]});
    return {{"rtype", check_reply}, {"done", 1}, {"key", key}};
}

/// The permanent key that the checked code of the request ("tkey" and "otp") earned, once, within the code's lifetime;
/// "" when it proves nothing.
std::string key_of_checked_code(Call& call, const std::string& phone)
{
    const Json checked =
        call.db.row("SELECT permanent_key, expires FROM checked_codes WHERE temp_key = ? AND phone = ? AND code = ?",
                    {call.text("tkey"), phone, call.text("otp")});
    if (checked.is_null() || checked["expires"] < call.now) return "";
    call.db.run("DELETE FROM checked_codes WHERE temp_key = ?", {call.text("tkey")});
    return checked["permanent_key"].get<std::string>();
}

/// The permanent key that a checked code earned, from the key itself or from the temporary key and the code that
/// were checked; "" when neither proves the number.
std::string proof_of_number(Call& call, const std::string& phone)
{
    if (call.has("pkey")) return is_key_of_number(call.db, call.text("pkey"), phone) ? call.text("pkey") : "";
    return key_of_checked_code(call, phone);
}

/// "add" gives a number to the caller's own account; "change" without an id signs in to the number's account, and
/// with one gives the caller's account a new number. Every kind needs the key that this number's code earned, or the
/// checked code itself: that form has no type and always gives the number to the caller.
Json link_number(Call& call)
{
    const std::string phone = phone_of(call);
    const bool by_code = !call.has("pkey") && call.has("tkey");
    const std::string type = by_code ? "add" : call.text("type");
    if (phone.empty()) return refused(link_reply, "noPhone");
    if (call.text(by_code ? "tkey" : "pkey").empty()) return refused(link_reply, "noKEY");
    if (type != "add" && type != "change") return refused(link_reply, "noType");
    const std::string key = proof_of_number(call, phone);
    if (key.empty()) return refused(link_reply, "dataNoFound");

    if (type == "change" && !call.has("id")) {
        if (call.db.run("UPDATE players SET phone_key = ? WHERE phone = ?", {key, phone}) == 0)
            return refused(link_reply, "dataChangeNoExists");
        return {{"rtype", link_reply}, {"done", 1}, {"message", "changed"}};
    }
    if (call.user == 0 || call.integer("id") != call.user) return refused(link_reply, "noID");
    // A number signs its account in, so a tablet of her class, which signs her in by its device key, gives her none.
    if (opened_by_device_key(call)) return refused(link_reply, "noID");
    if (has_account(call, phone)) return refused(link_reply, "dataExists");
    call.db.run("UPDATE players SET phone = ?, phone_key = ?, is_guest = 0 WHERE id = ?", {phone, key, call.user});
    return {{"rtype", link_reply}, {"done", 1}, {"message", type == "add" ? "added" : "changed"}};
}

// The codes come before any login. The link checks the caller itself, since signing in to a number needs no token.
const Feature phone({
    .schema = schema,
    .endpoints = {{"getExistPhoneStatus.php", phone_status, Access::open},
                  {"generateSMSKey.php", send_code, Access::open},
                  {"authSMS.php", check_code, Access::open},
                  {"setSMSLink.php", link_number, Access::open}},
});

} // namespace

bool is_key_of_number(Database& db, const std::string& key, const std::string& phone)
{
    return !key.empty() && !phone.empty() &&
           !db.row("SELECT 1 FROM phone_keys WHERE permanent_key = ? AND phone = ?", {key, phone}).is_null();
}

bool spends_checked_code(Call& call, const std::string& phone)
{
    return !phone.empty() && !key_of_checked_code(call, phone).empty();
}

} // namespace wb::local
