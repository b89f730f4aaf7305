/*
 * Loads towns from chosen layout strings and checks what becomes of them: what is saved, how jobs
 * run and finish, when the picture is redrawn and when the townspeople speak. A layout holds
 * buildings, colours and plots as dash-separated entries; a building is two cell numbers, a
 * catalogue id and a level. The player's saved strings are compared in the same form, often after
 * a restart that loads the town from them. The driver moves time on, so the lengths of the waits
 * are part of what is tested.
 */
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "drive/virtual_speech.hpp"
#include "player/alliance_records.hpp"
#include "runtime/tween.hpp"
#include "screens/login/gui_first_time_welcome.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/tutorial/gui_tutorial.hpp"
#include "support/learner.hpp"
#include "support/lone_town.hpp"
#include "town/emotes.hpp"
#include "town/images.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/gui_tax_button.hpp"
#include "town/interaction/hud/hud_buttons.hpp"
#include "town/layout_strings.hpp"
#include "town/mission_badges.hpp"
#include "town/objects/build_timers.hpp"
#include "town/objects/p_building.hpp"
#include "town/tools/panels/gui_building_info_popup.hpp"
#include "town/unlocks.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace wb {
namespace {

constexpr int house = 2;
constexpr Rect opening_view{448, 252, 1664, 936};
constexpr Rect close_view{896, 484, 768, 432};

// Without a layout the driver loads the default town. An empty TownLayout{} is something else: its
// strings hold nothing, and still the town hall stands.
struct TownDriver : Driver {
    explicit TownDriver(std::optional<TownLayout> layout = {}) : Driver(lone_town(std::move(layout)))
    {
        settle_town(*this);
    }

    void reopen()
    {
        restart();
        settle_town(*this);
    }
};

_player& player()
{
    return the<_player>();
}

TEST(LoneTown, TheDefaultTownSavesAsItLoaded)
{
    TownDriver drive;
    EXPECT_TRUE(scp_compare_data_strings(scp_make_level_save_string(), config_text("root.R1.default_town"), ","));
    EXPECT_EQ(scp_make_color_save_string(), config_text("root.R1.default_town_color"));
    EXPECT_EQ(scp_make_plots_save_string(), config_text("root.R1.default_town_plots"));
    EXPECT_EQ(the<_town>().t_landplots, the<_town>().t_expected_landplots);
    EXPECT_EQ(the<_town>().iResidential, 2);
    EXPECT_GT(global().g_population, 0);
    EXPECT_EQ(scp_check_buildings_to_unlock(false), std::vector<std::string>{});

    drive.shot("whole_island.png");
    town_camera() = opening_view;
    drive.shot("new_town.png");
    town_camera() = close_view;
    drive.shot("new_town_close.png");
}

TEST(LoneTown, EveryKindHasArtNamesAndJobs)
{
    TownDriver drive{grown_town(300)};
    town_camera() = opening_view;
    drive.shot("full_town.png");
    for (int id = 1; id <= last_catalogue_id; ++id) {
        SCOPED_TRACE(id);
        // Jobs are indexed by the level they start from, so the last job of a kind is at top - 1.
        // For a house, whose top level is 9, that is job_record(2, 8). Frames count from 0, hence
        // the + 1 below.
        const int top = max_level_for_id(id);
        EXPECT_EQ(get_sprite_for_id(id).frames, frame_for_level(top) + 1);
        EXPECT_EQ(static_cast<bool>(get_mask_for_id(id)), !is_plot_id(id));
        EXPECT_NE(get_desc_for_id(id), "");
        EXPECT_NE(get_name_dbjob(id, top - 1), "");
        EXPECT_GT(job_record(id, top - 1).cost_cash, 0);
    }
    EXPECT_EQ(job_lock(job_record(house, 0)), JobLock::none);
    EXPECT_LT(job_record(house, 0).cost_time, 60);
}

TEST(LoneTown, ADamagedSaveLoadsWhatItCan)
{
    // Id 30 belongs among the plots, 99 is no known id and 50 lies outside the grid, so these
    // buildings go, while level 77 is brought down to 9. The first colour names cell {7, 7} by the
    // single number 287, and its 200-10-10 stands against the later entry for that cell. Of the
    // plots, 8-8 lies under the library and id 2 is no plot. The town hall is added at 19, 19
    // although the save has none.
    TownDriver drive{TownLayout{.buildings = "7-7-12-3,9-9-30-1,x,3-3-99-1,50-3-2-1,12-12-2-77",
                                .colours = "287-200-10-10,7-7-0-0-255",
                                .plots = "8-8-30-1,30-30-31-1,3-30-2-1"}};
    EXPECT_EQ(scp_make_level_save_string(), "7-7-12-3,12-12-2-9,19-19-1-1");
    EXPECT_EQ(object_at({7, 7})->paint, (Colour{200, 10, 10}));
    EXPECT_EQ(scp_make_plots_save_string(), "30-30-31-1") << "the plot under the library is gone";
    EXPECT_TRUE(scp_grid_cell_is_blocked({8, 8})) << "and did not free the library's cells";
    EXPECT_FALSE(create_town_object(town_hall_id, {3, 3}, 1));
}

TEST(LoneTown, AnUnreadableTownIsNotSavedAsAnEmptyOne)
{
    // A word, bare separators, numbers out of range and a broken UTF-8 sequence each fill all four
    // strings. A town hall must still stand, yet saving has to leave dTown as it was, or whatever
    // the string held would be lost.
    for (const std::string damage : {"undefined", ",,--,", "99999999999-1e308-nan-inf", "\xC3<&"}) {
        TownDriver drive{TownLayout{damage, damage, damage, damage}};
        EXPECT_TRUE(exists<building_1>());
        save_town_before_leaving();
        EXPECT_EQ(the<_player>().dTown, damage);
    }
}

TEST(LoneTown, AConstructionSurvivesARestartAndFinishes)
{
    TownDriver drive{TownLayout{}};
    // Level 0 is a building site, whose job is job_record(house, 0). After 5 seconds the clock
    // reads 0:15 or 0:16, and the restart must pick the job up with the time that remained, give
    // or take a second, rather than start it over.
    const JobRecord job = job_record(house, 0);
    create_town_object(house, {24, 18}, 0)->paint = colour::purple;
    drive.wait(5s);
    EXPECT_TRUE(drive.shows("0:15") || drive.shows("0:16"));
    town_camera() = close_view;
    drive.shot("building_site.png");

    drive.reopen();
    const Ref<p_building> site = object_at({24, 18});
    ASSERT_TRUE(site);
    EXPECT_NEAR(site->build_time, job.cost_time - 5, 1);
    EXPECT_EQ(site->paint, colour::purple);

    drive.wait(Seconds(site->build_time + 1));
    EXPECT_EQ(site->building_level, 1);
    EXPECT_EQ(player().iXp, job.reward_xp);
    EXPECT_TRUE(the<_build_timers_manager>().timers.empty());
    // The save follows the finished job, so it gets a second before the strings are read.
    drive.wait(1s);
    EXPECT_EQ(player().dTown, "19-19-1-1,24-18-2-1");
    EXPECT_EQ(player().dActiveJobs, "");
}

TEST(LoneTown, ABuildersBarCountsDownOnTheAmbientStepsOnly)
{
    TownDriver drive{TownLayout{}};
    create_town_object(house, {24, 18}, 0);
    drive.wait(2s);
    // Reads the first timer in the map, so it needs the map to hold one, which is asserted before
    // the first call.
    const auto shown = [] { return the<_build_timers_manager>().timers.begin()->second.shown; };
    ASSERT_EQ(the<_build_timers_manager>().timers.size(), 1U);
    const int first = shown();
    std::set<int> seen{first};
    for (int frame = 0; frame < frames_in(3s); ++frame) {
        const int before = shown();
        drive.step();
        if (shown() == before) continue;
        EXPECT_EQ(since_ambient_step(), 0s) << "it ticked between the steps, at " << shown();
        EXPECT_EQ(shown(), before - 1);
        seen.insert(shown());
    }
    // The first reading and three ticks in 3 seconds make four different numbers.
    EXPECT_EQ(seen.size(), 4U) << "it did not count down each second";
}

TEST(LoneTown, UpgradesAreLockedPricedAndCanBeHurried)
{
    // The site at 9, 9 keeps a second job running, which raises the price by a twentieth: a job of
    // 100 would take 105 from the 5000. The first upgrade is refused because the player's level is
    // still too low.
    TownDriver drive{TownLayout{.buildings = "5-5-2-1,9-9-2-0"}};
    const Ref<p_building> home = object_at({5, 5});
    const JobRecord job = home->job;
    home->user_event(p_building::upgrade);
    EXPECT_FALSE(home->has_running_job());

    set_level(player(), job.r_playerlevel);
    home->user_event(p_building::upgrade);
    EXPECT_NEAR(player().iCash, 5000 - job.cost_cash * 1.05, 0.5) << "dearer while another job runs";

    // With both balances empty the hurry is refused and the level stays 1. Then iSpecial1 is
    // filled to exactly the cost and ends at 0. A hurried job brings reward_xp twice, where one
    // that runs its course brings it once.
    player().iSpecial1 = player().iSpecial2 = 0;
    home->user_event(p_building::speed_up);
    EXPECT_EQ(home->building_level, 1);
    player().iSpecial1 = job.speed_up_cost;
    const double xp = player().iXp;
    home->user_event(p_building::speed_up);
    EXPECT_EQ(home->building_level, 2);
    EXPECT_EQ(player().iSpecial1, 0);
    EXPECT_EQ(player().iXp, xp + 2 * job.reward_xp);

    home->user_event(p_building::upgrade);
    EXPECT_FALSE(home->has_running_job()) << "the next level has locks of its own";
}

TEST(LoneTown, ATopLevelBuildingKeepsItsOutputOverARestart)
{
    TownDriver drive{TownLayout{.buildings = "5-5-2-8"}};
    object_at({5, 5})->effect_upgrade = 2;
    object_at({5, 5})->user_event(p_building::finish_job);
    drive.reopen();
    EXPECT_EQ(object_at({5, 5})->building_level, 9);
    EXPECT_EQ(object_at({5, 5})->output_cash, output_record(house, 9).output_cash);
    // Levels 8 and 9 must differ in output, or the check above could not tell which record was
    // used after the reload.
    EXPECT_GT(output_record(house, 9).output_cash, output_record(house, 8).output_cash);
}

TEST(LoneTown, ABoughtPlotBecomesFreeGround)
{
    TownDriver drive{TownLayout{.plots = "10-10-30-1"}};
    const Ref<p_building> plot = object_at({10, 10});
    set_level(player(), plot->job.r_playerlevel);
    plot->user_event(p_building::upgrade);
    // The reference becomes empty when the plot is destroyed, which is how the end of the purchase
    // shows.
    drive.until([&] { return !plot; }, "the purchase", 40s);
    EXPECT_TRUE(scp_grid_building_can_be_placed(scp_grid_get_cell_data_by_indexes({10, 10}), 4));
    drive.reopen();
    EXPECT_FALSE(exists<p_landplot>());
}

TEST(LoneTown, AChangeDuringTheCooldownIsCaughtUpOrSavedOnLeaving)
{
    TownDriver drive{TownLayout{.buildings = "5-5-2-1"}};
    const auto move_house = [&](CellIndex cell) {
        all<p_building>().front()->move_to_cell(cell);
        scp_schedule_town_save(1);
        drive.wait(0.5s);
    };
    // The first save goes through within half a second and starts the cooldown. The move to 7, 7
    // falls within it, so dTown still says 6-6 and catches up during the 3.5 seconds that follow.
    move_house({6, 6});
    EXPECT_EQ(player().dTown, "6-6-2-1,19-19-1-1");
    EXPECT_FALSE(scp_grid_cell_is_blocked({5, 5}));
    move_house({7, 7});
    EXPECT_EQ(player().dTown, "6-6-2-1,19-19-1-1");
    drive.wait(3.5s);
    EXPECT_EQ(player().dTown, "7-7-2-1,19-19-1-1");

    // Leaving cannot wait for a cooldown: confirming the exit has to store the latest cell, 9, 9,
    // and not the 8, 8 before it.
    move_house({8, 8});
    move_house({9, 9});
    drive.key(Key::back);
    drive.until<btn_gui_yes>();
    drive.wait(1s);
    drive.tap<btn_gui_yes>();
    drive.wait(0.8s);
    EXPECT_EQ(player().dTown, "9-9-2-1,19-19-1-1");
}

TEST(Town, TheBackKeyAsksAboutLeavingOnBothDevices)
{
    for (const auto device : {LaunchOptions::Profile::pc, LaunchOptions::Profile::phone}) {
        Driver drive{{.device = device}};
        start_in_town(drive);
        settle_town(drive);
        EXPECT_EQ(global().isPC, device == LaunchOptions::Profile::pc);
        drive.key(Key::back);
        drive.until<btn_gui_yes>(2s);
        EXPECT_TRUE(drive.shows(localizedString("exit_town_confirm")));
    }
}

TEST(LoneTown, ATapNeedsPressAndReleaseOnTheSameFoot)
{
    TownDriver drive{TownLayout{.buildings = "10-19-2-1"}};
    const Vec2 foot = town_to_interface(object_at({10, 19})->bounds().centre());
    const Vec2 hall = town_to_interface(object_at({19, 19})->bounds().centre());
    // Neither a drag from the house to the town hall nor a tap 30 units above the house's middle
    // selects anything. The tutorial and disable_open_setting then each block a tap on the right
    // spot. The same tap works once both are off, which shows that the point was good.
    drive.drag(foot, hall);
    drive.tap(foot - Vec2{0, 30});
    EXPECT_FALSE(context_selection());

    the<_mgc>().tutorial_mode = true;
    drive.tap(foot);
    the<_mgc>().tutorial_mode = false;
    the<_town>().disable_open_setting = true;
    drive.tap(foot);
    EXPECT_FALSE(context_selection());

    the<_town>().disable_open_setting = false;
    drive.tap(foot);
    ASSERT_TRUE(context_selection());
    EXPECT_EQ(context_selection()->object_id, house);
}

TEST(LoneTown, TheLayerIsRedrawnOncePerBurstOfChanges)
{
    TownDriver drive;
    const _surface_controller& layer = the<_surface_controller>();
    const int before = layer.redraws;
    update_selected_building(object_at({19, 19}));
    drive.wait(5s);
    EXPECT_EQ(layer.redraws, before);

    // Five objects come in five successive frames and the layer is redrawn for the burst as a
    // whole, so the counter rises by one and not by five.
    for (int j = 10; j < 15; ++j) {
        create_town_object(58, {25, j}, 1);
        drive.step();
    }
    drive.wait(1s);
    EXPECT_EQ(layer.redraws, before + 1);
}

TEST(LoneTown, PranksAndPaintAreKept)
{
    // An entry is the cell, three colour parts and, where a prank was played, two more numbers,
    // the last being i_cur_graf. The town hall is not in this string and gets an entry, still
    // white, once it has graffiti.
    const std::string colours = "17-22-254-254-254,20-22-255-255-255-0-2,23-22-255-255-255-1-0,23-18-63-167-245-1-4";
    TownDriver drive{TownLayout{.buildings = "17-22-2-4,20-22-2-1,23-22-4-1,23-18-3-7", .colours = colours}};
    p_building& hall = *object_at({19, 19});
    hall.i_cur_graf = -1;
    hall.user_event(p_building::prepare_graffiti);
    EXPECT_GE(hall.i_cur_graf, 1);
    EXPECT_EQ(scp_make_color_save_string(), colours + ",19-19-255-255-255-0-" + std::to_string(hall.i_cur_graf));

    town_camera() = close_view;
    the<_grid>().user_event(_grid::show_lines);
    update_selected_building(object_at({17, 22}));
    drive.step(20);
    drive.shot("pranks.png");
}

TEST(LoneTown, EachJobIsAnnouncedOnceWhenItComesWithinReach)
{
    TownDriver drive;
    set_level(player(), 2);
    EXPECT_EQ(scp_check_buildings_to_unlock(true), (std::vector<std::string>{"6-0", "8-0"}));
    scp_mark_building_unlocked("6-0");
    drive.reopen();
    // 6-0 was marked before the restart and must stay marked, while 8-0, reported but not marked,
    // is reported again.
    set_level(player(), 2);
    EXPECT_EQ(scp_check_buildings_to_unlock(true), std::vector<std::string>{"8-0"});

    player().importing_account = true;
    EXPECT_TRUE(scp_check_buildings_to_unlock(true).empty());
}

TEST(LoneTown, ASmallTownShowsOneEmoteAtATime)
{
    TownDriver drive;
    const Ref<gui_emote> bubble = drive.until<gui_emote>(60s);
    drive.wait(8.5s);
    EXPECT_EQ(count<gui_emote>(), 1);
    EXPECT_TRUE(drive.shows(bubble->text));
    town_camera() = opening_view;
    drive.shot("emote.png");
    drive.tap(bubble);
    drive.wait(0.5s);
    EXPECT_FALSE(bubble);

    EXPECT_EQ((std::vector{emote_limit(7), emote_limit(8), emote_limit(44), emote_limit(300)}),
              (std::vector{1, 2, 4, 5}));
}

TEST(TownEmotes, TheTownspeopleSpeakTheLearnersLanguage)
{
    for (const char* language : {"es", "hi"}) {
        TownDriver drive;
        scp_set_lang(language);
        const Ref<gui_emote> bubble = drive.until<gui_emote>(60s);
        drive.wait(1s);
        const Xml& data = the<_meta>().game_data;
        std::vector<std::string> lines, english;
        // Emotes are numbered from 1, and the first number without lines ends the search. The game
        // data hold keys, each looked up in the learner's language and in English: a bubble that
        // fell back to English would be found in the second list.
        for (int emote = 1; xml_int(data, "root.data.emotes.emote_" + std::to_string(emote) + ".count") > 0; ++emote) {
            const std::string path = "root.data.emotes.emote_" + std::to_string(emote);
            for (int line = 1; line <= xml_int(data, path + ".count"); ++line) {
                const std::string key = scp_xml_get_node_data(data, path + ".text_" + std::to_string(line));
                lines.push_back(localizedString(key));
                english.push_back(localizedString_en(key));
            }
        }
        EXPECT_NE(std::ranges::find(lines, bubble->text), lines.end()) << bubble->text;
        EXPECT_EQ(std::ranges::find(english, bubble->text), english.end()) << bubble->text;
        town_camera() = opening_view;
        drive.shot(fmt::format("emote_{}.png", language));
        // Anything said earlier is dropped, so that the one utterance counted below comes from the
        // tap.
        drive.speech().spoken.clear();
        global().button_speak = true;
        drive.tap(bubble);
        const std::vector<Utterance>& spoken = drive.speech().spoken;
        EXPECT_EQ(spoken.size(), 1U) << language;
        for (const Utterance& utterance : spoken) {
            EXPECT_EQ(utterance.text, to_lower(bubble->text));
            EXPECT_EQ(utterance.language, language);
        }
    }
}

TEST(TownEmotes, NoSpeechBubbleShowsUnderTheButtonThatCollectsTheTaxes)
{
    Driver drive;
    start_in_town(drive);
    const Object& collect = *drive.until<gui_tax_button>(120s);
    int shown = 0;
    for (int second = 0; second < 300; ++second) {
        drive.wait(1s);
        for (const gui_emote* bubble : all<gui_emote>()) {
            if (bubble->image_alpha < 1) continue;
            ++shown;
            ASSERT_FALSE(collect.bounds().overlaps(bubble->bounds())) << bubble->text;
        }
    }
    // Without a full bubble in these five minutes the loop would have checked nothing.
    EXPECT_GT(shown, 0);
}

// A window, a dialog, the tour or Zavu's greeting dims the town to speak over it: a townsperson who began to speak
// under it stood half seen beside the window's cards. The bubbles wait until the town is free again.
TEST(TownEmotes, NoNewSpeechBubbleComesWhileTheTownIsDimmed)
{
    struct Cover {
        const char* name;
        std::function<void(Driver&)> open;
        std::function<bool()> shows;
        std::function<void(Driver&)> close;
    };
    const std::vector<Cover> covers{
        {"settings", [](Driver& d) { d.tap<btn_open_settings>(); }, [] { return modal_is_showing(); },
         [](Driver& d) { d.key(Key::back); }},
        {"greeting", [](Driver&) { create<gui_first_time_welcome>(0, 0, layer_gui_elements); },
         [] { return exists<gui_first_time_welcome>(); }, [](Driver&) { destroy_all<gui_first_time_welcome>(); }},
        {"dialog", [](Driver&) { scpGetUserConfirm({.body = "confirm_exit"}); },
         [] { return exists<p_gui_user_confirm>(); }, [](Driver& d) { d.key(Key::back); }},
        {"tour", [](Driver&) { scp_delayed_context(context_action::intro_tutorial); },
         [] { return intro_tour_shows(); },
         [](Driver& d) {
             // The tour is walked through to its last page, and each page before that is tapped
             // once can_progress is set.
             while (!d.shows(localizedString("end_tutorial"))) {
                 d.until([] { return the<gui_tutorial_bg>().can_progress; }, "the arrow", 10s);
                 d.wait(0.3s);
                 d.tap(Vec2{640, 500});
                 d.wait(2.5s);
             }
             d.tap_text(localizedString("end_tutorial"));
         }}};
    for (const Cover& cover : covers) {
        Driver drive;
        start_in_town(drive);
        drive.until<gui_emote>(60s);
        cover.open(drive);
        drive.until(cover.shows, cover.name);
        // Bubbles already up when the cover opens may stay, so they are told from newcomers by
        // their ids.
        std::set<int> before;
        for (const gui_emote* bubble : all<gui_emote>()) before.insert(bubble->id);
        std::set<std::string> newcomers;
        for (int second = 0; second < 40 && cover.shows(); ++second) {
            drive.wait(1s);
            for (const gui_emote* bubble : all<gui_emote>())
                if (!before.contains(bubble->id)) newcomers.insert(bubble->text);
        }
        ASSERT_TRUE(cover.shows()) << cover.name;
        // The message is put together only on a failure, when the set has a first element to read.
        EXPECT_TRUE(newcomers.empty()) << cover.name << ": " << *newcomers.begin();
        cover.close(drive);
        drive.until([&] { return !cover.shows(); }, cover.name);
        EXPECT_TRUE(drive.until<gui_emote>(60s)) << "the town speaks again after the " << cover.name;
    }
}

TEST(TownEmotes, TheBubbleOfATappedBuildingSendsASpeechBubbleUnderItAway)
{
    TownDriver drive;
    const Ref<gui_emote> bubble = drive.until<gui_emote>(60s);
    drive.wait(1s);
    town_camera() = opening_view;
    drive.tap(bubble->parent);
    const Ref<gui_building_info_popup> info = drive.until<gui_building_info_popup>();
    drive.wait(1.5s);
    drive.shot("emote_and_building_bubble.png");
    // An empty area would overlap nothing and let the loop pass for no reason. A speech bubble may
    // remain if it has faded to half or less, or stands clear of the area.
    ASSERT_FALSE(info->area().empty());
    for (const gui_emote* speaking : all<gui_emote>())
        EXPECT_FALSE(speaking->image_alpha > 0.5 && info->area().overlaps(speaking->bounds())) << speaking->text;
}

// A bubble comes and goes mostly while nobody plays: it must not change a town at rest between the ambient steps.
TEST(TownEmotes, ABubbleFadesAndGoesOnTheAmbientSteps)
{
    TownDriver drive;
    const Ref<gui_emote> bubble = drive.until<gui_emote>(60s);
    double alpha = bubble->image_alpha;
    for (int frame = 0; bubble && frame < frames_in(15s); ++frame) {
        drive.step();
        // Vanishing counts as a change too. The alpha is kept from the last frame in which the
        // bubble lived, so the final check can see that a fade had begun.
        const bool changed = !bubble || bubble->image_alpha != alpha;
        EXPECT_TRUE(!changed || since_ambient_step() == 0s)
            << "between the steps, " << frame << " frames after it came";
        if (bubble) alpha = bubble->image_alpha;
    }
    EXPECT_FALSE(bubble) << "it stayed";
    EXPECT_LT(alpha, 1) << "it went without fading";
}

TEST(LoneTown, TheThreeMissionsThatEndFirstGetBadges)
{
    Driver drive{DriverOptions{.room_start = [] {}}};
    drive.game();
    std::vector<mission_entry> missions(5);
    for (int index = 0; index < 5; ++index) {
        missions[index].time_started = unix_time();
        // The limits run 500, 400, 300, 200 and 100. Mission 4 is expired, so the badges go to
        // missions 3, 2 and 1 in that order, and mission 0 is one too many. Badge 0 is thus
        // mission 3 with its rule and rewards, and badge 2 is mission 1, with the limit 400 and no
        // mission_id.
        missions[index].time_limit = 500 - index * 100;
    }
    missions[4].is_expired = true;
    missions[3].completion_rules = {"new_building_count"};
    missions[3].user_rewards = {{"JadeChest", 1}, {"SilverChest", 1}};

    const std::vector<MissionBadge> badges = mission_badges(missions);
    ASSERT_EQ(badges.size(), 3U);
    EXPECT_EQ(badges[0].mission_id, 1);
    EXPECT_EQ(badges[0]._icon_index, 1);
    EXPECT_EQ(badges[2].time_limit, 400);
    EXPECT_FALSE(badges[2].mission_id);
}

} // namespace
} // namespace wb
