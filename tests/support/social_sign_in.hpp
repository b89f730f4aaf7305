#pragma once

#include "drive/driver.hpp"
#include "platform/social_sign_in.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

/// Stands in for the device's Facebook and Google. A test says beforehand who signs in (nobody: the learner says no),
/// and each token it hands out is signed with the key that the local server checks, as a real service's token would
/// be checked with the service. `options.equip = social.equip();` puts it on a device.
class SocialStandIn {
public:
    struct User {
        std::string id;
        std::string email;
    };

    explicit SocialStandIn(std::string key) : key(std::move(key)) {}

    std::optional<User> facebook_user;
    std::string facebook_name = "Mia";
    std::vector<User> facebook_friends; ///< Their ids and, as names, their e-mails.
    std::optional<User> google_user;
    std::string key; ///< Another key than the server's makes tokens that it must refuse.

    int facebook_logins = 0;
    int google_sign_ins = 0;

    std::function<void(Platform&)> equip();
};

} // namespace wb
