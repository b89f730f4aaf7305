#pragma once

#include "server/replies/reply_value.hpp"

#include <cstdint>
#include <string>

namespace wb {

// A type that wants the values of a reply inherits its struct publicly and declares none of its fields again. A plain
// acknowledgement needs no struct: it only sets `bDone`. These are the parts that several replies have in common.

struct Reply;

/// A plain acknowledgement, as its "bDone" says: 1 done, 0 refused.
struct Acknowledgement {
    int bDone = 0;

    static Acknowledgement read(const Reply& reply);
};

/// One that says it as "done".
struct DoneAcknowledgement {
    int done = 0;

    static DoneAcknowledgement read(const Reply& reply);
};

/// "getTime.php": the server's time, which also confirms the connection.
struct ServerTimeAnswer {
    std::int64_t time = 0; ///< Unix seconds.

    static ServerTimeAnswer read(const Reply& reply);
};

/// Their handlers, for `decoded`: as `acknowledge` and `acknowledge_done` for a callback, and then the answer.
void acknowledged(Reply& reply, const Acknowledgement& answer);
void acknowledged_done(Reply& reply, const DoneAcknowledgement& answer);

/// One line of the weekly challenge's or the towns' leaderboard.
struct LeaderboardRow {
    std::int64_t id = 0;
    int rank = 0;
    double score = 0; ///< For the towns, the points.
    std::string chat_name;
    std::string user_name;
};

std::vector<LeaderboardRow> read_leaderboard(const ReplyValue& rows, std::string_view score_key);

} // namespace wb
