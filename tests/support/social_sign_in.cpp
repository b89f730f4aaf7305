#include "support/social_sign_in.hpp"

#include "local_server/handlers/service_tokens.hpp"
#include "platform/platform.hpp"

namespace wb {
namespace {

std::string token_for(const SocialStandIn& social, std::string_view service, const SocialStandIn::User& user)
{
    return local::sign_service_token(social.key, service, {user.id, user.email});
}

class StandInFacebook : public FacebookService {
public:
    explicit StandInFacebook(SocialStandIn& social) : social(social) {}

    bool available() const override { return true; }

    void start_login(const std::vector<std::string>& /*permissions*/) override
    {
        ++social.facebook_logins;
        signed_in = social.facebook_user;
        status = signed_in ? "AUTHORISED" : "DENIED";
    }

    std::string login_status() const override { return status; }
    std::string user_id() const override { return signed_in ? signed_in->id : ""; }
    std::string token() const override { return signed_in ? token_for(social, "facebook", *signed_in) : ""; }

    void log_out() override
    {
        signed_in.reset();
        status.clear();
    }

private:
    SocialStandIn& social;
    std::optional<SocialStandIn::User> signed_in;
    std::string status;
};

class StandInGoogle : public GoogleService {
public:
    explicit StandInGoogle(SocialStandIn& social) : social(social) {}

    bool available() const override { return true; }

    void start_sign_in() override
    {
        ++social.google_sign_ins;
        const auto& user = social.google_user;
        answer = user ? Answer{"success", user->id, user->email, token_for(social, "google", *user)}
                      : Answer{.status = "cancelled"};
    }

    std::optional<Answer> poll() override { return std::exchange(answer, std::nullopt); }

private:
    SocialStandIn& social;
    std::optional<Answer> answer;
};

} // namespace

std::function<void(Platform&)> SocialStandIn::equip()
{
    return [this](Platform& platform) {
        platform.social = {std::make_shared<StandInFacebook>(*this), std::make_shared<StandInGoogle>(*this)};
    };
}

} // namespace wb
