/*
 * Stands in for both sign-in services on a desktop, where every login ends at once without a user.
 * The Facebook side keeps no state; the Google side remembers only that it was asked, so that poll
 * can answer.
 */
#include "platform/social_sign_in.hpp"

#include <utility>

namespace wb {
namespace {

class NoFacebook : public FacebookService {
public:
    bool available() const override { return false; }
    void start_login(const std::vector<std::string>& /*permissions*/) override {}
    // A settled status rather than an undecided one, so a caller following the login does not wait
    // forever.
    std::string login_status() const override { return "FAILED"; }
    std::string user_id() const override { return ""; }
    std::string token() const override { return ""; }
    void log_out() override {}
    void graph_request(const std::string& /*path*/, const std::string& /*method*/,
                       const std::map<std::string, std::string>& /*parameters*/) override
    {
    }
    std::optional<GraphAnswer> graph_answer(const std::string& /*path*/) override { return std::nullopt; }
};

class NoGoogle : public GoogleService {
public:
    bool available() const override { return false; }
    void start_sign_in() override { asked = true; }

    std::optional<Answer> poll() override
    {
        // Reading the flag also clears it: two starts before a poll still give one answer.
        if (!std::exchange(asked, false)) return std::nullopt;
        return Answer{.status = "not available"};
    }

private:
    bool asked = false;
};

} // namespace

SocialSignIn make_desktop_social_sign_in()
{
    return {std::make_shared<NoFacebook>(), std::make_shared<NoGoogle>()};
}

} // namespace wb
