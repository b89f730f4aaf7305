/*
 * Plays Facebook and Google for a device from what a SocialStandIn holds. A login or sign-in is
 * settled at once from the user set there, counted in that shared object, and its outcome kept
 * until the game asks for it. Both services refer to the SocialStandIn that equipped the platform,
 * so it must outlive them.
 */
#include "support/social_sign_in.hpp"

#include "local_server/handlers/service_tokens.hpp"
#include "platform/platform.hpp"

#include <nlohmann/json.hpp>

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
        // A copy, so a change to facebook_user counts only from the next login, while the name and
        // friends are read at each graph request.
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

    void graph_request(const std::string& path, const std::string& /*method*/,
                       const std::map<std::string, std::string>& /*parameters*/) override
    {
        // Nothing is stored without a user or for a path other than these two; graph_answer gives
        // nullopt for a path never stored.
        if (!signed_in) return;
        if (path == "me") answers[path] = {{"id", signed_in->id}, {"name", social.facebook_name}};
        if (path == "me/friends") answers[path] = {{"response_text", friend_list()}};
    }

    std::optional<GraphAnswer> graph_answer(const std::string& path) override
    {
        const auto answer = answers.find(path);
        if (answer == answers.end()) return std::nullopt;
        return answer->second;
    }

private:
    /// In the wrapping that the real service puts around the list.
    std::string friend_list() const
    {
        // An explicit array, because a default value would be dumped as null when there are no
        // friends; this way the text holds "data":[].
        nlohmann::json list = nlohmann::json::array();
        for (const SocialStandIn::User& friend_ : social.facebook_friends)
            list.push_back({{"id", friend_.id}, {"name", friend_.email}});
        return "{Response: {\"data\":" + list.dump() + ",\"paging\":null}";
    }

    SocialStandIn& social;
    std::optional<SocialStandIn::User> signed_in;
    std::string status;
    std::map<std::string, GraphAnswer> answers;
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

    // Hands an outcome out once: the exchange empties the answer, and later polls give nullopt
    // until another sign-in starts.
    std::optional<Answer> poll() override { return std::exchange(answer, std::nullopt); }

private:
    SocialStandIn& social;
    std::optional<Answer> answer;
};

} // namespace

std::function<void(Platform&)> SocialStandIn::equip()
{
    // Each platform gets its own pair of services, with separate sign-ins, while the counters add
    // up over them all.
    return [this](Platform& platform) {
        platform.social = {std::make_shared<StandInFacebook>(*this), std::make_shared<StandInGoogle>(*this)};
    };
}

} // namespace wb
