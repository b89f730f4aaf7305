/*
 * Puts windows, dialogs and short-lived effects on a driven stage, lets time pass or taps them,
 * then checks positions, recorded events and which instances remain. The fixture supplies an empty
 * stage and a listener whose event list shows which buttons answered, and in what order. SidePanel
 * is a minimal window for the two slide tests. The paginator test at the end is plain arithmetic
 * and uses no stage.
 */
#include "server/telemetry/analytics.hpp"
#include "support/stage.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/dialogs/p_loading_gui.hpp"
#include "ui/effects/overlays.hpp"
#include "ui/effects/town_effects.hpp"
#include "ui/panels/layout.hpp"

namespace wb {
namespace {

constexpr Vec2 off_screen{-700, 360};

class SidePanel : public Kind<SidePanel, p_modal_gui> {
    void on_create() override;
    void on_opened() override;
};

void SidePanel::on_create()
{
    Super::on_create();
    // Set before open_window, so that the slide starts there; the first test checks this position
    // straight after creation.
    set_transition({.closed_at = off_screen});
    widgets.add(dim_behind(*this));
    open_window();
}

// Comes when the slide in has ended, so a panel closed on its way has no button to clean up.
void SidePanel::on_opened()
{
    widgets.add(createButtonParented<btn_settings_close>(x, y, elements_layer(), {this, open_or_close}));
}

class Windows : public testing::Test {
protected:
    // Members are built in this order, so the stage stands before the listener is created.
    Driver drive{empty_stage()};
    Ref<Listener> caller = create<Listener>();
};

TEST_F(Windows, AWindowSlidesInBuildsItsWidgetsAndTakesThemAlongWhenItCloses)
{
    const auto panel = create<SidePanel>(screen_centre, layer_modals);
    EXPECT_EQ(panel->position(), off_screen);
    drive.wait(1.1s);
    EXPECT_EQ(panel->position(), screen_centre);

    drive.tap<btn_settings_close>();
    panel->user_event(p_window::open_or_close); // Too late to change its mind.
    EXPECT_TRUE(panel->closed);
    // The closed flag is set at once, but the instance stays until it has left, hence the wait.
    drive.gone<SidePanel>(1s);
    EXPECT_FALSE((exists<btn_parent, obj_ui_black>()));
}

TEST_F(Windows, ClosedOnItsWayInAWindowNeverBuildsItsWidgets)
{
    const auto panel = create<SidePanel>(screen_centre, layer_modals);
    drive.wait(0.3s);
    panel->close_window();
    drive.wait(0.7s);
    EXPECT_FALSE(exists<btn_parent>());
}

TEST_F(Windows, TheInfoDialogAnswersBlocksWhatIsBehindAndFollowsUpOnlyWhenDeclined)
{
    // A tap that got through the dialog would add 9 to the caller's events, which the final list
    // rules out.
    const auto behind = createButtonTargeted(120, 80, layer_gui_elements, {caller, 9});
    for (const char* label : {"Yes", "Back"}) {
        const auto dialog = show_info_dialog("Register", "Keep#your#town#safe#with#an account!");
        dialog->is_inform_dialog = false;
        dialog->create_checkbox_btn = true;
        dialog->_parent = caller;
        dialog->_parent_event = 4;
        dialog->_parent_event_2 = 5;
        dialog->create_new_dialog_on_destroy = true;
        drive.wait(1.2s);
        drive.shot("info_question.png");
        drive.tap(behind);
        drive.tap_text(label);
        drive.wait(2s);
        EXPECT_FALSE(dialog);
        // "Yes" sends 4 and leaves nothing; "Back" sends 5 and leaves a follow-up dialog, whose
        // own "Yes" then sends 8.
        EXPECT_EQ(exists<gui_alliance_info_dialog>(), caller->events.back() == 5);
    }
    drive.tap_text("Yes");
    EXPECT_EQ(caller->events, (std::vector{4, 5, 8}));
}

TEST_F(Windows, TheGiftChooserLocksAKindThatIsCoolingDown)
{
    const auto dialog = show_info_dialog("Gifts", "");
    dialog->is_gift_dialog = true;
    // 3700 seconds are 1h 01m 40s, so the awaited label appears after one second of countdown. The
    // zero is given as a string, so both forms are read.
    dialog->json_gift_timeleft = R"({"cash": 3700, "stars": "0"})";
    drive.until_text("1h 01m 39s");
    drive.wait(0.4s);
    drive.shot("info_gifts.png");
    drive.tap_text("1h 01m");
    EXPECT_FALSE(dialog->closed);
    drive.tap_text("Donate");
    EXPECT_TRUE(dialog->closed);
    // Exactly one report, so the tap on the locked kind sent none.
    EXPECT_EQ(times_reported("AllianceScreenMemberInvite"), 1);
}

TEST_F(Windows, TheLoadingPopupIsSingleShowsProgressAndSurvivesBeingClosedTwice)
{
    const auto popup = scp_create_loading_gui(true);
    EXPECT_FALSE(scp_create_loading_gui());
    scp_update_loading_progress(0.5, 120);
    drive.wait(1s);
    drive.shot("loading.png");
    EXPECT_TRUE(drive.shows("60 MB/120 MB"));

    // Enough draws to meet every tip; a missing one is a fault.
    for (int i = 0; i < 10 * p_loading_gui::hint_count; ++i) popup->user_event(p_loading_gui::next_hint);
    // Closing succeeds as long as the popup exists, even when it is already on its way out; once
    // it is gone the answer is false.
    EXPECT_TRUE(scp_destroy_loading_gui());
    EXPECT_TRUE(scp_destroy_loading_gui());
    EXPECT_TRUE(popup->closed);
    drive.gone<p_loading_gui>(1s);
    EXPECT_FALSE(scp_destroy_loading_gui());
}

TEST_F(Windows, BannersTakeTurnsAndEffectsClearThemselvesAway)
{
    popupInfo(640, 200, "Unlocked", "Bakery");
    popupInfo(640, 200, "Unlocked", "School");
    create<vfx_dustpoof>(400, 400);
    scp_text_float(400, 400, 0, "-$50", colour::ink, colour::red);
    drive.wait(1.1s);
    EXPECT_FALSE((exists<vfx_dustpoof, vfx_floating_text>()));
    EXPECT_TRUE(drive.shows("Bakery"));
    EXPECT_FALSE(drive.shows("School"));
    // The second banner waits for the first to finish, so it is looked for only now.
    drive.until_text("School", 3s);
    drive.gone<objUnlocked>(3s);
}

TEST(Paginator, CountsPagesFromOneAndGivesNothingOutsideThem)
{
    const std::vector items{1, 2, 3, 4, 5};
    // Five items in twos make three pages: 3 and 4 are the second, and the third holds just the 5.
    EXPECT_EQ(scp_paginator_get_page_from_list(items, 2, 2), (std::vector{3, 4}));
    EXPECT_EQ(scp_paginator_get_page_from_list(items, 2, 3), std::vector{5});
    for (const int page : {-1, 0, 4}) EXPECT_TRUE(scp_paginator_get_page_from_list(items, 2, page).empty());
}

} // namespace
} // namespace wb
