#pragma once

#include "runtime/values.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <string>

namespace wb {

/// One of a player's favourite games on her profile or card. A tap challenges her to a duel: in that game when it can
/// be played as one, else in a game of the learner's choice.
class favorite_game_social : public Kind<favorite_game_social, btn_parent> {
public:
    int mg_id = 0;
    UserId user_id = 0;
    int avatar_id = 0;
    std::string player_name; ///< The mayor.
    bool clickable = true;

protected:
    void on_dispatch() override;
};

} // namespace wb
