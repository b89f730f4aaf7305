#include "core/globals.hpp"
#include "platform/files.hpp"
#include "platform/key.hpp"
#include "screens/debug/tap_sequences.hpp"
#include "screens/settings/gui_new_settings.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/tutorial/help/gui_help_slide.hpp"
#include "support/learner.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/hud/hud_buttons.hpp"

#include <vector>

namespace wb {
namespace {

constexpr int cheat_sequence[] = {3, 9, 2, 11, 4, 2};
constexpr int super_sequence[] = {2, 4, 6, 8, 2, 10};

class TapSequences : public TownTest {
protected:
    /// One switch of the DEBUG section, as a developer's Options.ini has it; "Debug" alone allows the sequences.
    void allow_developer_tools()
    {
        files().write("Options.ini", files().read("Options.ini").value_or("") + "\n[DEBUG]\nDebug=1\n");
        drive.restart();
        reach_town(drive);
    }

    gui_help_slide& open_help()
    {
        drive.wait(1s);
        scp_delayed_context(context_action::help);
        drive.until<gui_help_slide>();
        drive.wait(1.5s);
        return the<gui_help_slide>();
    }

    /// Taps the item as a learner would: turning to its page, and closing its explanation afterwards.
    void tap_item(int item)
    {
        gui_help_slide& list = the<gui_help_slide>();
        const int page = item <= 8 ? 1 : 2;
        if (list.cur_page != page) {
            drive.tap(list.position() + Vec2{page == 2 ? 550.0 : -550.0, 0});
            drive.until([&] { return list.cur_page == page; }, "the page");
            drive.wait(0.3s);
        }
        const int on_page = item <= 8 ? item - 1 : item - 9;
        const int rows = item <= 8 ? 4 : 2;
        drive.tap(list.position() + Vec2{on_page / rows == 0 ? -300.0 : 150.0, -143.0 + (on_page % rows) * 92});
        drive.until<gui_help_detail>(1s);
        drive.wait(0.8s);
        drive.key(Key::back);
        drive.gone<gui_help_detail>(2s);
    }

    void tap_items(std::span<const int> items)
    {
        for (const int item : items) tap_item(item);
    }
};

TEST_F(TapSequences, WithTheSwitchesOffNeitherSequenceSwitchesAnything)
{
    gui_help_slide& list = open_help();
    tap_items(cheat_sequence);
    tap_items(super_sequence);
    EXPECT_FALSE(global().cheat_mode);
    EXPECT_FALSE(global().super_code);
    EXPECT_TRUE(list.entered_sequence.empty()) << "nothing is even kept";
}

TEST_F(TapSequences, EachSequenceSwitchesOnItsOwnFlagOnly)
{
    allow_developer_tools();
    gui_help_slide& list = open_help();
    const std::string caption = list.caption;
    tap_items(super_sequence);
    EXPECT_TRUE(global().super_code);
    EXPECT_FALSE(global().cheat_mode);
    EXPECT_EQ(list.caption, "Super Code Activated");

    tap_item(3); // A seventh tap makes the entry too long: it goes a second later, and a new one can begin.
    drive.wait(1.2s);
    EXPECT_TRUE(list.entered_sequence.empty());
    tap_items(cheat_sequence);
    EXPECT_TRUE(global().cheat_mode);
    EXPECT_NE(list.caption, caption);
}

TEST_F(TapSequences, TheSettingsGreetTheDeveloperOverTheList)
{
    allow_developer_tools();
    drive.wait(1s);
    drive.tap<btn_open_settings>();
    drive.until<gui_new_settings>();
    drive.wait(1.2s);
    drive.tap_text("HELP");
    drive.until<gui_help_slide>();
    drive.wait(1.5s);
    EXPECT_TRUE(drive.shows("What would you like to know?"));
    tap_items(super_sequence);
    EXPECT_TRUE(global().super_code);
    EXPECT_TRUE(drive.shows("Super Code Activated"));
    EXPECT_FALSE(drive.shows("What would you like to know?"));
}

TEST_F(TapSequences, AnEntryIsKeptWhileEachPlaceBelongsToASequence)
{
    allow_developer_tools();
    using enum TapSequence;
    const struct {
        std::vector<int> entered;
        TapSequence verdict;
    } cases[] = {
        {{3}, incomplete},
        {{2, 9}, incomplete}, // Each place on its own: 2 begins the super sequence, 9 is second in the cheat one.
        {{3, 9, 2, 11, 4}, incomplete},
        {{5}, wrong},
        {{3, 9, 2, 11, 4, 10}, wrong}, // Every place belongs to one sequence or the other, but not all to one.
        {{3, 9, 2, 11, 4, 2}, cheat},
        {{2, 4, 6, 8, 2, 10}, super_code},
        {{2, 4, 6, 8, 2, 10, 1}, wrong},
    };
    for (const auto& [entered, verdict] : cases) EXPECT_EQ(check_tap_sequence(entered), verdict) << entered.size();

    // A wrong entry goes a second after its last tap.
    gui_help_slide& list = open_help();
    drive.tap(list.position() + Vec2{150, -143}); // Item 5.
    drive.until<gui_help_detail>(1s);
    EXPECT_EQ(list.entered_sequence, std::vector{5});
    drive.wait(1.1s);
    EXPECT_TRUE(list.entered_sequence.empty());
}

} // namespace
} // namespace wb
