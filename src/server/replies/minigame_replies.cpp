#include "core/numbers.hpp"
#include "core/text.hpp"
#include "player/_player.hpp"
#include "player/minigame_file.hpp"
#include "runtime/services.hpp"
#include "server/http/dispatch.hpp"
#include "server/replies/learning_replies.hpp"

#include <fmt/core.h>

namespace wb {

MinigameDataAnswer MinigameDataAnswer::read(const Reply& reply)
{
    return {.game = reply["iGame"].whole_number().value_or(-1),
            .type = reply["iType"].integer(),
            .data = url_decode(reply["dOut"].text())};
}

PlayerRanksAnswer PlayerRanksAnswer::read(const Reply& reply)
{
    return {reply["grade_list"].text()};
}

HighScoresAnswer HighScoresAnswer::read(const Reply& reply)
{
    return {reply["lUsers"].text_or_undefined()};
}

RanksDetailAnswer RanksDetailAnswer::read(const Reply& reply)
{
    return {.cuser_map = reply["lCurrentUser"].text(), .luser_map = reply["lUsers"].text()};
}

VideosAnswer VideosAnswer::read(const Reply& reply)
{
    VideosAnswer answer{.done = reply["bdone"].flag()};
    if (!answer.done) return answer;
    for (const ReplyValue& video : reply["data"]["videos"].items())
        answer.videos_list.push_back({video["link"].text(), video["title"].text(), video["duration"].text()});
    return answer;
}

namespace {

enum DataType { progress_list = 0, play_records = 1, games_played = 2 };

constexpr const char* default_unlock_progress = "0-3,4-0,9-0,6-0,5-0,8-0,7-0,1-0,2-0,3-0,10-0,11-0,12-0";

using Entry = std::vector<std::string>;

/// The entries of "a-b-c,d-e-f" that have enough parts.
std::vector<Entry> entries_of(std::string_view text, std::size_t least_parts)
{
    std::vector<Entry> entries;
    for (const std::string& piece : split_pieces(text, ","))
        if (Entry entry = split_pieces(piece, "-"); entry.size() >= least_parts) entries.push_back(std::move(entry));
    return entries;
}

bool all_of_game(const std::vector<Entry>& entries, std::int64_t game)
{
    return std::ranges::all_of(entries, [&](const Entry& entry) { return zero_or_int64(entry[0]) == game; });
}

/// The longer list has more progress in it.
void merge_progress_list(const MinigameFile& file, const std::string& server_list)
{
    const std::optional<std::string> local_list = file.progress_list();
    const bool keep_local = local_list && !contains_text(*local_list, "error") &&
                            (server_list.empty() || server_list.size() < local_list->size());
    if (!keep_local) file.set_progress_list(server_list);
}

/// An entry is the game, the difficulty, the seconds played and the start time. False when one is of another game.
bool merge_play_records(PlayFigures& to, std::int64_t game, const std::string& text)
{
    const std::vector<Entry> entries = entries_of(text, 4);
    if (!all_of_game(entries, game)) return false;

    std::vector<std::string> sessions;
    double total = 0;
    for (const Entry& entry : entries) {
        if (zero_or_int(entry[1]) != to.diff_level) continue;
        sessions.push_back(entry[2] + '-' + entry[3]);
        total += zero_or_value(entry[2]);
    }
    to.time_total_for_this_diff = std::max(to.time_total_for_this_diff, total);
    to.total_time_mg_played = std::max(to.total_time_mg_played, total);
    if (!sessions.empty()) to.last_10_sessions = std::move(sessions);
    return true;
}

/// An entry is the game, the difficulty and the count. False when some are missing or one is of another game.
bool merge_games_played(PlayFigures& to, const MinigameFile& file, std::int64_t game, const std::string& text)
{
    const std::vector<Entry> entries = entries_of(text, 3);
    if (std::ssize(split_pieces(text, ",")) < MinigameFile::difficulties || !all_of_game(entries, game)) return false;

    for (const Entry& entry : entries) {
        const int difficulty = zero_or_int(entry[1]);
        const int count = zero_or_int(entry[2]);
        if (count <= file.difficulty(difficulty).times_played) continue;
        file.set_times_played(difficulty, count);
        if (difficulty == to.diff_level) to.times_played = count;
    }
    return true;
}

/// What the server holds of one minigame.
void http_rtype_31(Reply& reply, const MinigameDataAnswer& answer)
{
    const std::int64_t game = answer.game;
    if (game < 0 || !exists<_player>()) return reply.drop();

    if (answer.type == progress_list) {
        const MinigameFile file = MinigameFile::open_or_start(static_cast<int>(game), the<_player>().iUID);
        merge_progress_list(file, answer.data);
        file.save();
    }
    reply.deliver();
}

/// The counters that unlock minigames, which only their continuation takes.
void http_rtype_47(Reply& reply, const UnlockCountersAnswer& /*answer*/)
{
    reply.deliver();
}

/// The player's rank in each minigame, which only its continuations take.
void http_rtype_39(Reply& reply, const PlayerRanksAnswer& /*answer*/)
{
    reply.deliver();
}

/// The part of a leaderboard round the player, which only its continuations take.
void http_rtype_40(Reply& reply, const RanksDetailAnswer& /*answer*/)
{
    reply.deliver();
}

/// The high scores, which only their continuations take.
void http_rtype_41(Reply& reply, const HighScoresAnswer& /*answer*/)
{
    reply.deliver();
}

/// The learning videos, which only their continuations take. A callback hears only a list.
void http_rtype_53(Reply& reply, const VideosAnswer& answer)
{
    reply.deliver_if(answer.done);
}

const ReplyHandlers registered{
    {31, decoded<http_rtype_31>, ReplyHandler::a_caller},
    {39, decoded<http_rtype_39>, ReplyHandler::no_target},
    {40, decoded<http_rtype_40>, ReplyHandler::no_target},
    {41, decoded<http_rtype_41>, ReplyHandler::no_target},
    {47, decoded<http_rtype_47>, ReplyHandler::no_target},
    {53, decoded<http_rtype_53>, ReplyHandler::no_target},
    {125, acknowledge},                                    // set_player_mg_data.php
    {139, decoded<acknowledged>, ReplyHandler::no_target}, // setPlayerScore.php
};

} // namespace

bool raise_to_server(PlayFigures& figures, std::int64_t game, const MinigameDataAnswer& answer)
{
    if (answer.game < 0 || answer.game != game || !exists<_player>()) return false;
    const MinigameFile file = MinigameFile::open_or_start(static_cast<int>(game), the<_player>().iUID);
    PlayFigures raised = figures;
    bool whole = false;
    if (answer.type == play_records) whole = merge_play_records(raised, game, answer.data);
    if (answer.type == games_played) whole = merge_games_played(raised, file, game, answer.data);
    if (!whole) return false;
    file.save();
    figures = std::move(raised);
    return true;
}

UnlockCountersAnswer UnlockCountersAnswer::read(const Reply& reply)
{
    const std::string sent = reply["data"].text();
    UnlockCountersAnswer answer{.held = !sent.empty()};
    for (const Entry& entry : entries_of(answer.held ? sent : default_unlock_progress, 2))
        answer.plays[zero_or_int(entry[0])] = zero_or_int(entry[1]);
    return answer;
}

} // namespace wb
