/*
 * Sends minigame scores to the server and keeps those that did not arrive in the account's stored
 * save. A score made offline is kept at once, and one made online is kept if its post is not
 * confirmed. The account upload sends each kept score again and forgets it on confirmation.
 * Keeping and forgetting both read the whole list, change it and write it back.
 */
#include "minigames/framework/progress/scores.hpp"

#include "accounts/account_record.hpp"
#include "accounts/bulk_upload.hpp"
#include "accounts/registry.hpp"
#include "core/text.hpp"
#include "player/_player.hpp"
#include "server/http/receipt.hpp"
#include "server/http/requests.hpp"

#include <fmt/format.h>

namespace wb {

namespace {

StoredScore entry_for(int mg, int score)
{
    // Stamped when the score is made, so a kept score is later sent with its original time.
    return {.game = mg, .score = score, .time = unix_time()};
}

void store(UserId uid, const std::vector<StoredScore>& scores)
{
    change_stored_save(uid, [&](const Xml& save) { set_stored_scores(save, scores); });
}

/// By user id, because the learner may have logged out by the time a post has failed.
void keep_score(UserId uid, const StoredScore& entry)
{
    const int account = scp_get_account_index_by_uid(uid);
    // A user who is not in the account registry has no place for the score, which is then dropped.
    if (account == no_account) return;
    std::vector<StoredScore> scores = kept_scores(uid);
    scores.push_back(entry);
    store(uid, scores);
    change_account(account, [](AccountRecord& record) { record.standing.played_offline = true; });
}

} // namespace

void post_mg_score(int mg, int score)
{
    if (!is_online()) return scp_save_mg_score(mg, score);
    const UserId uid = the<_player>().iUID;
    // A negative score is posted as 0, yet only one above 0 is kept after a failure. The entry is
    // made before the post, so the kept copy has the same time as the sent one.
    const StoredScore entry = entry_for(mg, std::max(score, 0));
    send_score(uid, entry, when_settled([=](bool confirmed) {
                   if (!confirmed && score > 0) keep_score(uid, entry);
               }));
}

void scp_save_mg_score(int mg, int score)
{
    if (score > 0) keep_score(the<_player>().iUID, entry_for(mg, score));
}

std::vector<StoredScore> kept_scores(UserId uid)
{
    return stored_scores(stored_save(uid));
}

void forget_score(UserId uid, const StoredScore& entry)
{
    std::vector<StoredScore> scores = kept_scores(uid);
    // Takes out every entry equal to this one. Other scores stay, including those added while the
    // post was under way.
    std::erase(scores, entry);
    store(uid, scores);
}

void send_score(UserId uid, const StoredScore& entry, const ReplyTo& reply_to)
{
    scp_http_request(reply_to, "setPlayerScore.php",
                     {{"id", std::to_string(uid)},
                      {"mg_no", std::to_string(entry.game)},
                      {"score", std::to_string(entry.score)},
                      {"timestamp", std::to_string(entry.time)}});
}

namespace {

void upload_kept_scores(UserId uid, const ReceiptSource& receipt)
{
    // The loop runs over its own copy of the list, so forgetting a score meanwhile cannot disturb
    // it. The receipt source is called without a test and must not be empty.
    for (const StoredScore& entry : kept_scores(uid))
        send_score(uid, entry, receipt([uid, entry] { forget_score(uid, entry); }));
}

const AccountUploads score_upload{{AccountUploadPart::scores, upload_kept_scores}};

} // namespace

} // namespace wb
