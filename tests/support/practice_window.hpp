/*
 * Runs the question recycler without a real minigame, and writes a question module that it can
 * load. launch() hands the window to the recycler and starts the loading, and open() also waits
 * until an alarm has set is_ready; questions are served and answered after that. begin_closing()
 * saves and then sends `_QR_system` its closing event, while close() also waits for the window to
 * go.
 */
#pragma once

#include "data/xml/xml.hpp"
#include "drive/driver.hpp"
#include "learning/_QR_system.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb {

/// The least that a minigame is to the question recycler.
class practice_window : public Kind<practice_window>, public QuestionRecycler {
public:
    bool is_ready = false;

    /// Prepares and starts loading.
    static Ref<practice_window> launch(int minigame, int module)
    {
        const auto window = create<practice_window>();
        window->mg_index = minigame;
        window->qr_module_number = module;
        window->scp_prepare_mg_for_question_recycler(*window);
        window->scp_mg_analytics_question_recycler_load_data();
        return window;
    }

    static Ref<practice_window> open(Driver& drive, int minigame, int module)
    {
        drive.game();
        const auto window = launch(minigame, module);
        drive.until([&] { return window->is_ready; }, "the questions");
        return window;
    }

    /// The ids of a serving.
    std::vector<int> serve(int n)
    {
        // The serving is left in scheduled_words_list, from which the ids are taken in the same
        // order.
        scp_mg_analytics_question_recycler_get_questions_scheduled_for_now(n);
        std::vector<int> ids;
        for (const WordRecord& record : scheduled_words_list) ids.push_back(record.id);
        return ids;
    }

    void answer(int question, bool is_right = true)
    {
        if (is_right)
            scp_mg_analytics_question_recycler_answer_correct(question);
        else
            scp_mg_analytics_question_recycler_answer_wrong(question);
    }

    WordRecord* record(int question) { return scp_mg_analytics_question_recycler_get_question_data_by_id(question); }

    void begin_closing(bool keep_warm = false)
    {
        scp_mg_analytics_question_recycler_save_data_to_xml(true, keep_warm);
        perform_event<_QR_system>(_QR_system::close_minigame);
    }

    void close(Driver& drive, bool keep_warm = false)
    {
        begin_closing(keep_warm);
        drive.gone<practice_window>(25s);
    }

private:
    // The number is not looked at, so any alarm of the window marks the questions as ready.
    void on_alarm(int /*number*/) override { is_ready = true; }
};

/// No game has a module of this number, so a test can make it up.
inline constexpr int made_up_module = 5;

/// Writes that module from leaves such as {"1-1.Food.Fruit", "1-4"}, and further values by their path.
inline void write_made_up_module(const QueryFields& leaves, const QueryFields& more = {})
{
    const Xml module = xml_new();
    xmlSetData(module, "Category_Data.Min_Level", 1);
    xmlSetData(module, "Category_Data.Max_Level", 6);
    for (const auto& [leaf, range] : leaves) {
        // For "1-4", level holds the first index and sub the last, so the count is 4 - 1 + 1 = 4.
        // A range that cannot be parsed throws here.
        const LevelStep bounds = parse_level_step(range).value();
        xmlSetData(module, "Category_Data." + leaf + ".Question_Indexes", range);
        xmlSetData(module, "Category_Data." + leaf + ".Count", bounds.sub - bounds.level + 1);
        // Climbs from the leaf and enters each name in its parent's list: "1-1.Food.Fruit" puts
        // Fruit under "1-1.Food", then Food under "1-1", and stops there since no dot is left.
        for (std::string path = leaf; contains_text(path, "."); path = trim_last_category_from_path(path)) {
            const std::string list = "Category_Data." + trim_last_category_from_path(path) + ".Categories";
            const std::string name = path.substr(path.rfind('.') + 1);
            // Leaves that share a parent climb the same path, so a name that is already listed is
            // not added twice.
            if (std::ranges::count(xml_list(module, list), name) == 0)
                xmlSetData(module, list, fmt::format("{},{}", scp_xml_get_node_data(module, list), name));
        }
    }
    // These come last, so a test can replace a value set above, such as the highest level.
    for (const auto& [path, value] : more) xmlSetData(module, path, value);
    xml_delete_file(question_module_file(made_up_module));
    xmlToFile(module, question_module_file(made_up_module));
}

} // namespace wb
