#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "minigames/framework/result/summaries.hpp"
#include "minigames/framework/traits.hpp"
#include "minigames/fwd.hpp"
#include "minigames/speaking/topic_talk/topic_talk_result.hpp"
#include "runtime/draw.hpp"
#include "speech/speech_windows.hpp"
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
    if (talk.result_stage == first_part) return draw_marks(265, talk.s_correct, result.iCorrect, mark::right);
    draw_marks(150, talk.s_words, result.iCorrect, mark::right);
    draw_marks(280, talk.s_errors, result.iWrong, mark::wrong);
    if (talk.has_feedback) draw_label({wide_box.x + 30, 390, wide_box.width - 60, 80}, talk.s_feedback, {.size = 26});
}

const MinigameRegistration topic_talk{{.number = 3,
                                       .question_module = 3,
                                       .window = &type_of<gui_mg_3>(),
                                       .title = "Topic Talk",
                                       .selection_place = 12,
                                       .star_achievements = AchievementRange{28, 30},
                                       .slides_in = true,
                                       .score = topic_talk_score,
                                       .summary = draw_topic_talk_summary}};

// No wave of an easy verdict shows while the learner gives an answer of her own.
const SpeechWindows own_answer{{.window = &type_of<gui_mg_3_userinput>(), .hides_wave = true}};

} // namespace

} // namespace wb
