/*
 * Carries a window through its use of the recycler. Preparing comes first, since it sets the host,
 * the module and the stored step that loading relies on. Loading takes a warm state, the server's
 * copy or the local file; the last two meet in adopt, which settles the step and fills the lists.
 * The host learns through its alarm that questions are ready. Saving writes the lists back to the
 * file and, depending on connection and account, hands them to the controller for upload.
 */
#include "core/diagnostics.hpp"
#include "core/globals.hpp"
#include "core/text.hpp"
#include "data/config.hpp"
#include "learning/_QR_system.hpp"
#include "learning/progress.hpp"
#include "learning/question_recycler.hpp"
#include "player/_player.hpp"
#include "player/evaluation_history.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "server/telemetry/event_log.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"

#include <fmt/format.h>

#include <algorithm>

// A window's time with the recycler: preparing, loading and saving.
namespace wb {
namespace {

constexpr int most_loads = 20;
// Keeps the alarm from going off while the server's answer is awaited; announce_questions then
// shortens it.
constexpr int parked_frames = 9999;
constexpr std::string_view loading_trace = "QR Initialization";

std::string joined(const std::vector<std::string>& paths)
{
    return scp_array_to_string(paths, ",");
}

} // namespace

int scp_get_latest_eval_difficulty()
{
    return newest_evaluation(the<_player>().dEval).level;
}

void QuestionRecycler::scp_prepare_mg_for_question_recycler(Object& window)
{
    // Stopped in announce_questions, so the trace covers preparing and loading together.
    firebase_perf_start_trace(loading_trace);
    host = &window;
    keep_qr_warm = qr_infinite_loop_shut_down_QR = false;
    qr_infinite_loop_protection = most_loads;

    _QR_system& controller = the<_QR_system>();
    controller.begin_minigame(window);
    const RecyclerState* const warm = controller.claim_warm_state(mg_index);
    took_warm_state = warm != nullptr;
    // Assigns the RecyclerState part of this object alone. Without a warm state a fresh one wipes
    // what an earlier window left behind.
    static_cast<RecyclerState&>(*this) = warm ? *warm : RecyclerState();
    if (warm) return;

    // Turns a fraction into a percentage within 10 to 100: 0.8 gives 80, 0.02 gives 10 and 3 gives
    // 100.
    qr_progression_threshold = std::clamp(config_number("root.R1.QR_Threshold"), 0.1, 1.0) * 100;
    max_level_for_words = to_int(config_number("root.R1.QR_max_word_level"));
    question_module = QuestionModule(xmlFromFile(question_module_file(qr_module_number)), mg_index);
    module_file = ModuleFile(qr_module_number, the<_player>().iUID);
    played_offline = module_file.played_while_offline(mg_index);
    scp_mg_analytics_question_recycler_update_category_difficulty_from_xml();
}

void QuestionRecycler::set_step(LevelStep step)
{
    cats_difficulty = step.level;
    cats_sub_diff = step.sub;
}

void QuestionRecycler::scp_mg_analytics_question_recycler_update_category_difficulty_from_xml()
{
    // A missing or unreadable step falls back to the default LevelStep.
    set_step(parse_level_step(module_file.read(mg_index).categories_difficulty).value_or(LevelStep()));
    const auto is_left_out = [&](LevelStep step) {
        return question_module.scp_qr_system_is_category_excluded(step.dashed());
    };
    // An excluded step gives way to the first later one that is not excluded. If there is none, it
    // stays, and reach_open_step deals with it.
    if (!is_left_out(current_step())) return;
    for (const LevelStep step : question_module.qr_all_difficulties_list)
        if (step > current_step() && !is_left_out(step)) return set_step(step);
}

void QuestionRecycler::scp_mg_analytics_question_recycler_load_data(const RecyclerLoad& how)
{
    if (took_warm_state && !how.ignore_warm) return announce_questions();
    // The counter is tested before it drops, so twenty loads pass and the twenty-first gives up.
    // Loads answered from a warm state are not counted.
    if (qr_infinite_loop_protection-- <= 0) return give_up_loading();

    // After offline play the file may hold answers that were never uploaded, so it is preferred to
    // the server's copy.
    if (!how.local_only && !challenge_mode && !played_offline && the<_player>().i_curent_acc_online && is_online()) {
        host->alarm[questions_ready_alarm] = parked_frames;
        return the<_QR_system>().fetch_for(mg_index, qr_module_number);
    }
    load_from_file();
    if (how.notify) announce_questions();
}

void QuestionRecycler::announce_questions()
{
    host->alarm[questions_ready_alarm] = 1;
    firebase_perf_stop_trace(loading_trace);
}

void QuestionRecycler::give_up_loading()
{
    scpGetUserConfirm({.title = "error", .body = "game_data_error", .isAcknowledge = true});
    // Set before the window is destroyed, because store_and_upload reads it and then leaves out
    // the progress calculation.
    qr_infinite_loop_shut_down_QR = true;
    crash_log("arr_qr_learned_cats = " + joined(arr_qr_learned_cats));
    crash_log("arr_qr_cats = " + joined(arr_qr_cats));
    crash_log("arr_qr_data = " + word_records_text(arr_qr_data));
    crash_log(fmt::format("cats_difficulty = {}", cats_difficulty));
    report_non_fatal("QR system infinite loop detected!");
    scp_destroy_loading_gui();
    host->destroy();
}

void QuestionRecycler::load_from_file()
{
    // The step must be known first: adopt compares it with the floor to decide whether the stored
    // lists are kept.
    scp_mg_analytics_question_recycler_update_category_difficulty_from_xml();
    adopt(module_file.read(mg_index), question_module.qr_min_level);
}

void QuestionRecycler::take_server_copy(const ReplyValue& reply)
{
    const ReplyValue own = reply["QRData"];
    const ReplyValue shared = reply["sharedData"];
    // Both parts must be objects; otherwise the reply is dropped as a whole and the local file is
    // loaded.
    if (own.is_object() && shared.is_object()) {
        const std::string learned = own["QR_Learned_Category"].text();
        std::vector<std::string> pool = parse_category_list(own["QR_Current_Category"].text());
        std::erase_if(pool, [&](const auto& path) { return question_module.scp_qr_system_is_category_excluded(path); });
        // An unreadable step leaves the current one in place.
        set_step(parse_level_step(own["Categories_Difficulty"].text()).value_or(current_step()));
        // Raising the level here, and passing 1 as the lowest level below, keeps the learner's
        // lists when the module's minimum is higher. From the file, a level below that minimum
        // counts as raised and the own lists start empty.
        cats_difficulty = std::max(cats_difficulty, question_module.qr_min_level);
        adopt({.current_categories = joined(pool),
               .learned_categories = learned == "null" ? "" : learned,
               .words_data = own["Words_Data"].text(),
               .shared_learned_categories = shared["Learned_Categories"].text(),
               .shared_words_data = shared["Words_Data"].text()},
              1);
        announce_questions();
    } else {
        firebase_analytics_event("error_QR_system", "QR system - server response does not have correct data structure");
        scp_mg_analytics_question_recycler_load_data({.local_only = true});
    }
    scp_log_event("MG_Enter", fmt::format("MG_Index = {}", mg_index));
}

/// Takes the lists for the current step. A learner whom the placement game put higher starts afresh up there.
void QuestionRecycler::adopt(const StoredLearning& learning, int lowest_level)
{
    // With an evaluation of 4 and a module maximum of 6, a stored 2-3 becomes 4-1, 5-2 stays, and
    // 8-2 becomes 6-2. The maximum also caps the evaluation.
    const int floor = std::min(std::max(scp_get_latest_eval_difficulty(), lowest_level), question_module.qr_max_level);
    const bool is_raised = cats_difficulty < floor;
    set_step(is_raised ? LevelStep{floor, 1}
                       : LevelStep{std::min(cats_difficulty, question_module.qr_max_level), cats_sub_diff});

    // Only the learner's own lists are emptied by a raise; the shared ones are still read from
    // what was stored.
    const StoredLearning own = is_raised ? StoredLearning() : learning;
    arr_qr_cats = parse_category_list(own.current_categories);
    arr_qr_learned_cats = parse_category_list(own.learned_categories);
    arr_qr_data = parse_word_records(own.words_data);
    arr_qr_shared_learned_cats = parse_category_list(learning.shared_learned_categories);
    arr_qr_shared_data = parse_word_records(learning.shared_words_data);
    // Must precede the validation, which may save: a save before this flag is set stores nothing.
    is_loaded = true;
    if (!challenge_mode) scp_mg_analytics_question_recycler_validate_and_generate_data_if_needed();
}

StoredLearning QuestionRecycler::as_stored() const
{
    return {.categories_difficulty = current_step().dotted(),
            .current_categories = joined(arr_qr_cats),
            .learned_categories = joined(arr_qr_learned_cats),
            .words_data = word_records_text(arr_qr_data),
            .shared_learned_categories = joined(arr_qr_shared_learned_cats),
            .shared_words_data = word_records_text(arr_qr_shared_data)};
}

void QuestionRecycler::scp_mg_analytics_question_recycler_save_data_to_xml(bool close, bool keep_warm)
{
    // A window that closes before its data has come has nothing to put in the place of what is stored.
    if (is_loaded && !challenge_mode) store_and_upload(close);
    // A save during play ends here; the rest takes the window off the controller.
    if (!close) return;

    QR_scheduler_list().clear();
    // The controller gets this object to keep warm only if data was loaded, so is_loaded may be
    // reset only afterwards.
    the<_QR_system>().end_minigame(*host, mg_index, keep_warm && is_loaded ? this : nullptr);
    if (!keep_warm) module_file = {};
    is_loaded = false;
}

void QuestionRecycler::store_and_upload(bool close)
{
    const _player& player = the<_player>();
    _QR_system& controller = the<_QR_system>();
    StoredLearning learning = as_stored();
    module_file.store(mg_index, learning);
    has_unsaved_answers = false;
    if (!qr_infinite_loop_shut_down_QR) scp_calculate_qr_progressions();

    const bool online = is_online();
    const bool uploads_now = online && !close && (player.i_curent_acc_online || player.i_curent_acc_is_guest);
    // A closing save is marked as well, even online, since its upload is merely queued below. The
    // mark has to be set before the write to reach the file.
    if (!uploads_now) {
        module_file.set_played_while_offline(mg_index, true);
        controller.forget_upload();
    }
    module_file.write();

    // The file has already been given the dotted form, such as 2.1; the upload carries 2-1.
    // parse_level_step reads both.
    learning.categories_difficulty = current_step().dashed();
    const RecyclerUpload upload{qr_module_number, mg_index,
                                upload_form(player.iUID, mg_index, qr_module_number, learning)};
    if (uploads_now) controller.upload_from_play(upload);
    if (online && close) controller.queue_closing_uploads(upload, progress_upload(mg_index, mg_index));
}

} // namespace wb
