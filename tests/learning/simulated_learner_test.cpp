/*
 * Simulates 120 days of practice in one minigame and compares the recycler with a diary that the
 * test keeps by itself. Each day the learner opens a window, answers due words until a serving has
 * none, notes the standing, closes the window and skips 24 hours. An offline week, restarts and a
 * deleted data file fall in between, so the levels have to survive in the file or on the server.
 * At the end the rests, the order of the steps and the finished module are checked.
 */
#include "learning/progress.hpp"
#include "player/_player.hpp"
#include "player/save_sections.hpp"
#include "support/learner.hpp"
#include "support/practice_window.hpp"

#include <set>

namespace wb {
namespace {

constexpr int minigame = 4;
constexpr int days = 120;
constexpr int words_per_game = 4;
constexpr int days_of_rest[] = {0, 0, 2, 4, 8, 16, 35};
constexpr int easy_words = 48; ///< Those of level 1 are learned at word level 4, the others at 7.

/// A child who practises every day, answers only the words that have come due, and now and then slips. The diary is
/// kept apart from the recycler's records, so it shows whatever a restart or the server changes.
class SimulatedLearner : public OnlineTownTest {
protected:
    struct Entry {
        int level = 0;
        int day = 0;
    };

    bool is_due(int id)
    {
        const auto [level, day] = diary[id];
        // The level is compared first, which keeps the lookup inside days_of_rest: that has
        // entries for levels 0 to 6, and a word at 7 is already learned. A new word gets level 0
        // and day 0 in the diary and is due at once.
        return level < (id <= easy_words ? 4 : 7) && today - day >= days_of_rest[level];
    }

    void practise(practice_window& window)
    {
        // A new word can be answered twice in a day, going from 0 to 1 to 2, before it rests for
        // two days. Servings are therefore repeated until one brings nothing due.
        for (bool has_answered = true; has_answered && !HasFailure();) {
            has_answered = false;
            for (const int id : window.serve(words_per_game)) {
                if (window.challenge_mode) return;
                const WordRecord& record = *window.record(id);
                ASSERT_EQ(record.level, diary[id].level) << "word " << id << " on day " << today;
                ASSERT_EQ(window.scp_mg_analytics_question_recycler_should_question_appear(record), is_due(id));
                if (!is_due(id)) continue;
                answer(window, id);
                has_answered = true;
            }
        }
    }

    void answer(practice_window& window, int id)
    {
        Entry& entry = diary[id];
        // This has to come before the entry is overwritten with today. Levels 0 and 1 have no rest
        // to record.
        if (entry.level > 1) rests[entry.level].insert(today - entry.day);
        // The insertion is reached only at level 2 and for multiples of 5, and it succeeds once
        // per word. Word 5 thus fails its first answer at level 2, drops to 1 and is right from
        // then on.
        const bool is_right = entry.level != 2 || id % 5 != 0 || !slips.insert(id).second;
        window.answer(id, is_right);
        entry = {is_right ? entry.level + 1 : 1, today};
    }

    void note_standing(const practice_window& window)
    {
        steps.push_back(window.current_step());
        learned.insert(window.arr_qr_learned_cats.begin(), window.arr_qr_learned_cats.end());
    }

    int today = 0;
    std::map<int, Entry> diary;
    std::set<int> slips;
    std::map<int, std::set<int>> rests; ///< By level: after how many days its words came back.
    std::vector<LevelStep> steps;
    std::set<std::string> learned;
};

/// Three steps. The first two have more categories than a pool holds, in groups that are complete before the step is.
QueryFields curriculum()
{
    QueryFields leaves;
    int id = 1;
    for (const char* path : {"1-1.Food.Fruit", "1-1.Food.Meals", "1-1.Pets.Big", "1-1.Pets.Small", "1-2.Home.Rooms",
                             "1-2.Home.Things", "1-2.Town.Shops", "1-2.Town.Streets", "2-1.Jobs", "2-1.Sports"}) {
        leaves.emplace_back(path, fmt::format("{}-{}", id, id + 5));
        // Ten categories of six words give the ids 1 to 60. The eight categories of level 1 end at
        // 48, which has to agree with easy_words.
        id += 6;
    }
    return leaves;
}

TEST_F(SimulatedLearner, FinishesAModuleIn120Days)
{
    const std::string condition = "Special_Learning_Conditions.MG4.C";
    write_made_up_module(curriculum(), {{condition + "0.Category_Name", "1-1"},
                                        {condition + "0.Level_Learned", "4"},
                                        {condition + "1.Category_Name", "1-2"},
                                        {condition + "1.Level_Learned", "4"},
                                        {condition + "2.Category_Name", "2-1"},
                                        {condition + "2.Level_Learned", "7"}});
    bool is_finished = false;
    for (today = 0; today < days && !HasFailure(); ++today) {
        const bool is_offline_week = today >= 21 && today < 28;
        drive.set_online(!is_offline_week);
        // Day 25 lies in the offline week, so that restart has only local data to go by, while
        // days 30 and 70 are online. On day 40 the file is deleted and the levels have to come
        // from the server.
        if (today == 25 || today == 30 || today == 70) {
            drive.restart();
            reach_town(drive);
        }
        if (today == 40) xml_delete_file(ModuleFile(made_up_module, the<_player>().iUID).p_qr_data_file);

        const auto window = practice_window::open(drive, minigame, made_up_module);
        practise(*window);
        note_standing(*window);
        is_finished = window->challenge_mode;
        window->close(drive);
        drive.skip_time(24h);
    }

    // A word that came back too early or too late would add a second number to the set of its
    // level.
    EXPECT_EQ(rests, (std::map<int, std::set<int>>{{2, {2}}, {3, {4}}, {4, {8}}, {5, {16}}, {6, {35}}}));
    EXPECT_EQ(slips.size(), 12u);
    EXPECT_TRUE(std::ranges::is_sorted(steps));
    EXPECT_EQ(std::set(steps.begin(), steps.end()), (std::set<LevelStep>{{1, 1}, {1, 2}, {2, 1}}));
    EXPECT_TRUE(learned.contains("1-1.Food") || learned.contains("1-1.Pets"));
    EXPECT_TRUE(learned.contains("2-1"));
    EXPECT_TRUE(is_finished);
    EXPECT_EQ(game_progress(the<_player>().player_data_xml, minigame).of_module, 100);
}

} // namespace
} // namespace wb
