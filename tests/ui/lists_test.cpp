/*
 * Works scrolling lists, bars, the colour picker and the settings buttons with a pointer and
 * wheel, then checks offsets, percentages and what reached the Listener. There, events holds the
 * number a target was given and actions holds the number of the tapped button itself, which is how
 * a row is recognised. The two galleries lay widgets and effects over Paper and save pictures for
 * the eye.
 */
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "screens/settings/btn_sound.hpp"
#include "support/stage.hpp"
#include "ui/buttons/option_buttons.hpp"
#include "ui/dialogs/p_loading_gui.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/effects/overlays.hpp"
#include "ui/effects/town_effects.hpp"
#include "ui/lists/obj_color_square2.hpp"
#include "ui/lists/text_lists.hpp"
#include "ui/lists/ui_progress_bar.hpp"
#include "ui/text_input/phone_boxes.hpp"
#include "ui/text_input/tb_emoji_chat.hpp"
#include "ui/text_input/tb_text_left_aligned.hpp"
#include "ui/text_input/text_boxes.hpp"

namespace wb {
namespace {

class Lists : public testing::Test {
protected:
    Driver drive{empty_stage()};
    Ref<Listener> listener = create<Listener>();
};

TEST_F(Lists, RowsScrollByDragWheelAndBarAndOnlyATapInTheWindowCounts)
{
    const auto list = create_scroller({400, 200, 400, 300}, 0);
    std::vector<Ref<btn_parent>> rows;
    for (int row = 0; row < 20; ++row)
        rows.push_back(list->add(createButtonTargeted(600, 240 + 80 * row, 0, {listener, 1}, {.action = row})));
    drive.wait(0.4s);

    drive.tap(Vec2{600, 510}); // On the part of a row that is cut off.
    // The press lands on row 2, at y 400, but moving makes it a scroll and not a tap, so no action
    // is recorded. A finger going 100 up gives an offset of 100, which takes row 0 from 240 to
    // 140, above the window's top at 200.
    drive.press({600, 400});
    drive.move({600, 300});
    drive.step(2);
    drive.release({600, 300});
    drive.wait(0.3s);
    EXPECT_EQ(list->offset(), 100);
    EXPECT_FALSE(rows[0]->visible);
    EXPECT_TRUE(listener->actions.empty());

    // Five notches up would pass the start, so the offset stops at 0. One notch down is a tenth of
    // the range.
    drive.wheel(5);
    EXPECT_EQ(list->offset(), 0);
    EXPECT_TRUE(rows[0]->visible);
    drive.wheel(-1);
    EXPECT_DOUBLE_EQ(list->offset(), list->range() / 10);

    drive.drag(list->slider->handle->position(), {900, 700});
    EXPECT_EQ(list->slider->percentage, 100);
    drive.tap(Vec2{600, 460});
    // Row 19 being the sole entry also proves that the earlier tap below the window, whose lower
    // edge is at 500, never reached a row.
    EXPECT_EQ(listener->actions, std::vector{19});
    list->destroy();
    // The extra parentheses keep the macro from splitting its argument at the commas of the
    // template list.
    EXPECT_FALSE((exists<btn_parent, ui_slider, ui_slider_handle>()));
}

TEST_F(Lists, ABareBarFollowsTheWheelAndOnAPhoneRunsAgainstTheFinger)
{
    const auto bar = scp_create_scroll_bar(900, 360, 0, 400, true);
    drive.wait(0.4s);
    // Two notches make 20 percent. The drag that follows must change nothing while isPC is set;
    // once it is cleared, a finger moving 10 up pushes the handle 10 down.
    drive.wheel(-2);
    drive.drag({300, 400}, {300, 300});
    EXPECT_EQ(bar->percentage, 20);
    global().isPC = false;
    const double before = bar->handle->y;
    drive.drag({300, 400}, {300, 390});
    EXPECT_NEAR(bar->handle->y, before + 10, 0.01);
}

TEST_F(Lists, TheTextListsReportTheTappedRow)
{
    const auto list = create<ui_scrollable_list>(300, 100, 0);
    list->parent = listener;
    list->parent_event = 7;
    scp_ui_list_reset_elements(*list, {"cat", "dog"});
    list->user_event(ui_scrollable_list::build);
    const auto menu = create<ui_dropdown_list>(700, 100, 0);
    scp_ui_list_add_elements(*menu, {"one", "two", "three", "four"});
    drive.tap(menu);
    drive.wait(0.8s);
    EXPECT_FALSE(drive.shows("four"));
    drive.tap_text("dog");
    EXPECT_EQ(list->element_clicked, "dog");
    EXPECT_EQ(listener->events, std::vector{7});
    // The pointer has to be over the open menu for the wheel to scroll it, and "four" is out of
    // view until then.
    drive.move({700, 180});
    drive.wheel(-1);
    drive.step();
    drive.tap_text("four");
    EXPECT_EQ(menu->text, "four");
    EXPECT_TRUE(menu->closed);
}

TEST_F(Lists, TheProgressBarFillsInProportion)
{
    const auto bar = scp_progress_bar_create(300, 300, 0, {.max = 2000, .min = 1000});
    // Progress is held between min and max: 900 draws nothing and 9000 fills all 180, being stored
    // as 2000. One step above the minimum, 1001, is a thousandth of the way but still draws 25, so
    // that a start can be seen.
    for (const auto& [progress, fill] : {std::pair{900, 0}, {1001, 25}, {1500, 80}, {9000, 180}}) {
        bar->progress = progress;
        drive.step();
        EXPECT_EQ(bar->progress_width(), fill);
    }
    EXPECT_EQ(bar->progress, 2000);
}

TEST_F(Lists, TheColourPickerFollowsItsTwoCursors)
{
    const auto picker = create<obj_color_square2>(640, 360, 0);
    int touches = 0;
    picker->when_touched = [&] { ++touches; };
    drive.drag({640, 360}, {900, 100});
    EXPECT_EQ(picker->chosen_colour(), rgb(0xFF0000));
    // This drag changes the hue alone. Half a turn from red is cyan, still at full strength
    // because the first cursor stays in its corner. Each drag counts as one touch.
    drive.drag({640, 200}, {400, 360});
    EXPECT_EQ(picker->chosen_colour(), rgb(0x00FFFF));
    EXPECT_EQ(touches, 2);
}

TEST_F(Lists, TheSettingsButtonsSwitchSoundAndRespectDisabled)
{
    const auto sound = create<btn_sound>(24, 24, 0);
    const auto button = createButtonTargeted<btn_setting_element>(640, 360, 0, {listener, 1});
    button->disabled = true;
    global().music = false;
    drive.wait(0.3s);
    // With music off and effects on, the first tap switches effects off; the next one brings back
    // both. The tap on the disabled button in between must leave no event.
    drive.tap(sound);
    EXPECT_FALSE(global().fx);
    drive.tap(button);
    drive.tap(sound);
    EXPECT_TRUE(global().fx && global().music);
    button->disabled = false;
    drive.step();
    drive.tap(button);
    EXPECT_EQ(listener->events, std::vector{1});
}

/// Grass in the town view, and paper for widgets to lie on.
class Paper : public Kind<Paper> {
public:
    bool shows_paper = true;

private:
    void on_draw_town() override { draw_rectangle(town_camera(), colour::grass); }
    void on_draw_interface() override;
};

void Paper::on_draw_interface()
{
    // Growing by -8 shrinks the panel, leaving a margin of 8 on every side.
    if (shows_paper) draw_titled_panel(screen_area.grown(-8), "");
}

TEST_F(Lists, GalleryOfBoxesListsAndBars)
{
    create<Paper>(0, 0, 10);
    create<btn_sound>(24, 24, 0);
    create<tb_player_name>(360, 80, 0)->ph_icon = spr::icon_globe;
    create<tb_password>(360, 170, 0)->text = "secret";
    create<tb_country_phone_num>(190, 260, 0)->text = "1268";
    create<tb_phone_number>(450, 260, 0)->inset_w = 330;
    create<tb_otp>(360, 350, 0)->text = "47";
    const auto message = create<tb_text_left_aligned>(360, 440, 0);
    message->text = "A long message that has to wrap to stay inside its box";
    message->create_find_button = true;
    message->user_event(tb_text_left_aligned::add_find_button);
    create<tb_emoji_chat>(105, 490, 0)->text = "Hello 😀👍 friend";
    create<tb_numbers_only>(550, 530, 0)->placeholder = "YYYY";
    scp_progress_bar_create(360, 630, 0, {.progress = 60, .width = 500})->text = "60 / 100";
    create<obj_color_square2>(830, 220, 0)->set_colour(colour::blue);
    const auto list = create<ui_scrollable_list>(1140, 20, 0);
    scp_ui_list_reset_elements(*list, {"cat", "dog", "owl", "a very long giraffe", "bee", "fox", "hen"});
    list->user_event(ui_scrollable_list::build);
    const auto menu = create<ui_dropdown_list>(1140, 380, 0);
    scp_ui_list_add_elements(*menu, list->elements_list);
    const auto rows = create_scroller({660, 440, 300, 220}, 0);
    // The value after the equals sign goes to the button that add() hands back, so row 1 alone is
    // disabled.
    for (int row = 0; row < 6; ++row)
        rows->add(createButtonTargeted<btn_setting_element>(810, 480 + 84 * row, 0, {}, {.text = "Row"}))->disabled =
            row == 1;
    drive.tap(menu);
    drive.wait(0.8s);
    drive.tap_text("dog");
    drive.wait(0.3s);
    drive.shot("ui_boxes_and_lists.png");
    // Comes after the picture, since it may leave the widgets in any state.
    drive.monkey(20s);
}

TEST_F(Lists, GalleryOfEffects)
{
    create<Paper>(0, 0, layer_background)->shows_paper = false;
    popupInfo(640, 150, "New building!", "You can now build a bakery");
    create<loading_notification>(1100, 500, 0);
    create<gui_warn>(640, 420, 0);
    create<obj_hand_animation>(1000, 250, 0)->rotat = 45;
    drive.wait(1s);
    // Started after the longer wait, so that the picture catches these short effects 0.2 seconds
    // in. The last lines then wait for them to remove themselves.
    create<vfx_dustpoof>(300, 400, 0);
    scp_text_float(300, 1100, 0, "-250", colour::ink, colour::yellow);
    drive.wait(0.2s);
    drive.shot("ui_effects.png");
    drive.gone<vfx_dustpoof>();
    drive.gone<vfx_floating_text>();
    drive.gone<objUnlocked>();
}

} // namespace
} // namespace wb
