/*
 * Holds what the guides say in each step that has a dialog. `play_dialog` picks a script by step
 * and passes it to the guide's play function, for most steps with a callback that sends `advance`.
 * Each script works in the same order: `begin` resets the guide, the script sets what differs and
 * fills `chat_array`, and `start` plays it. Texts that depend on the topic are put together
 * beforehand and travel inside the lambdas.
 */
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/category_names.hpp"
#include "minigames/speaking/topic_talk/gui_mg_3.hpp"
#include "screens/tutorial/guides/_girls.hpp"
#include "screens/tutorial/guides/guides.hpp"

#include <map>

namespace wb {

// The guides' dialogs of the topic game: one for each step that Zavu or Zar leads. The line's button or command, or the
// close of the dialog, sends the window's `advance`.

namespace {

constexpr Vec2 intro_buttons_at{900, 400};
constexpr Vec2 ready_at{640, 480};
constexpr Vec2 reply_next_at{640, 280};
constexpr Vec2 help_at{640, 600};
constexpr Vec2 tip_play_at{640, 440};
constexpr double reply_typing_speed = 1.5;

/// How much smaller a line is drawn in a language whose words run long, by the dialog's first line.
double text_scale_for(std::string_view first_line, const std::string& lang)
{
    static const std::map<std::pair<std::string, std::string>, double> scales{
        {{"mg3_1", "ne"}, 0.75},    {{"mg3_1", "te"}, 0.8},     {{"mg3_11", "te"}, 0.8},    {{"mg3_tip0", "es"}, 0.6},
        {{"mg3_tip0", "ne"}, 0.64}, {{"mg3_tip0", "bn"}, 0.64}, {{"mg3_tip0", "vi"}, 0.64}, {{"mg3_tip0", "pt"}, 0.64},
        {{"mg3_tip0", "hi"}, 0.64}, {{"mg3_tip0", "te"}, 0.6},  {{"mg3_tip0", "id"}, 0.6},  {{"topic", "te"}, 0.75}};
    // An exact pair of line and language wins: "mg3_1" in "te" gives 0.8. "topic" stands for lines
    // built from the topic's own text, which have no single key.
    const auto found = scales.find({std::string(first_line), lang});
    if (found != scales.end()) return found->second;
    // The long tip is made smaller in every language but English, so one without an entry, such as
    // "fr", gets 0.75. Other lines without an entry keep their full size.
    if (first_line == "mg3_tip0" && lang != "en") return 0.75;
    return 1;
}

/// What every dialog of the game shares: typed out, no voice, and the guide stays when it ends.
void begin(p_girl& guide, Bubble bubble, PlaybackType playback, bool skippable, double y, double y_large)
{
    // Has to run before a script's own settings, since it puts the font, the flip and the text
    // scale back to their defaults and empties the lines. Called later, it would wipe what the
    // script had set.
    guide.chat = bubble;
    guide.iPlaybackType = playback;
    guide.is_skipable = skippable;
    guide.skip_type = DialogSettings::line_by_line;
    guide.chat_y = y;
    guide.chat_y_lg = y_large;
    guide.isTypewriter = true;
    guide.iTypewriterTime = 0.025s;
    guide.sndTypewriterVoice.reset();
    guide.auto_dismiss = false;
    guide.m_draw_font = Font::interface;
    guide.flip_y = false;
    guide.chat_text_scale = 1;
    guide.chat_pointer = 0;
    guide.chat_array.clear();
}

void start(p_girl& guide)
{
    // Comes last in each script, when all the lines are in `chat_array`.
    guide.user_event(p_girl::play);
}

std::string titled(const gui_mg_3& game, std::string_view text)
{
    return topic_in_language(game.sTopic) + "##" + std::string(text);
}

/// The topic over the instruction to mark the statements; Telugu and Nepali need the room.
std::string instruction_line(const gui_mg_3& game)
{
    const std::string instruction = localizedString("mg3_8");
    // Nepali drops the topic altogether, and Telugu keeps it with one "#" in place of two.
    if (global().lang == "ne") return instruction;
    return topic_in_language(game.sTopic) + (global().lang == "te" ? "#" : "##") + instruction;
}

// The scripts, one for each step that a guide leads.

void dialog_mg3_intro(p_girl& zavu)
{
    begin(zavu, Bubble::large, PlaybackType::manual, true, 240, 240);
    zavu.chat_text_scale = text_scale_for("mg3_1", global().lang);
    // The first two lines carry a button each. The last has none and moves the game on by its
    // command.
    zavu.chat_array = {{.text = localizedString("mg3_1"),
                        .time = 7.5s,
                        .pose = 1,
                        .button = ChatterButton::next,
                        .button_at = intro_buttons_at},
                       {.text = localizedString("mg3_2"),
                        .time = 7.5s,
                        .pose = 1,
                        .button = ChatterButton::play,
                        .button_at = intro_buttons_at},
                       {.text = localizedString("mg3_3"), .time = 7.5s, .command = scp_chat_command_advance}};
    start(zavu);
}

void dialog_mg3_intro_2(p_girl& zar)
{
    begin(zar, Bubble::small, PlaybackType::manual, true, -200, 320);
    zar.flip_y = true;
    zar.chat_array = {
        {.text = localizedString("mg3_4"), .time = 7.5s, .button = ChatterButton::ready, .button_at = ready_at}};
    start(zar);
}

void dialog_mg3_game_text_question(p_girl& zavu, const std::string& line, Seconds time)
{
    begin(zavu, Bubble::large, PlaybackType::timed, false, 330, 340);
    zavu.m_draw_font = Font::reading;
    zavu.chat_text_scale = text_scale_for("topic", global().lang);
    // The line is timed and cannot be skipped; its command sends the advance to Zar's reply.
    zavu.chat_array = {{.text = line, .time = time, .pose = 1, .command = scp_chat_command_advance}};
    start(zavu);
}

void dialog_mg3_game_text_answer(p_girl& zar, const std::string& reply, Seconds time)
{
    begin(zar, Bubble::wide, PlaybackType::timed, false, -160, -190);
    zar.flip_y = true;
    zar.m_draw_font = Font::reading;
    zar.iTypewriterSpeed = reply_typing_speed;
    // The button lets a quick reader go on before the time is up. The empty line after it lasts a
    // hundredth of a second and leaves Zar in pose 1.
    zar.chat_array = {{.text = reply, .time = time, .button = ChatterButton::force_next, .button_at = reply_next_at},
                      {.text = "", .time = 0.01s, .pose = 1}};
    start(zar);
}

void dialog_mg3_game_text_get_answers(p_girl& zavu, const std::string& line)
{
    begin(zavu, Bubble::large, PlaybackType::manual, false, 320, 330);
    // Has neither button nor command: the instruction stays up while the learner works on the
    // statement panel.
    zavu.chat_array = {{.text = line, .time = line_waits, .pose = 1}};
    start(zavu);
}

void dialog_mg3_2_intro(p_girl& zavu)
{
    begin(zavu, Bubble::large, PlaybackType::manual, false, 320, 330);
    zavu.chat_text_scale = text_scale_for("mg3_11", global().lang);
    // An advance from here leads to `part_two_help`, the next number in `State`, and only the one
    // after that to the speaking step.
    zavu.chat_array = {{.text = localizedString("mg3_11"),
                        .time = line_waits,
                        .pose = 1,
                        .button = ChatterButton::help,
                        .button_at = help_at,
                        .command = scp_chat_command_spawn_play}};
    start(zavu);
}

void dialog_mg3_2_intro_help(p_girl& zavu)
{
    begin(zavu, Bubble::large, PlaybackType::manual, false, 320, 320);
    zavu.chat_text_scale = text_scale_for("mg3_tip0", global().lang);
    // The text and its scale go by the same key, "mg3_tip0", so a renamed key has to be changed in
    // `text_scale_for` as well, or the tip is drawn at full size.
    zavu.chat_array = {{.text = localizedString("mg3_tip0"),
                        .time = line_waits,
                        .pose = 1,
                        .button = ChatterButton::force_play,
                        .button_at = tip_play_at}};
    start(zavu);
}

void dialog_mg3_2_game_text_question(p_girl& zavu, const std::string& line)
{
    begin(zavu, Bubble::large, PlaybackType::manual, false, 320, 330);
    zavu.m_draw_font = Font::reading;
    zavu.chat_text_scale = text_scale_for("topic", global().lang);
    zavu.chat_array = {{.text = line, .time = line_waits, .pose = 1}};
    start(zavu);
}

} // namespace

void gui_mg_3::play_dialog(State step)
{
    const Callback back{this, advance};
    // The lambdas below take copies of their texts, so they do not depend on this local string
    // once the function has returned.
    const std::string topic_and_question = titled(*this, sQuestion);
    switch (step) {
    case intro: return dialog_zavu_play(dialog_mg3_intro, back);
    case intro_zar: return dialog_zar_play(dialog_mg3_intro_2, back);
    case question:
        // The question stands three seconds less than the review time and the reply for all of it:
        // with 15 seconds, 12 and 15.
        return dialog_zavu_play([line = topic_and_question, time = Seconds(iReviewTime - 3)](
                                    p_girl& zavu) { dialog_mg3_game_text_question(zavu, line, time); },
                                back);
    case reply:
        return dialog_zar_play([reply = sReply, time = Seconds(iReviewTime)](
                                   p_girl& zar) { dialog_mg3_game_text_answer(zar, reply, time); },
                               back);
    case marking:
        // No callback is passed here, because this step is left by the statement panel's button
        // and not by the dialog.
        return dialog_zavu_play(
            [line = instruction_line(*this)](p_girl& zavu) { dialog_mg3_game_text_get_answers(zavu, line); });
    case part_two_intro: return dialog_zavu_play(dialog_mg3_2_intro, back);
    case part_two_help: return dialog_zavu_play(dialog_mg3_2_intro_help, back);
    case speaking:
        return dialog_zavu_play(
            [line = topic_and_question](p_girl& zavu) { dialog_mg3_2_game_text_question(zavu, line); }, back);
    // The two grading steps and `over` have no script, so asking for one of them plays nothing.
    default: return;
    }
}

} // namespace wb
