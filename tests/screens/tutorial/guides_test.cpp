/*
 * Plays short dialogs through the guides Dove, Zar and Zavu and checks how lines appear, how taps
 * move them on, when the callback comes and when the guide leaves. The helper saying turns a list
 * of lines into a script, and the dialog calls hand that script to a guide. A Listener gathers the
 * numbers of the callbacks that reach it, so a test can tell which dialogs ended and how often.
 * One test takes pictures of the bubble shapes, and the last one runs with a player for the names
 * in the text.
 */
#include "art/guides.hpp"
#include "art/kit.hpp"
#include "screens/tutorial/guides/_girls.hpp"
#include "screens/tutorial/guides/chatter_buttons.hpp"
#include "support/lone_player.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

namespace wb {
namespace {

constexpr Vec2 anywhere{640, 690};
const std::string long_line =
    "This line is long enough to be caught while it is still being typed out, letter by letter.";

// The script captures lines and settings by value, so it can run after the arguments are gone. The
// play event comes last, when everything it may read is in place.
DialogScript saying(std::vector<DialogLine> lines, DialogSettings settings = {.chat = Bubble::small})
{
    return [=](p_girl& guide) {
        // The cast assigns the DialogSettings part alone and leaves the rest of the guide as it
        // was. The lines below it come later, so the copy cannot undo them.
        static_cast<DialogSettings&>(guide) = settings;
        guide.chat_array = lines;
        guide.auto_dismiss = true;
        guide.user_event(p_girl::play);
    };
}

class Guides : public testing::Test {
protected:
    // Members are built in this order: the stage must stand before the guides and the listener are
    // created on it.
    Driver drive{empty_stage()};
    Ref<_girls> girls = create<_girls>();
    Ref<Listener> listener = create<Listener>();
};

TEST_F(Guides, ATimedDialogRunsToItsCallbackAndTheGuideLeaves)
{
    // The entities in the first line must come out as an apostrophe and quotation marks.
    dialog_dove_play(saying({{"It&#39;s &quot;one&quot;", 2s}, {"Two", 2s, guide_pose::waving}}),
                     Callback{listener, 4});
    drive.until_text("It's \"one\"", 3s);
    drive.until_text("Two", 3s);
    EXPECT_EQ(girls->dove->image_index, guide_pose::waving);
    drive.until([&] { return !girls->dove->is_playing; }, "the close");
    // The callback is held back after the close: none after 1.3 seconds, one by 1.7.
    drive.wait(1.3s);
    EXPECT_TRUE(listener->events.empty());
    drive.wait(0.4s);
    EXPECT_EQ(listener->events, std::vector{4});
    EXPECT_FALSE(girls->dove->visible);
}

TEST_F(Guides, ATapCompletesTheLineAndTheNextMovesOn)
{
    // The tap behaves alike for both kinds; the difference checked is that kind 1 shows the next
    // button and kind 2 does not.
    for (const int kind : {1, 2}) {
        dialog_zar_play(saying(
            {{.text = long_line, .button = ChatterButton::next}, {"The end"}},
            {.chat = Bubble::small, .is_skipable = true, .skip_type = kind, .iPlaybackType = PlaybackType::manual}));
        drive.until_text("This line is long enough");
        drive.tap(anywhere);
        drive.wait(0.3s);
        // The tap came in mid-typing, so it must fill in the whole line and not go on to the next.
        EXPECT_EQ(girls->zar->chat_text, long_line);
        EXPECT_EQ(exists<btn_chatter_next>(), kind == 1);

        // With skips forbidden the finished line has to stay for eight seconds in spite of the
        // tap. Allowing them again is needed for the taps that follow and for the next round.
        allow_guide_skips(false);
        drive.tap(anywhere);
        drive.wait(8s);
        EXPECT_EQ(girls->zar->chat_pointer, 0);
        allow_guide_skips(true);
        drive.tap(anywhere);
        drive.until_text("The end", 2s);
        drive.step(2);
        drive.tap(anywhere);
        drive.until([&] { return !girls->zar->visible; }, "his leaving", 2s);
        EXPECT_FALSE(exists<btn_chatter_next>());
    }
}

TEST_F(Guides, OnlyTheDialogThatEndsByItselfCallsBackAndOnlyOnce)
{
    dialog_zavu_play(saying({{"Interrupted"}}), Callback{listener, 1});
    drive.until_text("Interrupted");
    // Starting this dialog replaces the first, whose callback 1 must not come. The advance command
    // ends it early: 2 is there two seconds after the text shows, though the line's time is four.
    dialog_zavu_play(saying({{.text = "Advancing", .time = 4s, .command = scp_chat_command_advance}}),
                     Callback{listener, 2});
    drive.until_text("Advancing");
    drive.wait(2s);
    EXPECT_EQ(listener->events, std::vector{2});
    drive.until([&] { return !girls->zavu->visible; }, "her leaving");

    dialog_zavu_play(saying({{"Sent away"}}), Callback{listener, 3});
    drive.until_text("Sent away");
    // Being sent away is not an end of its own, so 3 must not join the list.
    send_guides_away();
    drive.wait(8s);
    EXPECT_FALSE(girls->zavu->visible);
    EXPECT_EQ(listener->events, std::vector{2});
}

TEST_F(Guides, AnEarlyTapWaitsForTheEntranceAndWithoutTypewriterEndsTheDialog)
{
    dialog_zar_play(saying({{"First", line_waits}, {"Second", line_waits}},
                           {.chat = Bubble::small, .is_skipable = true, .skip_type = 12, .isTypewriter = false}),
                    Callback{listener, 5});
    drive.until([&] { return girls->zar->is_playing; }, "the play");
    drive.tap(anywhere); // While the bubble still grows.
    // The tap must not cut the entrance short: the dialog still plays right after it and closes a
    // little later.
    EXPECT_TRUE(girls->zar->is_playing);
    drive.until([&] { return !girls->zar->is_playing; }, "the close", 3s);
    // The pointer still stands at the first line, so the tap ended the dialog without showing the
    // second. The callback is made all the same.
    EXPECT_EQ(girls->zar->chat_pointer, 0);
    drive.wait(1.5s);
    EXPECT_EQ(listener->events, std::vector{5});
}

TEST_F(Guides, GalleryOfBubbles)
{
    // This Listener hears nothing here; it carries the landscape picture.
    create<Listener>(0, 0, 10)->sprite_index = spr::landscape;
    // Each login script is started and reset with no frame between, so this shows that they can
    // run, not how they look.
    for (const auto script : {dialog_login_new, dialog_login_link, dialog_login_names, dialog_import_existing}) {
        script(*girls->zar);
        reset_guides();
    }
    dialog_zavu_play(dialog_login_welcome, {}, guide_pose::waving);
    dialog_zar_play([](p_girl& zar) {
        zar.flip_y = true;
        // The script that saying returns is called at once on the same guide, so flip_y is set
        // before the play event.
        saying({{long_line, line_waits, 1, ChatterButton::ready, Vec2{640, 400}}},
               {.chat = Bubble::wide, .chat_y_lg = -190})(zar);
    });
    drive.wait(5.5s);
    drive.shot("guides_bubbles.png");

    reset_guides();
    obj_zavu& zavu = *girls->zavu;
    zavu.set_scale(0.82);
    zavu.y = 440;
    // Speech is turned off and the layout written by hand before the dialog starts, for the
    // picture of the text box.
    zavu.speech = false;
    zavu.the_x = -850;
    zavu.not_speech_width = 800;
    girls->zavu_spc_sm = 1000;
    dialog_zavu_play(saying({{long_line}}));
    drive.wait(5s);
    drive.shot("guides_box.png");
    dialog_dove_play(dialog_login_names);
    drive.wait(4s);
    drive.shot("guides_dove.png");
}

// The names in the text come from a player, which the empty stage of the other tests is not given.
class GuidesOfAPlayer : public LonePlayerTest {};

TEST_F(GuidesOfAPlayer, LinesNameTheTownAndTheMayorAndAnAnsweredQuestionSendsTheGuidesAway)
{
    const auto girls = create<_girls>();
    dialog_dove_play(saying({{"Welcome to &&CITY_NAME&&, &&CHAT_NAME&&!", line_waits}}));
    drive.until_text("Welcome to Sun Town, Maya!", 3s);
    // The line waits without end, so time alone cannot send the guide away: she stays while the
    // question is open and leaves on its answer.
    const auto dialog = scpGetUserConfirm({.body = "Sure?"});
    drive.wait(1.2s);
    EXPECT_TRUE(girls->dove->is_playing);
    drive.tap(dialog->btn_yes);
    drive.until([&] { return !girls->dove->visible; }, "her leaving", 3s);
}

} // namespace
} // namespace wb
