#pragma once

#include "local_server/feature.hpp"

#include <optional>

namespace wb::local {

/// The setting that holds the key which the sign-in services sign their tokens with. A real service is asked to vouch
/// for its token; for this server a test hands the same key to the stand-in that plays the service. Without a key no
/// token is good.
inline constexpr const char* service_token_key = "service_token_key";

struct ServiceIdentity {
    std::string id;
    std::string email;
};

/// A token that the service ("facebook" or "google") issues for the user.
std::string sign_service_token(std::string_view key, std::string_view service, const ServiceIdentity& user);

/// Whom the token names, when the service signed it; never just an id that came with the request.
std::optional<ServiceIdentity> verified_identity(const Call& call, std::string_view service);

} // namespace wb::local
