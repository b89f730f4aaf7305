#pragma once

#include <cstdint>

namespace wb {

/// Whether the server has barred the learner from chat, kept for one login: `feature_state<ChatBan>()` of `_player`.
struct ChatBan {
    bool b_chat_ban = false;
    bool b_chat_ban_logged = false;  ///< The ban was known when the learner last logged in.
    std::int64_t i_chatban_ends = 0; ///< Seconds since 1970.
};

} // namespace wb
