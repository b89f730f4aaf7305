#pragma once

#include "runtime/values.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <string>

namespace wb {

/// The button at the end of a leaderboard row that challenges the row's player to the board's game. It closes the
/// board and hands the player to its target, which opens the challenge.
class btn_challenge_leaderboard : public Kind<btn_challenge_leaderboard, btn_parent> {
public:
    UserId challengee_id = 0;
    std::string challengee_name;
    int challengee_av = 0;
    int mg_index = -1;

protected:
    void on_dispatch() override;
};

} // namespace wb
