#include "learning/progress.hpp"

#include "accounts/account_files.hpp"
#include "core/diagnostics.hpp"
#include "core/numbers.hpp"
#include "learning/question_recycler.hpp"
#include "player/_player.hpp"
#include "server/http/requests.hpp"
#include "server/replies/reply_value.hpp"
#include "server/telemetry/analytics.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace wb {
namespace {

constexpr const char* record_elements[] = {"current_sublevel_progress", "current_level_progress", "mg_progress",
                                           "current_level"};

/// Word levels, summed over the module, the current level and the current step.
struct Marks {
    LevelStep current;
    double module = 0;
    double level = 0;
    double step = 0;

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
    for (const WordRecord& record : recycler.arr_qr_shared_data) {
        const Category* const category = recycler.question_module.category_of(record.id);
        if (!category || !(category->persistent || category->excluded)) marks.add(record.difficulty, record.level);
    }
    return marks;
}

void store_record(const Xml& save, int mg_index, double of_step, double of_level, double of_module, LevelStep step)
{
    const std::string record = progress_path(mg_index) + ".";
    xmlSetData(save, record + "current_sublevel_progress", of_step);
    xmlSetData(save, record + "current_level_progress", of_level);
    xmlSetData(save, record + "mg_progress", of_module);
    xmlSetData(save, record + "current_level", step.dashed());
}

/// Null when the record is missing or incomplete.
Json scp_prepare_qr_progression_data_for_upload(const Xml& save, int mg_index)
{
    Json record;
    for (const char* element : record_elements) {
        const std::string path = progress_path(mg_index) + "." + element;
        if (!xml_has(save, path)) return nullptr;
        record[element] = xmlGetData(save, path);
    }
    return record;
}

} // namespace

std::string progress_path(int mg_index)
{
    return fmt::format("root.player.mgs_qr_progress.mg_{}", mg_index);
}

void QuestionRecycler::scp_calculate_qr_progressions()
{
    if (challenge_mode || arr_qr_cats.empty()) return;
    firebase_perf_start_trace("QR_Progress_Calculation");
    const Marks full = full_marks(*this);
    const Marks earned = earned_marks(*this);
    current_sublevel_completion_progress = scp_safe_divide(earned.step * 100, full.step);
    current_level_completion_progress = scp_safe_divide(earned.level * 100, full.level);
    mg_completion_progress = scp_safe_divide(earned.module * 100, full.module);

    const _player& player = the<_player>();
    store_record(player.player_data_xml, mg_index, current_sublevel_completion_progress,
                 current_level_completion_progress, mg_completion_progress, current_step());
    xmlToFile(player.player_data_xml, account_file("player_save", player.iUID));
    firebase_perf_stop_trace("QR_Progress_Calculation");
}

std::string progress_upload(int first_minigame, int last_minigame)
{
    const UserId uid = the<_player>().iUID;
    const Xml save = xmlFromFile(account_file("player_save", uid));
    Json data;
    for (int mg_index = first_minigame; mg_index <= last_minigame; ++mg_index)
        if (Json record = scp_prepare_qr_progression_data_for_upload(save, mg_index); !record.is_null())
            data[fmt::format("mg_{}", mg_index)] = std::move(record);
    return data.is_null() ? "" : json_text({{"id", uid}, {"data", data}});
}

bool scp_upload_all_qr_progression_data(const Callback& callback)
{
    const std::string body = progress_upload(1, last_minigame);
    if (!body.empty()) scp_http_request_jpost(callback, "setMGsQRProgress.php", body);
    return !body.empty();
}

void scp_write_progress_data_from_server_to_xml(const ReplyValue& records)
{
    if (!records.is_object())
        return show_debug("Error - scp_write_progress_data_from_server_to_xml - argument is not a map!");
    for (int mg_index = 1; mg_index <= last_minigame; ++mg_index) {
        const ReplyValue record = records[fmt::format("mg_{}", mg_index)];
        for (const char* element : record_elements)
            if (record[element].present())
                xmlSetData(the<_player>().player_data_xml, progress_path(mg_index) + "." + element,
                           record[element].text());
    }
}

void reset_progress(const Xml& save)
{
    for (int mg_index = 1; mg_index <= last_minigame; ++mg_index)
        if (xml_has(save, progress_path(mg_index))) store_record(save, mg_index, 0, 0, 0, {});
}

} // namespace wb
