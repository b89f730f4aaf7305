#pragma once

#include "minigames/framework/window/p_gui_mg_parent.hpp"
#include "support/minigame.hpp"

#include <array>

namespace wb {

/// The least that a minigame can be. It takes the number of the game that was asked for, and its test ends it.
class SampleGame : public Kind<SampleGame, p_gui_mg_parent> {
public:
    enum Event { finish = 9, restart = 14 };

    using p_gui_mg_parent::end_game;
    using p_gui_mg_parent::give_up;

    std::vector<std::string> practised;

    SampleGame();

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_questions_ready() override { start_game(); }
};

/// While it lives, the sample game stands in for every game of the running game, so that these tests depend on none
/// of the games' windows.
class SampleGames {
public:
    SampleGames();
    SampleGames(const SampleGames&) = delete;
    SampleGames& operator=(const SampleGames&) = delete;
    ~SampleGames();
};

/// Five words out of six.
inline const MinigameResult good_play{
    .stars_won = 4, .iCorrect = 5, .iWrong = 1, .p_score = 200, .total_score = 80, .iRounds = 6};

} // namespace wb
