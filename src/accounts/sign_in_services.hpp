#pragma once

namespace wb {

/// What the social sign-in services have said in this run: `state<SignInServices>()`.
struct SignInServices {
    bool fb_isAuth = false;  ///< Facebook has authorised this run.
    bool gp_isLogin = false; ///< The current account signs in with Google.
};

} // namespace wb
