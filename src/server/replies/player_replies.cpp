#include "server/replies/player_replies.hpp"

#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "player/evaluation_history.hpp"
#include "player/player_answers.hpp"
#include "player/player_cache.hpp"
#include "server/http/dispatch.hpp"
#include "server/http/requests.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Seconds avatar_refresh_delay = 0.1s;

/// A key that a reply lacks must not wipe out what the learner has earned.
void take_if_sent(double& field, const ReplyValue& value)
{
    if (value.present()) field = value.number();
}

void take_if_sent(int& field, const ReplyValue& value)
{
    if (value.present()) field = value.integer();
}

template <class T>
std::optional<T> if_sent(const ReplyValue& value)
{
    if (!value.present()) return std::nullopt;
    T field{};
    take_if_sent(field, value);
    return field;
}

/// A player's values.
void http_rtype_12(Reply& reply, const PlayerDataAnswer& answer)
{
    reply.fill<_player>([&](_player& to) { answer.copy_to(to); });
    reply.deliver();
}

/// The same in an older form.
void http_rtype_7(Reply& reply)
{
    reply.fill<_player>([&](_player& to) {
        take_if_sent(to.iXp, reply["iXp"]);
        take_if_sent(to.iCash, reply["iCash"]);
        take_if_sent(to.iSpecial1, reply["iSpecial1"]);
        take_if_sent(to.iSpecial2, reply["iSpecial2"]);
    });
    reply.deliver();
}

/// The public data of one player or of several, which goes into the cache for every caller.
void http_rtype_27(Reply& reply, const PlayerCacheAnswer& answer)
{
    if (!reply["result"].present()) scp_pack_player_cache_data(reply.resultMap);
    for (const auto& [id, player] : reply["result"].members()) scp_pack_player_cache_data(player);
    reply.fill<PlayerCacheReply>([&](auto& to) { to.id_pulled = answer.id_pulled; });
    reply.deliver();
}

void refresh_own_profile(const ReplyTo& reply_to)
{
    const _player* const player = first<_player>().get();
    if (player && player->iUID > 0)
        scp_http_request(reply_to, "getPlayerCacheData.php", {{"id", std::to_string(player->iUID)}});
}

/// The town or the mayor was renamed. A callback runs once more when the cache has the new name; a continuation hears
/// the acknowledgement only, and the cache takes the new name all the same.
void take_new_name(Reply& reply, const Acknowledgement& /*answer*/)
{
    const Callback callback = reply.callback;
    acknowledge(reply);
    refresh_own_profile(callback);
}

/// The avatar was changed. The player hears when the cache has the new one.
void http_rtype_123(Reply& reply, const Acknowledgement& answer)
{
    const int avatar = reply["iIndex"].integer();
    reply.take_done();
    if (answer.bDone == 1 && exists<_player>()) {
        _player& player = the<_player>();
        player.i_curent_acc_avatar = avatar;
        player.after(avatar_refresh_delay,
                     [&player] { refresh_own_profile(heard_by_player<PlayerCacheAnswer>(player)); });
    }
    reply.deliver();
}

/// The placement history was stored. The callback runs with its `bDone` as it was.
void http_rtype_129(Reply& reply, const Acknowledgement& /*answer*/)
{
    reply.deliver();
}

void note_save_is_online()
{
    if (_player* const player = first<_player>().get()) player->LastOnlineSave = player->LastSave;
}

/// The time of the newest save was stored.
void http_rtype_130(Reply& reply, const Acknowledgement& answer)
{
    if (answer.bDone == 1) note_save_is_online();
    reply.deliver();
}

void http_rtype_145(Reply& reply)
{
    reply.deliver();
    note_save_is_online();
}

/// The placement history.
void http_rtype_35(Reply& reply)
{
    const std::string history = reply["dOut"].text();
    reply.fill<EvaluationReply, _player>([&](auto& to) { to.dEval = history; });
    if (!history.empty() && history != "[]" && exists<_player>())
        the<_player>().b_current_play_eval = scp_get_last_eval_score();
    reply.deliver();
}

const ReplyHandlers registered{
    {7, http_rtype_7},
    {12, decoded<http_rtype_12>, ReplyHandler::no_target},
    {27, decoded<http_rtype_27>, ReplyHandler::no_target},
    {35, http_rtype_35},
    {108, decoded<take_new_name>, ReplyHandler::no_target},  // setPlayerUserName.php
    {109, decoded<take_new_name>, ReplyHandler::no_target},  // setPlayerChatName.php
    {110, decoded<acknowledged>, ReplyHandler::no_target},   // setPlayerXP.php
    {111, acknowledge},                                      // setPlayerCash.php
    {112, acknowledge},                                      // setPlayerSpecial.php
    {113, decoded<acknowledged>, ReplyHandler::no_target},   // The town's uploads.
    {114, decoded<acknowledged>, ReplyHandler::no_target},   // setMGComplete.php
    {123, decoded<http_rtype_123>, ReplyHandler::a_caller},  // setPlayerAvatarIndex.php
    {129, decoded<http_rtype_129>, ReplyHandler::no_target}, // set_player_eval_data.php
    {130, decoded<http_rtype_130>, ReplyHandler::a_caller},  // setPlayerTimestamp.php
    {141, acknowledge_silently},                             // The name hint.
    {145, http_rtype_145},
};

} // namespace

PlayerCacheAnswer PlayerCacheAnswer::read(const Reply& reply)
{
    return {reply["iUID"].integer64()};
}

PlayerDataAnswer PlayerDataAnswer::read(const Reply& reply)
{
    const double max_boosts = exists<_meta>() ? std::max(0, the<_meta>().max_special2) : 0;
    return {.iXp = if_sent<double>(reply["iXP"]),
            .iLevel = if_sent<int>(reply["iLevel"]),
            .iCash = if_sent<double>(reply["iCash"]),
            .iSpecial1 = if_sent<double>(reply["iSpecial"]),
            .iTotalLike = if_sent<int>(reply["iLikes"]),
            .iSpecial2 = std::clamp(reply["iSpecial2"].number(), 0.0, max_boosts),
            .iNameHint = reply["bNameHint"].flag(),
            .bIsOnline = reply["bSocketOnline"].flag()};
}

} // namespace wb
