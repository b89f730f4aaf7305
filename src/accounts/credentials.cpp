/*
 * Makes and shapes what identifies an account: password digests, generated secrets, ids from the
 * clock, guest addresses and phone numbers. The functions keep no state; only the id generator
 * consults the registry, to avoid ids in use.
 */
#include "accounts/credentials.hpp"

#include "accounts/registry.hpp"
#include "core/options.hpp"
#include "core/unguessable.hpp"
#include "data/config.hpp"
#include "data/packages/archive.hpp"
#include "platform/device.hpp"
#include "runtime/services.hpp"
#include "runtime/time.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr double days_from_1899_to_1970 = 25569;
constexpr int shortest_password = 6;
constexpr double seconds_per_day = 86400;

/// Keeps eleven decimals of the day count. That gives 16 digits, far above any id of the server's.
constexpr double uid_scale = 1e11;

} // namespace

std::string scp_hash_password(std::string_view password)
{
    const std::optional<std::string>& salt = options().digest_salt;
    // A salt in the options goes before the configured one; digests made with different salts do
    // not match.
    return md5_hex(std::string(password) + (salt ? *salt : config_text("root.R1.digest_salt")));
}

std::string new_account_secret()
{
    return unguessable_hex();
}

UserId scp_generate_UID()
{
    const double local_seconds = device().unix_seconds() + device().utc_offset_seconds();
    // Local time as days since 1899, scaled to a whole number: local second 0 of 1970 gives
    // 2556900000000000. One step is about 0.86 microseconds, and the loop below counts on past ids
    // already taken.
    UserId uid = to_int64((days_from_1899_to_1970 + local_seconds / seconds_per_day) * uid_scale);
    while (scp_get_account_index_by_uid(uid) != no_account) ++uid;
    return uid;
}

std::string generate_guest_email()
{
    return fmt::format("{}-guest-{}-{}@{}", unix_time(), scp_generate_UID(), new_account_secret().substr(0, 12),
                       config_text("root.R1.guest_email_domain"));
}

std::string international_phone_number(std::string_view number)
{
    const std::string compact = replace_all(number, " ", "");
    return contains_text(compact, "+") ? compact : "+" + compact;
}

bool password_long_enough(std::string_view password)
{
    return char_count(password) >= shortest_password;
}

} // namespace wb
