#pragma once

#include "minigames/framework/progress/scores.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "platform/clip.hpp"
#include "platform/speech/synthesiser.hpp"
#include "player/_player.hpp"
#include "support/minigame.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <fmt/format.h>

#include <fstream>

namespace wb {

/// The level of a word as the learner's module file has it; -1 for none.
inline int saved_level(int module, int mg, int question_id)
{
    const StoredLearning stored = ModuleFile(module, the<_player>().iUID).read(mg);
    for (const WordRecord& record : parse_word_records(stored.words_data + "," + stored.shared_words_data))
        if (record.id == question_id) return record.level;
    return -1;
}

/// A learner who sees every game, offline. At its end each test must have left the town as it found it.
class WordGameTest : public MinigameTest {
protected:
    WordGameTest() : MinigameTest(3) {}

    void TearDown() override
    {
        if (HasFailure()) return;
        close_selection(drive);
        EXPECT_EQ(town.leftovers(), "");
    }

    /// Its words are put at level 2, from where a right answer (3), a wrong one (1) and none can be told apart.
    template <class Game>
    Game& open(int mg)
    {
        Game& game = *open_minigame(drive, mg).as<Game>();
        for (WordRecords* records : {&game.arr_qr_data, &game.arr_qr_shared_data})
            for (WordRecord& record : *records) record.level = 2;
        return game;
    }

    void play_again()
    {
        const Ref<p_gui_mg_parent> old_game = first<p_gui_mg_parent>();
        drive.tap(the<gui_mg_result>().b_again);
        drive.until([&] { return !old_game; }, "the end of the first game");
        reach_minigame(drive);
    }

    void leave_by_escape()
    {
        drive.key(Key::back);
        const auto dialog = drive.until<p_gui_user_confirm>(1s);
        drive.wait(1.4s);
        drive.tap(dialog->btn_yes);
        drive.until<gui_mg_icon>();
        drive.wait(0.5s);
    }

    /// Asks to leave and stays: the clock stands still behind the question and runs on after it.
    void expect_clock_to_wait_for_the_leave_question(const int& clock)
    {
        drive.key(Key::back);
        const auto dialog = drive.until<p_gui_user_confirm>(1s);
        const int shown = clock;
        drive.wait(4s);
        EXPECT_EQ(clock, shown);
        drive.tap(dialog->btn_no);
        drive.gone<p_gui_user_confirm>();
        drive.wait(2.5s);
        EXPECT_LT(clock, shown);
    }

    /// The scores that wait for the server, as "game-score".
    std::vector<std::string> kept() const
    {
        std::vector<std::string> scores;
        for (const StoredScore& entry : kept_scores(the<_player>().iUID))
            scores.push_back(fmt::format("{}-{}", entry.game, entry.score));
        return scores;
    }

    /// Says it into the microphone as drive's `say-file` does: a recording of one of the game's voices, read from a
    /// file. `voice` counts the English voices, 0 being the game's own.
    void say_recorded(const std::string& text, std::size_t voice = 0)
    {
        if (!synthesiser) synthesiser = make_synthesiser();
        const std::vector<std::string> voices = synthesiser->voices();
        ASSERT_LT(voice, voices.size());
        const std::filesystem::path file = drive.home() / fmt::format("recording-{}.wav", ++recordings);
        std::ofstream(file, std::ios::binary) << encode_wav(synthesiser->speak({.text = text, .voice = voices[voice]}));
        drive.run_script("say-file " + file.string());
    }

    using Texts = std::vector<std::string>;

    TownBaseline town{drive};

private:
    std::unique_ptr<Synthesiser> synthesiser;
    int recordings = 0;
};

} // namespace wb
