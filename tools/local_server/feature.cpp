/*
 * Collects the features that register themselves at start, and gives handlers their help with
 * tokens, settings and language. Constructing a Feature files its parts in one shared list, which
 * all() hands out and in_language searches for translations. A request's language comes from the
 * request itself, then from the sender's stored choice, then falls to "en".
 */
#include "local_server/feature.hpp"

#include <fmt/core.h>

#include <random>

namespace wb::local {
namespace {

/// Filled before main starts and only read afterwards.
std::vector<Feature::Parts>& registry()
{
    // Made on first use, because features in different source files are constructed in no fixed
    // order and the first of them needs the list to exist.
    static std::vector<Feature::Parts> features;
    return features;
}

/// A game-data message names it in its JSON, a plain request as a field.
/// A language is named by a short code, "es" or "zh-Hans": a longer text names none.
constexpr std::size_t longest_language = 16;

std::string named_language(const Call& call)
{
    std::string named = call.text("lang");
    if (call.message.is_object()) {
        const auto in_message = call.message.find("lang");
        if (in_message != call.message.end() && in_message->is_string()) named = in_message->get<std::string>();
    }
    // The size is in bytes. A longer name counts as none given, so language() goes on to the
    // stored choice.
    return named.size() <= longest_language ? named : "";
}

} // namespace

Feature::Feature(Parts parts)
{
    registry().push_back(std::move(parts));
}

const std::vector<Feature::Parts>& Feature::all()
{
    return registry();
}

std::int64_t Call::payload_id() const
{
    // The key is looked for first because operator[] on a const JSON object requires it to exist.
    return message.contains("payload_id") ? integer_in(message["payload_id"]) : 0;
}

Json Call::payload() const
{
    const auto object = message.find("payload_object");
    return object != message.end() && object->is_object() ? *object : Json::object();
}

std::string Call::issue_token(UserId owner)
{
    std::random_device random;
    // Four 32-bit numbers, each padded to eight hex digits, make 32 characters every time.
    const std::string token = fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
    // Runs before the insert below, or the new token would be superseded at once. The pruning
    // keeps ten old rows, so a user has at most eleven afterwards.
    db.run("UPDATE tokens SET superseded = 1 WHERE user_id = ?", {owner});
    // A replaced token is kept a while, so that its device hears it was replaced; a learner has a few devices.
    db.run("DELETE FROM tokens WHERE user_id = ?1 AND rowid NOT IN (SELECT rowid FROM tokens WHERE user_id = ?1 "
           "ORDER BY rowid DESC LIMIT 10)",
           {owner});
    db.run("INSERT INTO tokens (token, user_id) VALUES (?, ?)", {token, owner});
    return token;
}

UserId token_owner(Database& db, const std::string& token)
{
    const Json owner = db.row("SELECT user_id FROM tokens WHERE token = ? AND superseded = 0", {token});
    return owner.is_null() ? 0 : owner["user_id"].get<UserId>();
}

void Call::revoke_tokens(UserId owner)
{
    // Deletes the rows where issue_token only marks them, so nothing is left to show that a token
    // was replaced.
    db.run("DELETE FROM tokens WHERE user_id = ?", {owner});
}

std::string Call::setting(const std::string& key, const std::string& fallback) const
{
    return db.value("SELECT value FROM settings WHERE key = ?", {key}, fallback).get<std::string>();
}

std::string Call::language() const
{
    if (std::string named = named_language(*this); !named.empty()) return named;
    if (user == 0) return "en";
    return db.value("SELECT lang FROM languages WHERE user_id = ?", {user}, "en").get<std::string>();
}

std::string Call::in_language(const std::string& english) const
{
    const std::string code = language();
    if (code == "en") return english;
    for (const Feature::Parts& feature : Feature::all()) {
        for (const Wording& wording : feature.wordings) {
            // The whole text must match, so a sentence with a value already filled in finds no
            // translation.
            if (wording.english != english) continue;
            const auto translated = wording.by_language.find(code);
            if (translated != wording.by_language.end()) return translated->second;
        }
    }
    return english;
}

void remember_language(Call& call)
{
    // Asks for the named language only: language() would write its own fallback back as if the
    // caller had chosen it.
    const std::string named = named_language(call);
    if (call.user == 0 || named.empty()) return;
    call.db.run("INSERT OR REPLACE INTO languages (user_id, lang) VALUES (?, ?)", {call.user, named});
}

Json acknowledgement(int rtype, bool done)
{
    return {{"rtype", rtype}, {"bDone", done ? 1 : 0}};
}

Json server_error(const std::string& reason)
{
    return {{"rtype", 999}, {"value", reason}};
}

Json download(const std::string& bytes)
{
    // Kept as binary, since a JSON string with bytes that are not UTF-8 makes dump() throw.
    return Json::binary({bytes.begin(), bytes.end()});
}

} // namespace wb::local
