#include "core/first_hour.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/framework/selection/gui_mg_select.hpp"
#include "player/_player.hpp"
#include "player/screens/gui_startingfund.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/tutorial/gui_gameplay_tutorial.hpp"
#include "screens/tutorial/gui_gm_tutorial_confirm.hpp"
#include "screens/tutorial/gui_prologue.hpp"
#include "screens/tutorial/gui_tutorial.hpp"
#include "screens/tutorial/guides/_girls.hpp"
#include "screens/tutorial/p_gui_ribbon_confirm.hpp"
#include "screens/tutorial/tutorial.hpp"
#include "support/cards.hpp"
#include "support/learner.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/gui_quick_profile_data.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wb {
namespace {

/// Which guide's step the screen shows, for the messages.
std::string step_on_screen()
{
    if (const auto prologue = first<gui_prologue>())
        return fmt::format("the story's slide {}", static_cast<int>(prologue->ui_state));
    if (const auto tutorial = first<gui_gameplay_tutorial>())
        return fmt::format("build step {}", static_cast<int>(tutorial->tut_state));
    if (const auto tour = first<gui_tutorial_bg>()) return fmt::format("tour slide {}", tour->star_fill);
    return "the town";
}

/// Every part of a guide that shows: her figure, her bubble and her box.
std::vector<std::pair<std::string, Rect>> guide_parts()
{
    std::vector<std::pair<std::string, Rect>> parts;
    const auto add = [&](const std::string& what, const std::optional<Rect>& area) {
        if (area) parts.emplace_back(what, *area);
    };
    if (const auto prologue = first<gui_prologue>()) add("the story's speaker", prologue->speaker_area());
    if (const auto tutorial = first<gui_gameplay_tutorial>()) {
        add("the build tutorial's Zavu", tutorial->guide_area());
        add("the build tutorial's box", tutorial->box_area());
    }
    // A guide of the dialogs crosses the screen as she slides in, and once her dialog has closed she stands where she
    // was made until she is sent away; she is looked at while she speaks.
    for (p_girl* guide : all<p_girl>()) {
        if (!guide->is_playing) continue;
        const std::optional<Rect> figure = guide->figure_area();
        add(std::string(guide->type().name), figure);
        add(std::string(guide->type().name) + "'s bubble", guide->bubble_area());
        if (figure && !guide->speech) add(std::string(guide->type().name) + "'s box", guide->box_area());
    }
    return parts;
}

/// Looks at every frame for a guide over the cash and the stars in the corner, and notes each step in which a guide
/// stood beside them.
class GuideWatch : public Kind<GuideWatch> {
public:
    std::set<std::string> steps_with_a_guide;
    std::map<std::string, std::string> covered; ///< The first thing seen over the counters in each step.

private:
    void on_end_step() override
    {
        const auto counters = first<gui_quick_profile_data>();
        if (!counters || !counters->visible) return;
        const std::vector<std::pair<std::string, Rect>> parts = guide_parts();
        if (parts.empty()) return;
        const std::string step = step_on_screen();
        steps_with_a_guide.insert(step);
        for (const auto& [what, area] : parts)
            if (area.overlaps(counters_area()))
                covered.try_emplace(step,
                                    fmt::format("{} at {},{} {}x{}", what, area.x, area.y, area.width, area.height));
    }
};

class HudUnderGuides : public testing::TestWithParam<LaunchOptions::Profile> {
protected:
    HudUnderGuides() { start_in_town(drive); }

    void follow(TutorialStep step)
    {
        drive.until([step] { return tutorial_awaits(step); }, "build step " + std::to_string(step));
        drive.until([] { return the<gui_gameplay_tutorial>().spotlight.has_value(); }, "the spotlight");
        drive.wait(1s);
        const Spotlight spot = the<gui_gameplay_tutorial>().spotlight.value();
        drive.tap(spot.hand.value_or(spot.centre));
        drive.wait(0.2s);
    }

    Driver drive{{.device = GetParam()}};
};

// The first hour in town, as a new learner has it: the story's last page over her town, the starting funds, the first
// house with Zavu and its level, and the tour of the town with its cards. Wherever a guide stands, her figure, bubble
// and box leave the cash and the stars she hears of free.
TEST_P(HudUnderGuides, NoGuideCoversTheCashAndTheStars)
{
    const Ref<GuideWatch> watch = create<GuideWatch>(0, 0, layer_controllers);
    create<gui_prologue>(screen_centre.x, 300, layer_gui_elements)->ui_state = gui_prologue::town;
    drive.until_text("Welcome home");
    drive.wait(1.5s);
    drive.tap({1112, 636});
    drive.until<gui_startingfund>();
    drive.wait(1.5s);
    drive.tap({640, 300});
    drive.until<gui_gm_tutorial_confirm>();
    drive.wait(1s);
    drive.tap({530, 410});

    for (const TutorialStep step : {tutorial_step::build, tutorial_step::pick_card, tutorial_step::place_building,
                                    tutorial_step::confirm_building})
        follow(step);
    drive.wait(1s);
    for (int tap = 0; tap < 3; ++tap) {
        follow(tutorial_step::finish_now);
        drive.wait(1s);
    }
    follow(tutorial_step::level_up);
    play_cards(drive);
    drive.until([] { return tutorial_awaits(tutorial_step::last_hint); }, "the last hint");
    drive.wait(1.5s);
    drive.tap({842, 636});
    follow(tutorial_step::learn);
    drive.gone<gui_gameplay_tutorial>();
    drive.wait(1s);
    destroy_all<gui_mg_select>();
    drive.wait(2s);

    the<_player>().b_current_play_tutorial = true;
    scp_delayed_context(context_action::intro_tutorial);
    drive.until<p_gui_ribbon_confirm>(5s);
    drive.wait(1.5s);
    drive.tap(Vec2{764, 505}); // Yes.
    for (int slide = 0; slide < 8 && !drive.shows(localizedString("tutorial_collect")); ++slide) {
        drive.until([] { return exists<gui_tutorial_bg>() && the<gui_tutorial_bg>().can_progress; }, "the arrow", 10s);
        drive.wait(0.5s);
        drive.tap(Vec2{640, 500});
        drive.wait(2.5s);
    }
    drive.tap_text(localizedString("tutorial_collect"));
    drive.gone<gui_tutorial_bg>(5s);
    drive.wait(1.5s);

    for (const auto& [step, what] : watch->covered) ADD_FAILURE() << "In " << step << ", " << what << " covers them";
    for (const std::string step :
         {"the story's slide 5", "build step 0", "build step 2", "build step 4", "build step 7", "build step 8",
          "tour slide 0", "tour slide 1", "tour slide 2", "tour slide 3", "tour slide 4", "tour slide 5"})
        EXPECT_TRUE(watch->steps_with_a_guide.contains(step)) << "no guide was seen beside the counters in " << step;
}

INSTANTIATE_TEST_SUITE_P(Devices, HudUnderGuides,
                         testing::Values(LaunchOptions::Profile::pc, LaunchOptions::Profile::phone),
                         [](const auto& device) {
                             return device.param == LaunchOptions::Profile::pc ? "pc" : "phone";
                         });

} // namespace
} // namespace wb
