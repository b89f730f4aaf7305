/*
 * Builds and checks tokens of the form service~id~email~digest, the digest being an HMAC-SHA256
 * over the text before the last separator, so a change of form must be made in both functions.
 */
#include "local_server/handlers/service_tokens.hpp"

#include "data/packages/archive.hpp"
#include "runtime/services.hpp"

#include <fmt/core.h>

namespace wb::local {
namespace {

constexpr char separator = '~';

std::string signed_part(std::string_view service, const ServiceIdentity& user)
{
    return fmt::format("{}{}{}{}{}", service, separator, url_encode(user.id), separator, url_encode(user.email));
}

} // namespace

std::string sign_service_token(std::string_view key, std::string_view service, const ServiceIdentity& user)
{
    const std::string part = signed_part(service, user);
    return part + separator + hmac_sha256_hex(key, part);
}

std::optional<ServiceIdentity> verified_identity(const Call& call, std::string_view service)
{
    const std::string key = call.setting(service_token_key);
    const std::string token = call.text("token");
    // The digest is hexadecimal and holds no separator, so the last one in the token marks where
    // it begins.
    const auto cut = token.rfind(separator);
    if (key.empty() || cut == std::string::npos) return std::nullopt;
    const std::string part = token.substr(0, cut);
    if (hmac_sha256_hex(key, part) != token.substr(cut + 1)) return std::nullopt;

    const auto first = part.find(separator);
    // If there is no first separator, first + 1 wraps round to 0 and this search fails as well, so
    // one test covers both.
    const auto second = part.find(separator, first + 1);
    // The services share one key, so the signature alone does not tell them apart; the name must
    // match too.
    if (second == std::string::npos || part.substr(0, first) != service) return std::nullopt;
    ServiceIdentity user{url_decode(part.substr(first + 1, second - first - 1)), url_decode(part.substr(second + 1))};
    if (user.id.empty()) return std::nullopt;
    return user;
}

} // namespace wb::local
