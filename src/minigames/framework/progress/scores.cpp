#include "minigames/framework/progress/scores.hpp"

#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/text.hpp"
#include "player/_player.hpp"
#include "server/http/receipt.hpp"
#include "server/http/requests.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

std::string entry_for(int mg, int score)
{
    return fmt::format("{}-{}-{}", mg, score, unix_time());
}

void store(UserId uid, const std::vector<std::string>& scores)
{
    scp_set_value_from_player_save_xml(uid, "mgs_score", scp_array_to_string(scores, ","));
}

/// By user id, because the learner may have logged out by the time a post has failed.
void keep_score(UserId uid, const std::string& entry)
{
    const int account = scp_get_account_index_by_uid(uid);
    if (account == no_account) return;
    std::vector<std::string> scores = kept_scores(uid);
    scores.push_back(entry);
    store(uid, scores);
    change_account(account, [](AccountRecord& record) { record.standing.played_offline = true; });
}

} // namespace

void post_mg_score(int mg, int score)
{
    if (!is_online()) return scp_save_mg_score(mg, score);
    const UserId uid = the<_player>().iUID;
    const std::string entry = entry_for(mg, std::max(score, 0));
    send_score(uid, entry, when_settled([=](bool confirmed) {
                   if (!confirmed && score > 0) keep_score(uid, entry);
               }));
}

void scp_save_mg_score(int mg, int score)
{
    if (score > 0) keep_score(the<_player>().iUID, entry_for(mg, score));
}

std::vector<std::string> kept_scores(UserId uid)
{
    std::vector<std::string> scores = split_pieces(scp_get_value_from_player_save_xml(uid, "mgs_score"), ",");
    std::erase_if(scores, [](const std::string& entry) { return split_pieces(entry, "-").size() != 3; });
    return scores;
}

void forget_score(UserId uid, const std::string& entry)
{
    std::vector<std::string> scores = kept_scores(uid);
    std::erase(scores, entry);
    store(uid, scores);
}

void send_score(UserId uid, const std::string& entry, const Callback& callback)
{
    const std::vector<std::string> parts = split_pieces(entry, "-");
    scp_http_request(
        callback, "setPlayerScore.php",
        {{"id", std::to_string(uid)}, {"mg_no", parts.at(0)}, {"score", parts.at(1)}, {"timestamp", parts.at(2)}});
}

} // namespace wb
