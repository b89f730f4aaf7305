/*
 * Opens the help list, alone or inside the settings, and checks that taps, page buttons and the
 * back key reach the right item or window. The fixture's open_alone brings the list up, and row_of
 * works out where a row lies, from the list's own position. The list counts its items from 1 and
 * answers 0 where there is none, while the detail's item_index starts at 0, so the tests convert
 * between the two. The last tests measure boxes, to keep buttons and rays inside their cards.
 */
#include "screens/tutorial/help/gui_help_slide.hpp"

#include "screens/settings/gui_new_settings.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

class Help : public TownTest {
protected:
    // The waits let the town and then the list settle before a tap. The reference holds as long as
    // the list is open.
    gui_help_slide& open_alone()
    {
        drive.wait(1s);
        scp_delayed_context(context_action::help);
        drive.until<gui_help_slide>();
        drive.wait(1.5s);
        return the<gui_help_slide>();
    }

    // Column 0 lies 300 left of the list's centre, any other 150 right of it. Rows are 92 apart:
    // row 3 is at -143 + 3 * 92 = 133 below the centre.
    Vec2 row_of(int column, int row) const
    {
        const Vec2 centre = the<gui_help_slide>().position();
        return centre + Vec2{column == 0 ? -300.0 : 150.0, -143.0 + row * 92};
    }
};

TEST_F(Help, ATapFindsTheItemOfItsRowOnly)
{
    gui_help_slide& list = open_alone();
    const Vec2 centre = list.position();
    struct Case {
        int page;
        Vec2 offset;
        int item;
    };
    // Besides the middles of rows, the cases try the gap under a row (-100), the gap between the
    // columns (20) and a point left of the first column (-400). Page 2 has two rows to a column,
    // so 41, which is row 2, finds nothing there.
    const Case cases[] = {
        {1, {-300, -143}, 1}, {1, {-300, 133}, 4}, {1, {150, -143}, 5},  {1, {360, 133}, 8},
        {1, {-300, -100}, 0}, {1, {20, -143}, 0},  {1, {-400, -143}, 0}, {2, {-300, -51}, 10},
        {2, {150, -143}, 11}, {2, {-300, 41}, 0},  {2, {150, 133}, 0},
    };
    for (const auto& [page, offset, item] : cases) {
        // The page is set directly, so the page buttons play no part in this test.
        list.cur_page = page;
        EXPECT_EQ(list.item_at(centre + offset), item) << page << " " << offset.x << "," << offset.y;
    }
}

TEST_F(Help, EveryItemOpensItsOwnExplanation)
{
    open_alone();
    drive.shot("help_list.png");
    for (int item = 1; item <= 12; ++item) {
        // Item 9 is the first on the second page, so the page is turned once, just before it.
        if (item == 9) {
            drive.tap(the<gui_help_slide>().position() + Vec2{550, 0});
            drive.wait(0.5s);
            drive.shot("help_list_2.png");
        }
        // Items fill a column before the next one starts. Item 7 has on_page 6, and with four rows
        // lies in column 1, row 2; item 11 has on_page 2, and with two rows lies in column 1, row
        // 0.
        const int on_page = item <= 8 ? item - 1 : item - 9;
        const int rows = item <= 8 ? 4 : 2;
        drive.tap(row_of(on_page / rows, on_page % rows));
        drive.until<gui_help_detail>(1s);
        drive.wait(1s);
        EXPECT_EQ(the<gui_help_detail>().item_index, item - 1);
        EXPECT_TRUE(drive.shows(localizedString(help_items[item - 1].name)));
        if (item == 1 || item == 9) drive.shot("help_detail_" + std::to_string(item) + ".png");

        // This place holds a row on both pages, so a list that still listened would open a second
        // detail.
        drive.tap(row_of(1, 0));
        drive.wait(0.3s);
        EXPECT_EQ(count<gui_help_detail>(), 1) << "the list waits while a detail is open";
        drive.tap<btn_game_gui_close>(2);
        drive.gone<gui_help_detail>(2s);
    }
}

TEST_F(Help, TheBackKeyClosesTheDetailThenTheListAndNeverAsksToLeaveTheTown)
{
    open_alone();
    for (int row = 0; row < 4; ++row) {
        drive.tap(row_of(0, row));
        drive.until<gui_help_detail>(1s);
        drive.wait(0.8s);
        drive.key(Key::back);
        // The detail must be gone before the next row is tapped, as the list ignores taps until
        // then.
        drive.gone<gui_help_detail>(2s);
        EXPECT_FALSE(exists<p_gui_user_confirm>()) << row;
    }
    EXPECT_TRUE(exists<gui_help_slide>());
    drive.wait(0.5s);
    drive.key(Key::back);
    drive.gone<gui_help_slide>(3s);
    drive.wait(1s);
    EXPECT_FALSE(exists<p_gui_user_confirm>()) << "the town's question to leave";
}

TEST_F(Help, ThePageButtonsShowOnlyWhereThereIsAPage)
{
    gui_help_slide& list = open_alone();
    const Vec2 previous = list.position() - Vec2{550, 0};
    // On the first page there is nothing before it, so a tap where the button would stand changes
    // nothing. The second tap at the right does the same for the last page.
    drive.tap(previous);
    EXPECT_EQ(list.cur_page, 1);
    drive.tap(list.position() + Vec2{550, 0});
    EXPECT_EQ(list.cur_page, 2);
    drive.tap(list.position() + Vec2{550, 0});
    EXPECT_EQ(list.cur_page, 2);
    drive.tap(previous);
    EXPECT_EQ(list.cur_page, 1);
}

TEST_F(Help, TheSettingsHelpTabHoldsTheList)
{
    drive.wait(1s);
    scp_delayed_context(context_action::settings);
    drive.until<gui_new_settings>();
    drive.wait(2s);
    // The event runs the action that action_id names, so the id has to be written first.
    the<gui_new_settings>().action_id = gui_new_settings::help_tab;
    the<gui_new_settings>().user_event(gui_new_settings::run_action);
    drive.until<gui_help_slide>(2s);
    drive.wait(1.5s);
    drive.shot("settings_help.png");
    // The buttons are found by their labels. A changed label would skip the checks below without a
    // word, so the count of two makes sure that both were measured.
    int buttons = 0;
    for (btn_parent* button : all<btn_parent>()) {
        if (button->text != "Tour of the town" && button->text != "Play the tutorial again") continue;
        const Rect box = drive.box(*button);
        EXPECT_TRUE(within(box, face_of(the<gui_new_settings>().panel_box()), 6)) << button->text << " on the lip";
        EXPECT_FALSE(box.overlaps(the<gui_help_slide>().card_box().grown(4))) << button->text << " on the list";
        ++buttons;
    }
    EXPECT_EQ(buttons, 2);
    // The card's foot is its lip: the last row wants at least the room below it that the first row has above.
    const Rect card = the<gui_help_slide>().card_box();
    // If the card's top were 200 above the centre, the first row would have 200 - 143 = 57 above
    // it, and the foot would have to lie at least 133 + 57 = 190 below the centre.
    EXPECT_GE(card.bottom() - row_of(0, 3).y, row_of(0, 0).y - card.y) << "the last row on the card's lip";
    drive.tap(row_of(0, 0));
    drive.until<gui_help_detail>(1s);
    drive.key(Key::back);
    drive.gone<gui_help_detail>(2s);
    EXPECT_TRUE(exists<gui_new_settings>()) << "the back key closed the detail only";
    // Changing the tab has to take the list away with it.
    the<gui_new_settings>().action_id = gui_new_settings::general_tab;
    the<gui_new_settings>().user_event(gui_new_settings::run_action);
    drive.gone<gui_help_slide>(1s);
}

// The rays behind a detail's icon fade out on its card in every language: a long explanation lifts the icon, and
// the rays of the Spanish "Fruta" were cut straight along the card's top.
TEST_F(Help, TheRaysOfEveryExplanationFadeOutOnItsCard)
{
    open_alone();
    drive.tap(row_of(0, 0));
    drive.until<gui_help_detail>(1s);
    drive.wait(1s);
    gui_help_detail& detail = the<gui_help_detail>();
    for (const char* language : {"en", "es", "hi"}) {
        scp_set_lang(language);
        // One open detail is given each item in turn, with no frame between, so both boxes must
        // follow the item and the language at once.
        for (int item = 0; item < static_cast<int>(help_items.size()); ++item) {
            detail.item_index = item;
            EXPECT_TRUE(within(detail.rays_box(), detail.panel_box(), 8))
                << language << " " << help_items[item].name << " rays top " << detail.rays_box().y;
            // Rays shrunk to nothing would lie on the card too, so a least width is asked for.
            EXPECT_GE(detail.rays_box().width, 200) << language << " " << help_items[item].name;
        }
    }
    // Put back before the picture, which would otherwise show the last language of the loop.
    scp_set_lang("en");
    detail.item_index = 7;
    drive.shot("help_detail_fruit.png");
}

} // namespace
} // namespace wb
