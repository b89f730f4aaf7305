/*
 * Carries a minigame's speech calls to its _STT instance and raises the dialogs about a missing
 * microphone. stt_prepare creates and binds that instance, and the later calls look it up again,
 * so nothing is kept here. Collecting, stopping and the two questions allow for there being no
 * instance. The three setters for button, result and colours take it for granted, so call them
 * only after stt_prepare.
 */
#include "speech/listening.hpp"

#include "core/_mgc.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "speech/_STT.hpp"
#include "speech/engines.hpp"
#include "speech/missing_microphone.hpp"
#include "speech/round_words.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/fwd.hpp"

namespace wb {

void stt_prepare(Ref<> target, int minigame_id, Ref<p_stt_btn> feedback_button, SpeechHandler handler,
                 CollectionType type)
{
    create_instance_only_one<_STT>()->bind({target, std::move(handler), feedback_button, type, minigame_id});
    // The last game's round is over: a game that has one tells it after this.
    stt_hear_among({});
}

void stt_collect(std::string_view expected, int question_id)
{
    if (const auto ear = first<_STT>()) ear->collect(expected, question_id);
}

bool stt_is_collecting()
{
    return exists<_STT>() && the<_STT>().is_collecting;
}

bool stt_is_busy()
{
    return exists<_STT>() && the<_STT>().is_busy();
}

void stt_stop_collecting()
{
    if (const auto ear = first<_STT>()) ear->stop_collecting();
}

void stt_close()
{
    perform_event<_STT>(_STT::reset);
}

void stt_change_target_button(Ref<p_stt_btn> button)
{
    the<_STT>().binding.target_button = button;
}

void stt_feedback_show_result(bool show)
{
    the<_STT>().binding.show_result = show;
}

void stt_set_feedback_colors(const FeedbackColours& colours)
{
    the<_STT>().binding.colours = colours;
}

void scp_audio_permisions_check()
{
    detect_microphone();
    if (global().has_record_audio) return;
    // A computer asks no permission: without a microphone there is nothing to allow, only something to say.
    if (global().isPC) {
        // A confirm dialog that is already open holds this one back, so repeated checks do not
        // stack warnings.
        if (!exists<p_gui_user_confirm>())
            scpGetUserConfirm({.title = "warning", .body = "no_microphone", .isAcknowledge = true});
        return;
    }
    const Ref<_mgc> game = first<_mgc>();
    scpGetUserConfirm({.owner = game,
                       .title = "perms",
                       .body = "perm_text",
                       .yes_text = "yes",
                       .on_yes = [game] { perform_event(game, _mgc::set_up_speech); },
                       .isAcknowledge = true});
}

void stt_hear_among(const std::vector<std::string>& words)
{
    // The engines are reached only where the platform has speech, so stt_prepare may call this
    // anywhere.
    if (platform().speech) speech_engines().recogniser->hear_among(words);
}

void check_microphone_or_offer_way_out(Target game, int finish_event)
{
    // Detection comes first because the next line reads the has_record_audio it sets.
    detect_microphone();
    // Only a PC without a microphone gets the way out below: "ctx_finish" performs finish_event on
    // the game, while "ok" has no handler here.
    if (global().has_record_audio || !global().isPC) return scp_audio_permisions_check();
    if (exists<p_gui_user_confirm>()) return;
    scpGetUserConfirm({.title = "warning",
                       .body = "no_microphone_game",
                       .yes_text = "ok",
                       .no_text = "ctx_finish",
                       .on_no = [game, finish_event] { perform_event(game, finish_event); }});
}

} // namespace wb
