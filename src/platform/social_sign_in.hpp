#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wb {

/// The device's Facebook: a login that the game follows by reading its status, and the signed-in user.
class FacebookService {
public:
    virtual ~FacebookService() = default;

    /// False on a device without it; then a login only ever reads "FAILED".
    virtual bool available() const = 0;

    virtual void start_login(const std::vector<std::string>& permissions) = 0;

    /// "AUTHORISED", "FAILED", "DENIED", or anything else while it is undecided.
    virtual std::string login_status() const = 0;

    virtual std::string user_id() const = 0;

    /// What the game's server checks with the service to know that the user is who the id says.
    virtual std::string token() const = 0;

    virtual void log_out() = 0;

    /// The values of one answer of the service's graph: the profile's "name", or the friend list's "response_text".
    using GraphAnswer = std::map<std::string, std::string>;

    /// Asks the graph for a path ("me", "me/friends") on behalf of the signed-in user; the answer comes later.
    virtual void graph_request(const std::string& path, const std::string& method,
                               const std::map<std::string, std::string>& parameters) = 0;

    /// The answer to the last request for the path, once it has come.
    virtual std::optional<GraphAnswer> graph_answer(const std::string& path) = 0;
};

/// The device's Google account: one sign-in at a time, whose answer the game collects.
class GoogleService {
public:
    struct Answer {
        std::string status; ///< "success", or why not.
        std::string id;
        std::string email;
        std::string token; ///< For the game's server, as with Facebook.
    };

    virtual ~GoogleService() = default;

    virtual bool available() const = 0;
    virtual void start_sign_in() = 0;

    /// The answer to the last sign-in, once.
    virtual std::optional<Answer> poll() = 0;
};

struct SocialSignIn {
    std::shared_ptr<FacebookService> facebook;
    std::shared_ptr<GoogleService> google;
};

/// A desktop has neither: both answer "not available" and never pretend to sign anybody in.
SocialSignIn make_desktop_social_sign_in();

} // namespace wb
