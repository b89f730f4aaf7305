/*
 * Plugs the topic talk into the minigame framework through a static registration that carries its
 * score, its summary and its automatic player. The score and the summary both read the result
 * stage, because the game shows a result after each of its two parts. The automatic player chooses
 * its next move from the game's state and its open panels, one move for each call. A second
 * registration sets how the speech window behaves while the learner talks.
 */
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "core/text.hpp"
#include "minigames/framework/automat_moves.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3_questions.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3_userinput.hpp"
#include "minigames/speaking/topic_talk/topic_talk_result.hpp"
#include "runtime/draw.hpp"
#include "runtime/finger.hpp"
#include "screens/tutorial/guides/guides.hpp"
#include "speech/speech_windows.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

constexpr int first_part = 1;

ResultScore topic_talk_score(const MinigameResult& result)
{
    ResultScore score = percentage_score(result);
    score.counts_progress = result.details_as<TopicTalkResult>().result_stage != first_part;
    return score;
}

void draw_topic_talk_summary(const MinigameResult& result, const SummaryView&)
{
    using namespace summary;
    const auto& talk = result.details_as<TopicTalkResult>();
    draw_nine_slice(spr::inset, wide_box);
    // After the first part only one row of marks is drawn, since words and pauses belong to the
    // second.
    if (talk.result_stage == first_part) return draw_marks(265, talk.s_correct, result.iCorrect, mark::right);
    draw_marks(150, talk.s_words, result.iCorrect, mark::right);
    draw_marks(280, talk.s_errors, result.iWrong, mark::wrong);
    if (talk.has_feedback) draw_label({wide_box.x + 30, 390, wide_box.width - 60, 80}, talk.s_feedback, {.size = 26});
}

constexpr int frames_between_marks = 12;

/// The free talk: the reply on the topic, again and again until it has the words the topic asks for.
std::string talk_about(const gui_mg_3& game)
{
    // The second loop condition matters for a reply without words, which would otherwise repeat
    // forever. A reply of 4 words and a goal of 10 give three copies, 12 words.
    std::string talk;
    while (count_words(talk) < game.iWordCountGoal && count_words(game.sReply) > 0) talk += game.sReply + " ";
    return talk;
}

/// The harness follows the guides, marks each statement as the key has it, and talks freely on the topic once.
bool scp_automat_mg3(gui_mg_3& game, Ref<>& spoken_to)
{
    if (game.gameplay_state == gui_mg_3::grade_one) return tap_if_ready(game.btn_next);
    if (game.gameplay_state == gui_mg_3::marking && game.questions_panel && game.questions_panel->b_yes) {
        gui_mg_3_questions& panel = *game.questions_panel;
        const auto key = split_fields(game.sAnswerKey, '-');
        std::vector<Ref<>> taps;
        // Only toggles that disagree with the key are tapped: a key of "1" on a row already at yes
        // needs no tap. Rows beyond the shorter of the two lists are left alone.
        for (std::size_t row = 0; row < panel.toggles.size() && row < key.size(); ++row)
            if (panel.toggles[row] && (panel.toggles[row]->state == btn_toggle_question::yes) != (key[row] == "1"))
                taps.push_back(panel.toggles[row]);
        // The confirming button comes last, after the toggles are set.
        taps.push_back(panel.b_yes);
        return tap_in_turn(game, taps, frames_between_marks);
    }
    if (game.gameplay_state == gui_mg_3::speaking && game.speech_panel) {
        gui_mg_3_userinput& panel = *game.speech_panel;
        if (panel.b_yes) return tap_if_ready(panel.b_yes);
        // The panel last spoken to is remembered, so repeated calls on the same panel do not talk
        // again. Until the panel offers its button, the move reports that nothing was done.
        if (!panel.is_collecting || spoken_to == Ref<>(&panel)) return false;
        spoken_to = Ref<>(&panel);
        say_aloud(talk_about(game));
        return true;
    }
    // In every other case the way on is the guide's button, if there is one.
    const Ref<> next = guide_button_to_go_on();
    return next && tap_with_finger(*next);
}

/// The first part's result leads on to the second part.
bool topic_result_ends_game(const Object& window)
{
    // The cast is unchecked and relies on the window being the type registered below.
    return static_cast<const gui_mg_3&>(window).gameplay_state != gui_mg_3::grade_one;
}

const MinigameRegistration topic_talk{{.number = 3,
                                       .question_module = 3,
                                       .window = &type_of<gui_mg_3>(),
                                       .title = "Topic Talk",
                                       .selection_place = 12,
                                       .star_achievements = AchievementRange{28, 30},
                                       .slides_in = true,
                                       .score = topic_talk_score,
                                       .summary = draw_topic_talk_summary,
                                       .automat_move = automat_move<scp_automat_mg3>,
                                       .automat_result_ends_game = topic_result_ends_game}};

// No wave of an easy verdict shows while the learner gives an answer of her own.
const SpeechWindows own_answer{{.window = &type_of<gui_mg_3_userinput>(), .hides_wave = true}};

} // namespace

} // namespace wb
