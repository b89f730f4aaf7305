/*
 * Runs the recycler on small made-up modules, so that its rules for choosing, resting and learning
 * words can be followed by hand. A test writes the module's categories and id ranges first and
 * then opens a practice window, which reads them; answers change word levels, and skipped time
 * makes words due again. Closing saves the standing, so several tests close one window and open
 * another to see what is kept. The last test plays shipped modules through instead.
 */
#include "data/config.hpp"
#include "data/packages/package_store.hpp"
#include "learning/progress.hpp"
#include "platform/files.hpp"
#include "player/save_sections.hpp"
#include "support/lone_player.hpp"
#include "support/practice_window.hpp"
#include "ui/fwd.hpp"

#include <set>

namespace wb {
namespace {

using Paths = std::vector<std::string>;
constexpr Seconds day = 24h;

class Recycler : public LonePlayerTest {
protected:
    Recycler() { create<_QR_system>(); }

    Ref<practice_window> open(int minigame = 4, int highest_word_level = 5)
    {
        xmlSetData(game_config(), "root.R1.QR_max_word_level", highest_word_level);
        return practice_window::open(drive, minigame, made_up_module);
    }

    // Answering each word as often as there are levels brings it to the top from any start, since
    // further right answers do not raise it. The paths in arr_qr_cats must exist in the module,
    // because each is looked up and used directly.
    static void learn_pool(practice_window& window)
    {
        for (const std::string& path : window.arr_qr_cats)
            for (const int id : window.question_module.category(path)->ids)
                for (int time = 0; time < window.max_level_for_words; ++time) window.answer(id);
    }
};

TEST(WordRecords, RoundTripAndLoseOnlyTheCorrupt)
{
    const std::string sound = "4-1.2-137-1700000000-2,4-6.3-9-5-0-12";
    // The record with three fields and the stray word at the end are dropped, while the sixth
    // field of the second sound record survives the round trip.
    EXPECT_EQ(word_records_text(parse_word_records(",4-1.2-137," + sound + ",delete_this")), sound);
    EXPECT_EQ(parse_word_record(" 4-1.2 - 137-9-2"), (WordRecord{4, {1, 2}, 137, 9, 2}));
    for (const char* text : {"2-3", "2.3", "2.3-4"}) EXPECT_EQ(parse_level_step(text), (LevelStep{2, 3}));
    for (const char* text : {"", "3", "-4"}) EXPECT_EQ(parse_level_step(text), std::nullopt);
}

TEST_F(Recycler, AModuleIsReadStepByStepAndShallowLeavesFirst)
{
    write_made_up_module(
        {{"1-1.A.B", "1-4"}, {"1-1.AB", "4-6"}, {"1-2.C", "150-149"}, {"2-1.D", "7-8"}, {"4-1.Lost", "9-9"}},
        {{"Excluded_Categories.MG4", "1-1.A,2-1"}});
    const QuestionModule module(xmlFromFile(question_module_file(made_up_module)), 4);

    Paths paths, excluded;
    for (const Category& category : module.arr_qr_all_cats)
        (category.excluded ? excluded : paths).push_back(category.path);
    // Excluding 1-1.A takes out 1-1.A.B but not 1-1.AB, so exclusions match whole parts of a path.
    // The reversed range of 1-2.C leaves the category in place without words, and 4-1.Lost, with
    // no level 3 before it, is not read at all.
    EXPECT_EQ(paths, (Paths{"1-1.AB", "1-2.C"}));
    EXPECT_EQ(excluded, (Paths{"1-1.A.B", "2-1.D"}));
    EXPECT_EQ(module.category_of(4)->path, "1-1.AB");
    for (const int id : {9, 149, 150}) EXPECT_EQ(module.category_of(id), nullptr);
}

TEST_F(Recycler, EachLevelRestsForItsOwnTime)
{
    write_made_up_module({{"1-1.A", "1-6"}});
    const auto window = open(4, 9);
    const auto is_due = [&] {
        return window->scp_mg_analytics_question_recycler_should_question_appear(*window->record(1));
    };
    EXPECT_TRUE(is_due());
    window->answer(1);
    EXPECT_TRUE(is_due());
    // The first right answer gave level 1, which has no wait; these raise the word from 2 to 7.
    // Each round looks two seconds before the wait ends and one second after it: for level 2, at 2
    // days - 2 s and at 2 days + 1 s.
    for (const int days : {2, 4, 8, 16, 35, 64}) {
        window->answer(1);
        drive.skip_time(days * day - 2s);
        EXPECT_FALSE(is_due()) << days;
        drive.skip_time(3s);
        EXPECT_TRUE(is_due()) << days;
    }
    window->answer(1);
    window->answer(1, false);
    drive.skip_time(999 * day);
    // The right answers add up to 1 + 6 + 1 = 8. The wrong one after them leaves the level there,
    // and even 999 days do not make the word due.
    EXPECT_EQ(window->record(1)->level, 8);
    EXPECT_FALSE(is_due());
}

/// Else a learned word would be due at every serving once its wait is over, and its category would be served for ever.
TEST_F(Recycler, ARightAnswerAtTheTopLevelStartsItsWaitAgain)
{
    // The index is the word's level: a word at level 4 rests for 8 days.
    constexpr int wait_in_days[] = {0, 0, 2, 4, 8, 16, 35, 64};
    for (int top = 2; top <= 7; ++top) {
        write_made_up_module({{"1-1.A", "1-1"}});
        const auto window = open(4, top);
        for (int time = 0; time < top; ++time) window->answer(1);
        drive.skip_time(wait_in_days[top] * day);
        EXPECT_TRUE(window->scp_mg_analytics_question_recycler_should_question_appear(*window->record(1))) << top;
        window->answer(1);
        EXPECT_EQ(window->record(1)->level, top);
        EXPECT_FALSE(window->scp_mg_analytics_question_recycler_should_question_appear(*window->record(1))) << top;
        window->close(drive);
    }
}

TEST_F(Recycler, ServesDueThenWaitingThenLearnedWords)
{
    write_made_up_module({{"1-1.A", "1-5"}});
    const auto window = open();
    // Nine answers exceed the five levels, so words 1 to 3 are learned. Word 4 stops at level 2
    // and has to wait. Word 5 climbs to 4 and falls back through its wrong answer, which makes it
    // due, so it is served before word 4. Id 999 lies in no category.
    for (const auto& [id, right_answers] : {std::pair{1, 9}, {2, 9}, {3, 9}, {4, 2}, {5, 4}})
        for (int time = 0; time < right_answers; ++time) window->answer(id);
    window->answer(5, false);
    window->answer(999);

    EXPECT_EQ(window->record(1)->level, window->max_level_for_words);
    EXPECT_EQ(window->serve(2), (std::vector{5, 4}));
    // Only five words exist, so a request for six is not filled up with repeats.
    EXPECT_EQ(window->serve(6).size(), 5u);
    EXPECT_EQ(QR_scheduler_list(), window->scheduled_words_list);
}

TEST_F(Recycler, APersistentCategoryIsEachMinigamesOwnAndMayBeLearnedSooner)
{
    const std::string condition = "Special_Learning_Conditions.MG4.C0.";
    write_made_up_module({{"1-1.Own.A", "1-2"}, {"1-1.Shared", "3-4"}}, {{condition + "Category_Name", "1-1.Own"},
                                                                         {condition + "Level_Learned", "3"},
                                                                         {condition + "Persistent_Data", "1"}});
    const auto window = open(4);
    for (int time = 0; time < 4; ++time)
        for (const int id : {1, 3}) window->answer(id);
    EXPECT_EQ(window->record(1)->level, 3);
    EXPECT_EQ(window->record(1)->owner, 4);
    window->close(drive);
    EXPECT_EQ(game_progress(player().player_data_xml, 4).of_module, 43.75); // 7 of 2 x 3 + 2 x 5

    const auto other = open(5);
    other->serve(1);
    // Minigame 5 starts word 1 afresh because that record belongs to minigame 4, but it finds word
    // 3 at the shared level.
    EXPECT_EQ(other->record(1)->level, 0);
    EXPECT_EQ(other->record(3)->level, 4);
}

TEST_F(Recycler, StepsThatAreLeftOutArePassedOver)
{
    write_made_up_module({{"1-1.A", "1-2"}, {"1-2.B", "3-4"}, {"1-2.C", "5-6"}, {"1-3.D", "7-8"}, {"2-1.E", "9-9"}},
                         {{"Excluded_Categories.MG4", "1-1,1-2.C,1-3"}});
    const auto window = open();
    // Naming 1-1 or 1-3 removes a whole step, and naming 1-2.C a single category. Learning 1-2.B
    // therefore leads past 1-3 straight to step 2-1, where word 9 is the only one.
    EXPECT_EQ(window->arr_qr_cats, Paths{"1-2.B"});
    learn_pool(*window);
    EXPECT_EQ(window->serve(6), std::vector{9});
    EXPECT_EQ(window->current_step(), (LevelStep{2, 1}));
}

TEST_F(Recycler, AFinishedModuleEndsInChallengeMode)
{
    // With the lower of these, the step above the highest level leads back into that level.
    for (const char* highest_level : {"1", "2"}) {
        write_made_up_module({{"1-1.A", "1-4"}, {"2-1.B", "5-8"}}, {{"Category_Data.Max_Level", highest_level}});
        const auto window = open();
        for (int pool = 0; pool < 2; ++pool) {
            learn_pool(*window);
            EXPECT_EQ(window->serve(6).size(), 4u);
        }
        EXPECT_TRUE(window->challenge_mode);
        // Once the module is finished, a wrong answer leaves a learned word at its top level.
        window->answer(1, false);
        EXPECT_EQ(window->record(1)->level, window->max_level_for_words);
        window->close(drive);
    }
}

TEST_F(Recycler, ThePlacementRaisesTheLevelButNeverLowersIt)
{
    write_made_up_module({{"1-1.A", "1-2"}, {"2-1.B", "3-4"}, {"3-1.C", "5-6"}});
    auto window = open();
    window->answer(1);
    window->close(drive);

    // The first history raises the learner to level 3, whose words are 5 and 6. The second ends
    // with a 2, yet level 3 is still served. Word 1 keeps its level 1 throughout, so the words
    // that are skipped do not count as learned.
    for (const char* history : {"[1-100,3-200]", "[3-200,2-300]"}) {
        player().dEval = history;
        window = open();
        EXPECT_GE(window->serve(1).at(0), 5);
        EXPECT_EQ(window->record(1)->level, 1);
        window->close(drive);
    }
}

TEST_F(Recycler, RepeatedAndMissingRecordsAreMended)
{
    write_made_up_module({{"1-1.A", "10-12"}});
    const ModuleFile file(made_up_module, uid);
    // Word 10 comes twice and its first record wins. Word 99 is unknown to the module but is kept,
    // the record cut off after its step is dropped, and word 11, which had none, is added at the
    // end.
    file.store(4, {.current_categories = "1-1.A,1-1. A",
                   .shared_learned_categories = "1-1.X,1-1.Y",
                   .shared_words_data = "5-1.1-10-7-2,5-1.1-10-8-4,5-1.1-12-7-3,5-1.1-99-7-1,5-1.1"});
    open()->close(drive);

    const StoredLearning stored = file.read(4);
    EXPECT_EQ(stored.current_categories, "1-1.A");
    EXPECT_EQ(stored.shared_learned_categories, "1-1.X,1-1.Y");
    EXPECT_TRUE(stored.shared_words_data.starts_with("5-1.1-10-7-2,5-1.1-12-7-3,5-1.1-99-7-1,5-1.1-11-"));
    EXPECT_TRUE(file.played_while_offline(4));
}

TEST_F(Recycler, OnlyAReplayTakesTheWarmState)
{
    write_made_up_module({{"1-1.A", "1-2"}});
    const auto window = open(4);
    window->arr_qr_shared_learned_cats = {"saved"};
    window->close(drive, true);
    const ModuleFile file(made_up_module, uid);
    file.store(4, {.shared_learned_categories = "changed"});

    const auto replay = open(4);
    EXPECT_EQ(replay->arr_qr_shared_learned_cats, Paths{"saved"});
    replay->close(drive, true);
    // Closing wrote the file anew, so the change has to be made a second time. Minigame 5 then
    // reads the file, although minigame 4 has just been closed for a replay.
    file.store(4, {.shared_learned_categories = "changed"});
    EXPECT_EQ(open(5)->arr_qr_shared_learned_cats, Paths{"changed"});
}

TEST_F(Recycler, ContentIsReadOnlyFromInsideThePackage)
{
    const Xml meta = xml_from_text("<root><nr_of_records>2</nr_of_records><R0><Record_KEY>1</Record_KEY>"
                                   "<Word>cat</Word><1><NPC>Hi</NPC><A>Hello</A></1></R0>"
                                   "<R1><Record_KEY>3</Record_KEY><Word>secret</Word></R1></root>");
    xmlToFile(meta, "extracted/qr_all/meta.xml");
    // The same content also lies outside the package, just where the path with two parent steps
    // leads. A missing result for word 3 therefore means that the path was refused, not that there
    // was nothing to find.
    xmlToFile(meta, "meta.xml");
    write_made_up_module({{"1-1.A", "1-2"}, {"1-1.B", "3-3"}},
                         {{"Category_Data.1-1.A.Meta_File_Location", "meta.xml"},
                          {"Category_Data.1-1.B.Meta_File_Location", "..\\..\\meta.xml"}});
    const auto window = open();
    const auto read = [&](int id) {
        return window->scp_mg_analytics_question_recycler_read_record_meta_data(id, {"Word", "Image_Location"});
    };
    EXPECT_EQ(read(1), (Paths{"cat", "0"}));
    // Word 2 has a category but no record in the content, and word 4 has no category.
    for (const int id : {2, 3, 4}) EXPECT_EQ(read(id), std::nullopt) << id;
    EXPECT_EQ(window->read_record_groups(1, {"1"}), (std::vector<FieldGroup>{{{"NPC", "Hi"}, {"A", "Hello"}}}));
}

TEST_F(Recycler, AMissingModuleServesNothingAndEndlessLoadingIsStopped)
{
    ensure_package("locs", false);
    const auto window = open();
    EXPECT_TRUE(window->serve(6).empty());
    // Opening was the first load, so this loop brings the count to 20. The next one destroys the
    // window and puts up a dialog.
    for (int load = 2; load <= 20; ++load) window->scp_mg_analytics_question_recycler_load_data();
    EXPECT_TRUE(window);
    window->scp_mg_analytics_question_recycler_load_data();
    EXPECT_FALSE(window);
    EXPECT_TRUE(exists<p_gui_user_confirm>());
}

TEST_F(Recycler, TheShippedWordsFillEveryServingOfAllSixLevels)
{
    ensure_package("qr_all", false);
    const std::tuple<int, const char*, std::size_t> modules[] = {
        {1, "Word_Definition", 180}, {2, "Word_String", 180}, {4, "Image_Location", 360}};
    for (const auto& [module, field, least_words] : modules) {
        const auto window = practice_window::open(drive, module, module);
        std::set<int> words, levels;
        int games = 0;
        // The serving that switches challenge mode on ends the loop before its words are counted,
        // so the words and levels collected come from ordinary servings.
        for (std::vector<int> ids = window->serve(6); !window->challenge_mode; ids = window->serve(6)) {
            ASSERT_EQ(ids.size(), 6u);
            ASSERT_LT(++games, 1000) << "stuck in " << window->current_step().dashed();
            drive.skip_time(70 * day); // However slow the learner, nothing holds the pool for ever.
            levels.insert(window->cats_difficulty);
            for (const int id : ids) {
                window->answer(id);
                if (!words.insert(id).second) continue;
                const auto content = window->scp_mg_analytics_question_recycler_read_record_meta_data(id, {field});
                ASSERT_TRUE(content) << id;
                EXPECT_TRUE(module != 4 || files().exists("extracted/qr_all/Images/" + content->front()));
            }
        }
        EXPECT_GE(words.size(), least_words);
        EXPECT_EQ(levels, (std::set{1, 2, 3, 4, 5, 6}));
        window->close(drive);
    }
}

} // namespace
} // namespace wb
