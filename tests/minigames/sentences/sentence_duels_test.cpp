#include "data/localisation/localisation.hpp"
#include "drive/virtual_speech.hpp"
#include "learning/module_file.hpp"
#include "minigames/framework/result/gui_mg_result.hpp"
#include "minigames/sentences/conveyor/conveyor_buttons.hpp"
#include "minigames/sentences/conveyor/gui_mg_8.hpp"
#include "minigames/sentences/grammar/btn_choice_box.hpp"
#include "minigames/sentences/grammar/gui_mg_7.hpp"
#include "minigames/sentences/three_gaps/btn_choice.hpp"
#include "minigames/sentences/three_gaps/gui_mg_10.hpp"
#include "minigames/sentences/three_gaps/mg10_q_test.hpp"
#include "multiplayer/enemy_player.hpp"
#include "player/_player.hpp"
#include "session_server/local_tokens.hpp"
#include "session_server/session_listener.hpp"
#include "support/learner.hpp"
#include "support/minigame.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {
namespace {

/// Leo and Mia on two devices, one game server and one session server, playing the sentence games against each other.
class SentenceDuels : public OnlineTest {
protected:
    SentenceDuels()
    {
        for (const auto& [drive, name] : {std::pair{&leo, "Leo"}, std::pair{&mia, "Mia"}}) {
            DriverOptions options = online();
            options.session_server = "127.0.0.1:" + std::to_string(listener.port());
            drive->emplace(options);
            start_in_town(**drive, {.mayor = name});
            place_learner(**drive, 3);
        }
    }

    /// Both open the game and choose the duel; the session matches them.
    template <class Game>
    void open_duel(int mg)
    {
        for (Driver* drive : sides()) {
            drive->game();
            Game& game = *open_minigame(*drive, mg).template as<Game>();
            drive->until([&] { return bool(game.duel_button); }, "the choice of a duel");
            drive->wait(0.4s);
            drive->tap(game.duel_button);
        }
        both_until(
            [] {
                const Game& game = the<Game>();
                return game.opponent.icon.has_value() && exists<enemy_player>() && !the<enemy_player>().is_bot();
            },
            "the match", 60s);
    }

    /// Steps both games in turn until the condition holds on both.
    void both_until(const std::function<bool()>& condition, std::string_view what, Seconds limit = 60s)
    {
        for (int frame = 0; frame < frames_in(limit); ++frame) {
            bool held = true;
            for (Driver* drive : sides()) {
                drive->step();
                held = held && condition();
            }
            if (held) return;
        }
        FAIL() << "never " << what;
    }

    std::array<Driver*, 2> sides() { return {&*leo, &*mia}; }

    session::SessionServer sessions{session::tokens_of(server)};
    session::SessionListener listener{sessions, 0};
    std::optional<Driver> leo;
    std::optional<Driver> mia;
};

Ref<btn_choice_box> grammar_choice(bool right)
{
    for (const auto& button : the<gui_mg_7>().choice_buttons())
        if (button && button->answer == right) return button;
    return {};
}

TEST_F(SentenceDuels, TheGrammarDuelAsksBothTheSameQuestionsInTheSameOrderAndEndsWithMirroredScores)
{
    open_duel<gui_mg_7>(7);
    std::array<std::vector<std::string>, 2> asked;
    for (int question = 0; question < 8; ++question) {
        both_until(
            [question] {
                const gui_mg_7& game = the<gui_mg_7>();
                return game.phase == gui_mg_7::Phase::question && game.timer_stat && game.curr_question == question;
            },
            "question " + std::to_string(question + 1), 90s);
        for (int side = 0; side < 2; ++side) {
            Driver& drive = *sides()[side];
            drive.game();
            asked[side].push_back(the<gui_mg_7>().shown.sentence);
            // Leo knows every answer; Mia gets every other one wrong.
            drive.tap(grammar_choice(side == 0 || question % 2 == 0));
        }
        if (question == 1) {
            leo->wait(0.3s);
            leo->shot("mg7_live_duel.png");
        }
    }
    both_until([] { return exists<gui_mg_result>(); }, "the result", 90s);
    EXPECT_EQ(asked[0], asked[1]);
    leo->game();
    const int leo_score = the<gui_mg_7>().p_score, leo_sees_mia = the<gui_mg_7>().e_score;
    const std::vector<std::string> leo_words = the<gui_mg_7>().l_word, mia_by_leo = the<gui_mg_7>().e_word;
    mia->game();
    EXPECT_EQ(the<gui_mg_7>().e_score, leo_score);
    EXPECT_EQ(the<gui_mg_7>().p_score, leo_sees_mia);
    EXPECT_EQ(the<gui_mg_7>().e_word, leo_words);
    EXPECT_EQ(the<gui_mg_7>().l_word, mia_by_leo);
    EXPECT_GT(leo_score, the<gui_mg_7>().p_score);
    leo->wait(2s);
    leo->shot("mg7_live_result.png");
}

TEST_F(SentenceDuels, AGrammarClockThatRanOutSaysItWaitsForTheOtherPlayer)
{
    open_duel<gui_mg_7>(7);
    both_until(
        [] {
            const gui_mg_7& game = the<gui_mg_7>();
            return game.phase == gui_mg_7::Phase::question && game.timer_stat;
        },
        "the first question", 90s);
    // Mia's game stops where it is; Leo lets his time run out and waits for her answer.
    leo->wait(14s);
    EXPECT_TRUE(the<gui_mg_7>().p_select && !the<gui_mg_7>().e_select);
    EXPECT_TRUE(leo->shows("Waiting for other player"));
    EXPECT_FALSE(leo->shows("00:00"));
    leo->shot("mg7_waiting_for_the_other_player.png");

    // The longer Spanish words stay off the screen's edge.
    scp_set_lang("es");
    leo->step(2);
    leo->shot("mg7_waiting_for_the_other_player_es.png");
    bool seen = false;
    for (const Label& label : leo->labels())
        if (label.text.find("Esperando") != std::string::npos) {
            seen = true;
            EXPECT_LE(label.area.right(), screen_width - 24) << label.text;
        }
    EXPECT_TRUE(seen);
}

TEST_F(SentenceDuels, TheConveyorDuelShowsBothTheSamePicturesAndEndsWithMirroredScores)
{
    open_duel<gui_mg_8>(8);
    std::array<std::vector<std::string>, 2> shown;
    for (int round = 1; round <= 5; ++round) {
        both_until(
            [round] {
                const gui_mg_8& game = the<gui_mg_8>();
                return game.curr_round == round && game.b_mic && game.b_mic->can_click && !game.b_mic->disable;
            },
            "round " + std::to_string(round), 90s);
        for (int side = 0; side < 2; ++side) {
            Driver& drive = *sides()[side];
            drive.game();
            gui_mg_8& game = the<gui_mg_8>();
            shown[side].push_back(game.word());
            // Leo says rounds 1, 3 and 5 rightly; Mia says round 2 rightly and round 4 wrongly.
            const bool speaks = side == 0 ? round % 2 == 1 : round % 2 == 0;
            if (!speaks) continue;
            drive.speech().say(side == 1 && round == 4 ? "something else" : game.word());
            drive.tap(game.b_mic);
        }
        if (round == 2) mia->shot("mg8_live_duel.png");
    }
    both_until([] { return exists<gui_mg_result>(); }, "the result", 120s);
    EXPECT_EQ(shown[0], shown[1]);
    leo->game();
    const int leo_score = the<gui_mg_8>().p_score, leo_sees_mia = the<gui_mg_8>().e_score;
    mia->game();
    EXPECT_EQ(the<gui_mg_8>().e_score, leo_score);
    EXPECT_EQ(the<gui_mg_8>().p_score, leo_sees_mia);
    EXPECT_EQ(leo_score, 150);
    EXPECT_EQ(leo_sees_mia, 50);
}

Ref<btn_choice> gap_chip(bool right)
{
    const gui_mg_10& game = the<gui_mg_10>();
    const std::string& answer = game.sentences[game.cur_round - 1].answers[game.curr_blank];
    for (const auto& chip : game.chips)
        if (chip && !chip->disable && three_gaps::fills_gap(chip->text, answer) == right) return chip;
    return {};
}

TEST_F(SentenceDuels, TheSentenceDuelRacesForTheSameGapsAndEndsWithMirroredScores)
{
    open_duel<gui_mg_10>(10);
    std::array<std::vector<std::string>, 2> sentences;
    for (int gap = 0; gap < 9; ++gap) {
        both_until(
            [gap] {
                const gui_mg_10& game = the<gui_mg_10>();
                return game.q && game.round_ready && (game.cur_round - 1) * 3 + game.curr_blank == gap &&
                       gap_chip(true) && gap_chip(true)->can_click;
            },
            "gap " + std::to_string(gap + 1), 90s);
        for (int side = 0; side < 2; ++side) {
            Driver& drive = *sides()[side];
            drive.game();
            sentences[side].push_back(the<gui_mg_10>().q->text);
            // Mia picks a wrong word first on every other gap; Leo picks the right one on gaps 1, 2 and 5.
            if (side == 1 && gap % 2 == 0) drive.tap(gap_chip(false));
            if (side == 0 && (gap == 0 || gap == 1 || gap == 4)) drive.tap(gap_chip(true));
        }
        if (gap == 1) leo->shot("mg10_live_duel.png");
    }
    both_until([] { return exists<gui_mg_result>(); }, "the result", 120s);
    EXPECT_EQ(sentences[0], sentences[1]);
    leo->game();
    const int leo_score = the<gui_mg_10>().p_score, leo_sees_mia = the<gui_mg_10>().e_score;
    const std::vector<std::string> leo_answers = the<gui_mg_10>().answer_list,
                                   mia_by_leo = the<gui_mg_10>().e_answer_list;
    EXPECT_EQ(leo_answers.size(), 9u);
    EXPECT_EQ(mia_by_leo.size(), 9u);
    mia->game();
    EXPECT_EQ(the<gui_mg_10>().e_score, leo_score);
    EXPECT_EQ(the<gui_mg_10>().p_score, leo_sees_mia);
    // Mia's wrong word, picked before Leo's right one reached her, is what both results show for her.
    EXPECT_EQ(the<gui_mg_10>().e_answer_list, leo_answers);
    EXPECT_EQ(the<gui_mg_10>().answer_list, mia_by_leo);
    EXPECT_EQ(leo_score, 60);
}

TEST_F(SentenceDuels, ARightPickHeldUnderADialogIsWeighedAgainstTheOpponentsAlikeOnBothSides)
{
    open_duel<gui_mg_10>(10);
    both_until(
        [] {
            const gui_mg_10& game = the<gui_mg_10>();
            return game.q && game.round_ready && gap_chip(true) && gap_chip(true)->can_click;
        },
        "the first gap", 90s);
    leo->game();
    leo->tap(gap_chip(true));
    // Mia's right pick lands while a dialog is open, before Leo's has reached her; his comes while it stays open.
    mia->game();
    scpGetUserConfirm({.body = "confirm_exit"});
    mia->step();
    the<gui_mg_10>().take_pick(gap_chip(true));
    for (int frame = 0; frame < frames_in(8s); ++frame) {
        leo->step();
        mia->step();
    }
    mia->game();
    mia->tap(the<p_gui_user_confirm>().btn_no);
    // Nobody picks again: the clocks end the other gaps.
    both_until([] { return exists<gui_mg_result>(); }, "the result", 150s);
    leo->game();
    const gui_mg_10& by_leo = the<gui_mg_10>();
    const std::vector<std::string> leo_answers = by_leo.answer_list, mia_by_leo = by_leo.e_answer_list;
    const int leo_score = by_leo.p_score, mia_by_leo_score = by_leo.e_score;
    mia->game();
    const gui_mg_10& by_mia = the<gui_mg_10>();
    EXPECT_EQ(by_mia.e_answer_list, leo_answers);
    EXPECT_EQ(by_mia.answer_list, mia_by_leo);
    EXPECT_EQ(by_mia.e_score, leo_score);
    EXPECT_EQ(by_mia.p_score, mia_by_leo_score);
}

// One game stops where it is after the other has answered the first question wrongly: once the duel has stood still
// for longer than any game lasts, the child who played on is told that the other is gone, and her answer still counts
// for her words. A duel pays its stars and cards only at its result; what it keeps before then is the word's record.
TEST_F(SentenceDuels, AStalledGrammarDuelEndsWithTheLearnersVerdictsKept)
{
    open_duel<gui_mg_7>(7);
    both_until(
        [] {
            const gui_mg_7& game = the<gui_mg_7>();
            return game.phase == gui_mg_7::Phase::question && game.timer_stat && game.curr_question == 0;
        },
        "the first question", 90s);
    // The host chose the question from its own records; the opponent object holds the other side's host flag.
    mia->game();
    Driver& host = the<enemy_player>().opponent().is_host ? *leo : *mia;
    host.game();
    gui_mg_7& game = the<gui_mg_7>();
    const int question = game.records.at(0).question_id;
    const int module = game.qr_module_number;
    const UserId uid = the<_player>().iUID;
    ASSERT_NE(game.scp_mg_analytics_question_recycler_get_question_data_by_id(question), nullptr);
    EXPECT_EQ(game.scp_mg_analytics_question_recycler_get_question_data_by_id(question)->level, 0);
    ASSERT_TRUE(grammar_choice(false));
    host.tap(grammar_choice(false));
    host.until([&] { return game.curr_question == 1; }, "the verdict");

    host.until([] { return exists<p_gui_user_confirm>(); }, "the end of the stalled duel",
               enemy_player::stalled_duel + 10s);
    EXPECT_EQ(the<p_gui_user_confirm>().body, localizedString("async_opponent_dropped"));
    host.wait(2s);
    host.tap<btn_gui_yes>();
    host.until([] { return !exists<gui_mg_7>(); }, "the duel closed", 30s);

    const StoredLearning learning = ModuleFile(module, uid).read(7);
    const WordRecords stored = parse_word_records(learning.words_data + "," + learning.shared_words_data);
    const auto record = std::ranges::find(stored, question, &WordRecord::id);
    ASSERT_NE(record, stored.end()) << "the question's record was not kept";
    EXPECT_EQ(record->level, 1) << "the wrong answer sets the word back to be practised again";
}

} // namespace
} // namespace wb
