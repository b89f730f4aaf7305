#pragma once

#include <string>

namespace wb {

/// What the social sign-in services have said in this run: `state<SignInServices>()`.
struct SignInServices {
    bool fb_isAuth = false;  ///< Facebook has authorised this run.
    bool gp_isLogin = false; ///< The current account signs in with Google.
    std::string fb_uid;      ///< The Facebook user's id; "" when none.
    std::string fb_name;     ///< Her profile's name; asked for only while it is "".
};

} // namespace wb
