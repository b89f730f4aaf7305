/*
 * Puts buttons on an empty stage, taps them through a virtual device and reads what reached a
 * listener. The listener records the number of each event and the action handed over with it, so
 * most checks compare these lists, while others look at the button itself, the opened addresses or
 * the reported statistics. Nearly all buttons stand on the same spot, which is why the loops
 * destroy one before making the next. The last test only draws a gallery of long labels for a
 * screenshot.
 */
#include "art/kit.hpp"
#include "art/ui.hpp"
#include "core/layers.hpp"
#include "drive/virtual_device.hpp"
#include "server/telemetry/analytics.hpp"
#include "support/stage.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/btn_checkbox.hpp"
#include "ui/buttons/btn_never_show.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/buttons/links.hpp"
#include "ui/buttons/microphone_buttons.hpp"
#include "ui/buttons/option_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/drawing/panels.hpp"

namespace wb {
namespace {

// The two points lie 600 apart across and 300 down, so a drag between them truly leaves the
// button.
constexpr Vec2 spot{300, 300};
constexpr Vec2 elsewhere{900, 600};
// The event number that a button sends to its target, as opposed to the 9 used for a parent.
constexpr int tapped = 3;

class Buttons : public testing::Test {
protected:
    // Makes a button at the spot and waits until it takes taps. Tests that care about the time
    // before that create theirs directly.
    template <class Button = btn_parent>
    Ref<Button> ready(const ButtonOptions& options = {}, int layer = layer_gui_elements)
    {
        const auto button = createButtonTargeted<Button>(spot.x, spot.y, layer, {screen, tapped}, options);
        drive.wait(0.3s);
        return button;
    }

    // Declared before the listener because members are built in order, and the listener needs a
    // stage to be created on.
    Driver drive{empty_stage()};
    Ref<Listener> screen = create<Listener>();
};

TEST_F(Buttons, ATapOnTheCornerOfAWideFaceTellsTheTargetAndThenTheParent)
{
    ready({.action = 12, .parent = {screen, 9}, .size = {500, 90}});
    // A face of 500 by 90 around (300, 300) reaches to (550, 345). This tap at (540, 335) is 10
    // inside both edges.
    drive.tap(spot + Vec2{240, 35});
    EXPECT_EQ(screen->events, (std::vector{tapped, 9}));
    EXPECT_EQ(screen->actions.front(), 12);
}

TEST_F(Buttons, OnlyAPressAndAReleaseOnALiveButtonCount)
{
    const auto button = createButtonTargeted(spot.x, spot.y, 0, {screen, tapped});
    drive.tap(spot); // Too early.
    drive.wait(0.3s);

    // The first drag presses on the button and lets go elsewhere, the second does the reverse;
    // neither half makes a tap.
    drive.drag(spot, elsewhere);
    drive.drag(elsewhere, spot);

    button->visible = false;
    drive.tap(spot);
    button->visible = true;

    // The list names what silences the button while it exists, and the listener does exist.
    button->ignore_click_arr = {Target::all<Listener>()};
    drive.tap(spot);
    EXPECT_TRUE(screen->events.empty());

    // Turns the list round: now the button works because a listener exists.
    button->anti_ignore_click_arr = true;
    drive.tap(spot);
    // Exactly one, so none of the earlier attempts was merely held back and delivered now.
    EXPECT_EQ(screen->events.size(), 1);
}

TEST_F(Buttons, ADismissedButtonDropsItsPendingTap)
{
    const auto button = ready();
    drive.press(spot);
    drive.release(spot);
    // The finger is already up, but the tap has not been reported yet; leaving must cancel it.
    button->user_event(btn_parent::dismiss);
    drive.gone<btn_parent>(1s);
    EXPECT_TRUE(screen->events.empty());
}

TEST_F(Buttons, OfTwoThatOverlapTheFrontOneTakesTheTap)
{
    // A lower layer is nearer the front, so -200 covers -100.
    ready({.action = 1}, -100);
    const auto front = ready({.action = 2}, -200);
    drive.tap(spot);
    // A locked button lets the tap through to the one beneath, so the second tap gives action 1
    // after the first gave 2.
    front->lock();
    drive.tap(spot);
    EXPECT_EQ(screen->actions, (std::vector{2, 1}));
}

TEST_F(Buttons, EveryFidgetMovesTheButtonAndPutsItBack)
{
    using enum btn_parent::Idle;
    for (const auto kind : {pulse, wobble, bob, shake, hop}) {
        const auto button = createButtonTargeted(spot.x, spot.y, 0, {});
        button->tween_mode = kind;
        // Once, so that the button stays still afterwards and can be compared with its rest.
        button->do_loop = btn_parent::Loop::once;
        const auto at_rest = [&] {
            // Compared without tolerance: a fidget must set the exact values back, or small errors
            // would add up over many of them.
            return button->position() == spot && button->image_angle == 0 && button->image_xscale == 1;
        };
        drive.wait(1s);
        drive.until([&] { return !at_rest(); }, "a fidget", 5s);
        drive.wait(2.2s);
        EXPECT_TRUE(at_rest()) << static_cast<int>(kind);
        button->destroy();
    }
}

TEST_F(Buttons, ATabCanStayLockedThroughTheAutomaticUnlock)
{
    const auto tab = createButtonTargeted<btn_simple_rect>(spot.x, spot.y, 0, {screen, tapped});
    // Switches off the unlocking that other buttons get by themselves; the second's wait is well
    // beyond the 0.3 s they need.
    tab->delayed_click_enable = false;
    drive.wait(1s);
    drive.tap(spot);
    EXPECT_TRUE(screen->events.empty());

    tab->user_event(btn_simple_rect::unlock_now);
    drive.tap(spot);
    // Two taps in a row both count, so this kind takes no rest between them.
    drive.tap(spot);
    EXPECT_EQ(screen->events.size(), 2);
}

TEST_F(Buttons, NextAndMicrophoneButtonsRestBetweenTaps)
{
    for (const Type* type : {&type_of<btn_gui_next_nodismiss>(), &type_of<btn_complex_mic>()}) {
        screen->events.clear();
        const auto button = createButtonTargeted(*type, spot.x, spot.y, 0, {screen, tapped}, {});
        // The taps fall at about 0.3, 0.8 and 2.3 s. The second comes too soon after the first, so
        // two of the three count.
        for (const Seconds pause : {0.3s, 0.5s, 1.5s}) {
            drive.wait(pause);
            drive.tap(spot);
        }
        EXPECT_EQ(screen->events.size(), 2) << type->name;
        button->destroy();
    }
}

TEST_F(Buttons, TheQuitButtonAsksFirstAndReportsAnEarlyExit)
{
    const auto quit = ready<btn_gui_confirm_no>({.parent = {screen, 9}});
    quit->game_mode = 11;
    quit->message = "A1";
    quit->total_pep = 2;
    // No comes first: it must send nothing and leave the button ready to be tapped again for the
    // round that says yes.
    for (const bool leave : {false, true}) {
        drive.tap(spot);
        const auto dialog = drive.until<p_gui_user_confirm>();
        drive.wait(1.4s);
        drive.tap(leave ? dialog->btn_yes : dialog->btn_no);
        drive.gone<p_gui_user_confirm>();
    }
    // Both events come from the yes, the parent's before the target's, which is the reverse of a
    // plain button.
    EXPECT_EQ(screen->events, (std::vector{9, tapped}));
    // The name is put together from game_mode 11, message A1 and total_pep 2. One report shows
    // that the declined round sent none.
    EXPECT_EQ(times_reported("MG11ExitEarly_A1_People_2"), 1);
    drive.gone<btn_gui_confirm_no>(1s);
}

/// A panel's buttons take its close button along when they go, and leave the close button of another window be.
TEST_F(Buttons, APanelsButtonsTakeOnlyTheirOwnCloseButtonAlong)
{
    const auto other = create<Listener>();
    const auto own_close = ready<btn_game_gui_close>();
    const auto others_close =
        createButtonTargeted<btn_game_gui_close>(elsewhere.x, elsewhere.y, layer_gui_elements, {other, tapped});
    // Shares its target with own_close but not with others_close, and that is what tells the
    // panel's own close button from another's.
    const auto member = createButtonTargeted<p_btn_game_gui>(spot.x, spot.y + 100, layer_gui_elements, {screen, 4});
    drive.wait(0.3s);
    destroy_instance(member);
    drive.wait(0.1s);
    // A reference to a destroyed button reads as false.
    EXPECT_FALSE(own_close);
    EXPECT_TRUE(others_close);
}

TEST_F(Buttons, ARadioGroupKeepsExactlyOneBoxTicked)
{
    std::vector<Ref<btn_checkbox>> boxes;
    for (const double y : {100, 200, 300}) boxes.push_back(scp_create_checkbox_circle(100, y, 0, {.group = 1}));
    // Given no group, so tapping it must not disturb the radio boxes, nor they it.
    const auto lone = scp_create_checkbox_switch(400, 100, 0);
    drive.wait(0.3s);
    // Nothing has been tapped yet: the first box of a group starts out ticked.
    EXPECT_TRUE(boxes[0]->checked);
    EXPECT_FALSE(boxes[2]->checked);

    // The group has to go on working with one of its boxes gone.
    boxes[1]->destroy();
    // In the second round box 2 is already ticked and must stay so, while the lone switch goes off
    // again.
    for (const bool lone_is_on : {true, false}) {
        drive.tap(lone);
        drive.tap(boxes[2]);
        EXPECT_FALSE(boxes[0]->checked);
        EXPECT_TRUE(boxes[2]->checked);
        EXPECT_EQ(lone->checked, lone_is_on);
    }
}

TEST_F(Buttons, LinksOpenWebAddressesOnly)
{
    for (const char* link : {"example.org/help", "https://example.org", "", "file:///etc/passwd"}) {
        const auto button = createButtonLink(spot.x, spot.y, 0, link, true, {.text = "Help"});
        drive.wait(0.3s);
        drive.tap(spot);
        button->destroy();
    }
    const auto& opened = drive.device().opened_urls;
    // An assertion, because the next lines index the first two entries.
    ASSERT_GE(opened.size(), 2);
    EXPECT_EQ(opened[0], "http://example.org/help");
    EXPECT_EQ(opened[1], "https://example.org");
    for (std::size_t i = 2; i < opened.size(); ++i) EXPECT_TRUE(opened[i].starts_with("http://file")) << opened[i];
}

TEST_F(Buttons, ATextOnlyButtonHandsOverItsActionUnlessADialogIsOpen)
{
    scp_create_text_only_button(100, 60, 0, "Register", {screen, tapped}, {.action = 20});
    drive.step();
    drive.tap_text("Register");
    // While this question is open the second tap must be ignored, which leaves a single 20 in the
    // list.
    scpGetUserConfirm({.body = "Sure?"});
    drive.tap_text("Register");
    EXPECT_EQ(screen->actions, std::vector{20});
}

TEST_F(Buttons, AToggleKeepsItsLabelLeftOfItsSwitch)
{
    // The long one would fit the face on one line, but not what the switch leaves of it.
    for (const std::string label :
         {"Music", "Read all of the buttons out loud", "Read every one of the buttons out loud"}) {
        const auto toggle = ready<btn_toggle>({.text = label, .size = {500, 70}, .text_size = 26});
        const Rect area = toggle->caption_area();
        EXPECT_LE(area.right(), toggle->switch_area().x) << label;
        // Measured at the size the toggle chose and wrapped to the caption's width; a single word
        // wider than that would still show up as too wide.
        EXPECT_LE(measure_text(label, {.size = toggle->fitted_text_size(), .wrap_width = area.width, .outline = 3}).x,
                  area.width)
            << label;
        // The label may shrink from the 26 asked for, but not below 18.
        EXPECT_GE(toggle->fitted_text_size(), 18) << label;
        toggle->destroy();
    }
}

/// Paper for the buttons to lie on.
class Desk : public Kind<Desk> {
    void on_draw_interface() override { draw_titled_panel(screen_area.grown(-8), ""); }
};

TEST_F(Buttons, GalleryOfLongLabels)
{
    // Layer 10 lies behind the buttons on layer 0.
    create<Desk>(0, 0, 10);
    const std::string long_label = "Keep playing with all of your friends";
    // Has no space to break at, so wrapping cannot help it as it helps the long label.
    const std::string long_word = "Extraordinarily";
    const auto add = [&](const Type& type, double x, double y, const ButtonOptions& options) {
        return createButtonTargeted(type, x, y, 0, {screen, tapped}, options);
    };
    add(type_of<btn_parent>(), 170, 70, {.text = long_label});
    add(type_of<btn_simple_rect>(), 430, 70, {.text = long_word});
    add(type_of<btn_person_rect_small>(), 640, 70, {.text = long_word, .frame = tone::yellow});
    add(type_of<btn_login_rect>(), 860, 70, {.text = long_label, .frame = tone::purple});
    add(type_of<btn_ribbon_rect>(), 1100, 70, {.text = long_label});
    add(type_of<btn_gui_yes>(), 170, 170, {.text = long_label});
    add(type_of<btn_gui_no>(), 430, 170, {.text = long_word});
    add(type_of<btn_confirm_back>(), 690, 170, {.text = long_label});
    add(type_of<btn_gui_next>(), 950, 170, {.text = long_label});
    add(type_of<btn_simple_yes>(), 1170, 170, {});
    add(type_of<btn_icon_center>(), 120, 270, {.icon = spr::icon_globe});
    add(type_of<btn_icon_center>(), 330, 270, {.text = long_label, .icon = spr::icon_star});
    add(type_of<btn_icon_only>(), 540, 270, {.text = long_label, .icon = spr::icon_star});
    add(type_of<btn_custom_sprite>(), 780, 270, {.text = long_label, .size = {300, 90}, .icon = spr::icon_star});
    add(type_of<btn_game_gui_close>(), 1000, 270, {});
    add(type_of<btn_settings_close>(), 1100, 270, {});
    add(type_of<btn_gui_ctab>(), 1150, 560, {.text = long_word});
    add(type_of<btn_setting_element>(), 170, 370, {.text = long_label, .icon = spr::icon_globe});
    createButtonTargeted<btn_setting_element>(440, 370, 0, {screen, tapped}, {.text = long_word})->disabled = true;
    createButtonLink(700, 370, 0, "example.org", false, {.text = long_label});
    createButtonLink<btn_link_custom_spr>(980, 370, 0, "example.org", true, {.text = long_label});
    add(type_of<btn_complex_mic>(), 1170, 390, {.text = long_label});
    add(type_of<btn_circle_with_text>(), 80, 470, {.text = long_label});
    add(type_of<btn_toggle>(), 420, 470, {.text = long_label});
    const auto box = createButtonTargeted<btn_never_show>(740, 470, 0, {screen, tapped});
    box->label = "Do not show this message to me ever again, please";
    box->state = true;
    scp_create_checkbox(80, 560, 0, {.label = long_label, .max_width = 220});
    scp_create_checkbox_switch(420, 560, 0, {.label = long_label, .max_width = 220});
    scp_create_checkbox_circle(1200, 650, 0, {.label = long_label, .side = LabelSide::left, .max_width = 220});
    scp_create_text_only_button(220, 650, 0, long_label, {screen, tapped},
                                {.colour = colour::ink, .max_width = 300, .underline = true});
    scp_create_link(640, 650, 0, long_label, "example.org");
    drive.wait(1.2s);
    // Nothing is asserted in this test; the picture is there to be looked at.
    drive.shot("ui_buttons.png");
}

} // namespace
} // namespace wb
