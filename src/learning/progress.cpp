/*
 * Measures how far a learner has come in a minigame and moves the figures between the save and the
 * server. The levels of the learner's word records are set against the total of a fully learned
 * module, giving percentages for step, level and module. These go into the open save and its file;
 * uploads are built from the file, while a server reply goes into the open save only.
 */
#include "learning/progress.hpp"

#include "accounts/account_files.hpp"
#include "core/diagnostics.hpp"
#include "core/numbers.hpp"
#include "learning/question_recycler.hpp"
#include "player/_player.hpp"
#include "player/save_sections.hpp"
#include "server/http/requests.hpp"
#include "server/replies/reply_value.hpp"
#include "server/telemetry/analytics.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

/// Word levels, summed over the module, the current level and the current step.
struct Marks {
    LevelStep current;
    double module = 0;
    double level = 0;
    double step = 0;

    // With 2-1 as the current step, points at 2-1 count in all three sums, those at 2-3 in module
    // and level, those at 3-1 in module only.
    void add(LevelStep where, double points)
    {
        module += points;
        if (where.level == current.level) level += points;
        if (where == current) step += points;
    }
};

Marks full_marks(const RecyclerState& recycler)
{
    Marks marks{recycler.current_step()};
    for (const Category& category : recycler.question_module.arr_qr_all_cats) {
        if (category.excluded || category.step.level > recycler.question_module.qr_max_level) continue;
        // The first special condition sets the goal when there is one. A count of 20 gives 100 at
        // a highest level of 5, but 60 where the first learned level is 3.
        const double learned_at =
            category.learned_levels.empty() ? recycler.max_level_for_words : category.learned_levels.front();
        marks.add(category.step, category.count * learned_at);
    }
    return marks;
}

Marks earned_marks(const RecyclerState& recycler)
{
    Marks marks{recycler.current_step()};
    for (const WordRecord& record : recycler.arr_qr_data) marks.add(record.difficulty, record.level);
    // Persistent categories have been counted from the minigame's own records above, so their
    // shared records are passed over; excluded ones have no share in the full marks either.
    for (const WordRecord& record : recycler.arr_qr_shared_data) {
        const Category* const category = recycler.question_module.category_of(record.id);
        if (!category || !(category->persistent || category->excluded)) marks.add(record.difficulty, record.level);
    }
    return marks;
}

void store_record(const Xml& save, int mg_index, double of_step, double of_level, double of_module, LevelStep step)
{
    set_game_progress(save, mg_index, {of_step, of_level, of_module, step.dashed()});
}

/// Null when the record is missing or incomplete. The server keeps the figures as texts.
Json scp_prepare_qr_progression_data_for_upload(const Xml& save, int mg_index)
{
    const GameProgress progress = game_progress(save, mg_index);
    if (!progress.is_whole()) return nullptr;
    return {{"current_sublevel_progress", to_text(*progress.of_step)},
            {"current_level_progress", to_text(*progress.of_level)},
            {"mg_progress", to_text(*progress.of_module)},
            {"current_level", *progress.level_step}};
}

/// What the server sent of one game's progress.
GameProgress progress_sent(const ReplyValue& record)
{
    const auto figure = [&](const char* name) {
        return record[name].present() ? std::optional(zero_or_value(record[name].text())) : std::nullopt;
    };
    return {figure("current_sublevel_progress"), figure("current_level_progress"), figure("mg_progress"),
            record["current_level"].present() ? std::optional(record["current_level"].text()) : std::nullopt};
}

} // namespace

void QuestionRecycler::scp_calculate_qr_progressions()
{
    // In challenge mode or without a pool the former figures stay. Returning before the trace
    // starts keeps its start and stop paired.
    if (challenge_mode || arr_qr_cats.empty()) return;
    firebase_perf_start_trace("QR_Progress_Calculation");
    const Marks full = full_marks(*this);
    const Marks earned = earned_marks(*this);
    // Earned 30 of 120 gives 25. A step whose categories are all excluded has full marks of 0,
    // hence the guarded division.
    current_sublevel_completion_progress = scp_safe_divide(earned.step * 100, full.step);
    current_level_completion_progress = scp_safe_divide(earned.level * 100, full.level);
    mg_completion_progress = scp_safe_divide(earned.module * 100, full.module);

    const _player& player = the<_player>();
    store_record(player.player_data_xml, mg_index, current_sublevel_completion_progress,
                 current_level_completion_progress, mg_completion_progress, current_step());
    xmlToFile(player.player_data_xml, account_file("player_save", player.iUID));
    firebase_perf_stop_trace("QR_Progress_Calculation");
}

std::string progress_upload(int first_minigame, int last_game)
{
    const UserId uid = the<_player>().iUID;
    const Xml save = xmlFromFile(account_file("player_save", uid));
    Json data;
    for (int mg_index = first_minigame; mg_index <= last_game; ++mg_index)
        if (Json record = scp_prepare_qr_progression_data_for_upload(save, mg_index); !record.is_null())
            data[fmt::format("mg_{}", mg_index)] = std::move(record);
    // data is null until the first record is added, so it is still null here when no game has a
    // complete one.
    return data.is_null() ? "" : json_text({{"id", uid}, {"data", data}});
}

bool scp_upload_all_qr_progression_data(const ReplyTo& reply_to)
{
    const std::string body = progress_upload(1, last_minigame());
    if (!body.empty()) scp_http_request_jpost(reply_to, "setMGsQRProgress.php", body);
    // On false no request was made, so reply_to gets no answer.
    return !body.empty();
}

void scp_write_progress_data_from_server_to_xml(const ReplyValue& records)
{
    if (!records.is_object())
        return show_debug("Error - scp_write_progress_data_from_server_to_xml - argument is not a map!");
    for (int mg_index = 1; mg_index <= last_minigame(); ++mg_index)
        set_game_progress(the<_player>().player_data_xml, mg_index,
                          progress_sent(records[fmt::format("mg_{}", mg_index)]));
}

void reset_progress(const Xml& save)
{
    // Games without a record stay without one. The zeros form complete records, so a later
    // progress_upload sends them instead of skipping the game. Writing the document to disk is
    // left to the caller.
    for (int mg_index = 1; mg_index <= last_minigame(); ++mg_index)
        if (has_game_progress(save, mg_index)) store_record(save, mg_index, 0, 0, 0, {});
}

} // namespace wb
