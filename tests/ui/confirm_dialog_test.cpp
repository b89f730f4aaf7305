/*
 * Opens confirmation dialogs on an empty stage and checks what their buttons, back key, tick box
 * and layout do. A test asks scpGetUserConfirm for a dialog, lets time pass until its buttons
 * exist, acts on it through the driver, and waits for it to vanish before reading the outcome.
 * Answers travel as event numbers from the request's callbacks to a Listener, whose events list
 * shows what ran and in which order. The last test also needs a player and an account, where its
 * two tick boxes are stored.
 */
#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "core/_mgc.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/prompt_boxes.hpp"
#include "server/telemetry/analytics.hpp"
#include "server/warnings/gui_poor_internet_warning.hpp"
#include "support/lone_player.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/btn_never_show.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <algorithm>
#include <span>

namespace wb {
namespace {

enum Answer { yes = 1, no = 2, third = 3, screen_button = 4 };

class ConfirmDialog : public testing::Test {
protected:
    // Fills in all three buttons whatever the layout and leaves it to the layout whether the third
    // is shown: 4, 5 and 9 show it, the other numbers below 12 do not. The texts are localisation
    // keys, so "yes" appears on its button as "Yes".
    ConfirmRequest question(int layout = 0) const
    {
        // Both lambdas hold the listener by value. The callbacks run after question() has
        // returned, when references to its local variables would dangle.
        const auto tell = [listener = caller](int answer) {
            return [listener, answer] { listener->user_event(answer); };
        };
        return {.owner = caller,
                .title = "confirm",
                .body = "confirm_exit",
                .yes_text = "yes",
                .on_yes = tell(yes),
                .no_text = "no",
                .on_no = tell(no),
                .ext_text = "skip",
                .on_ext = tell(third),
                .bType = layout};
    }

    // Hands back the handle it was given, so it can wrap the call that opens a dialog. Buttons
    // appear later than the dialog, so use btn_yes and its like after this wait.
    Ref<p_gui_user_confirm> settled(Ref<p_gui_user_confirm> dialog)
    {
        drive.wait(2.2s);
        return dialog;
    }

    // Declared before the Listener because members are built in this order, and the stage has to
    // stand before create() runs.
    Driver drive{empty_stage()};
    Ref<Listener> caller = create<Listener>();
};

// Opens 27 dialogs: two buttons in nine layouts and three in layouts 4, 5 and 9. Each answer needs
// a new dialog, since the tap closes it.
TEST_F(ConfirmDialog, EveryButtonOfEveryLayoutRunsItsOwnAnswerAndCloses)
{
    const std::pair<const char*, int> answers[] = {{"Yes", yes}, {"No", no}, {"Skip", third}};
    create<_mgc>();
    const auto login = create<_login>();
    for (int layout = 0; layout < 12; ++layout) {
        const bool has_third = layout == 4 || layout == 5 || layout == 9;
        for (const auto& [label, event] : answers) {
            if (event == third && !has_third) continue;
            SCOPED_TRACE(testing::Message() << "layout " << layout << ", " << label);
            settled(scpGetUserConfirm(question(layout)));
            if (event == yes) drive.shot("confirm_" + std::to_string(layout) + ".png");
            EXPECT_EQ(count<btn_parent>(), has_third ? 3 : 2);
            drive.tap_text(label);
            drive.gone<p_gui_user_confirm>(1s);
            // Buttons are objects of their own, and leftovers would be counted with those of the
            // next dialog.
            drive.gone<btn_parent>(1s);
            // The second and third buttons of layout 9 answer to fixed targets instead of its caller.
            const bool fixed = layout == 9 && event != yes;
            // Taking the list and leaving an empty one keeps the rounds apart: yes in layout 4
            // must give exactly {1}, no in layout 9 nothing.
            EXPECT_EQ(std::exchange(caller->events, {}), fixed ? std::vector<int>{} : std::vector{event});
        }
    }
    // Its third button offers registration, and its no button a linked account.
    EXPECT_EQ(times_reported("NotifHaveAccountNew"), 1);
    EXPECT_TRUE(login->upgrading_account);
}

// The owner matters at the moment of the tap, not at opening: the second row destroys it while the
// dialog is up, and the answer is dropped. A request that names no owner still runs its answer.
// The last row taps No, which was given no callback, so the dialog closes and the count stays 0.
TEST_F(ConfirmDialog, AnAnswerRunsWhileItsOwnerLivesOrWhenItHasNoneAndAButtonWithoutOneOnlyCloses)
{
    struct Case {
        const char* label;
        bool owned;
        bool owner_leaves;
        bool runs;
    };
    for (const auto& [label, owned, owner_leaves, runs] : {Case{"Yes", true, false, true},
                                                           {"Yes", true, true, false},
                                                           {"Yes", false, false, true},
                                                           {"No", true, false, false}}) {
        SCOPED_TRACE(testing::Message() << label << (owned ? " of an owner" : " of nobody")
                                        << (owner_leaves ? " that has gone" : ""));
        const auto owner = create<Listener>();
        int ran = 0;
        ConfirmRequest request{.body = "confirm_exit", .yes_text = "yes", .on_yes = [&ran] { ++ran; }, .no_text = "no"};
        if (owned) request.owner = owner;
        settled(scpGetUserConfirm(request));
        if (owner_leaves) destroy_instance(owner);
        drive.tap_text(label);
        drive.gone<p_gui_user_confirm>(1s);
        drive.gone<btn_parent>(1s);
        EXPECT_EQ(ran, runs ? 1 : 0);
    }
}

TEST_F(ConfirmDialog, ButtonsUnderItAreDeadUntilItHasGoneEvenAfterARefusedSecondDialog)
{
    const auto older = createButtonTargeted(120, 80, layer_gui_elements, {caller, screen_button});
    drive.wait(0.3s);
    const auto dialog = scpGetUserConfirm(question());
    const auto newer = createButtonTargeted<btn_gui_no>(1200, 80, layer_gui_elements, {caller, screen_button});
    settled(dialog);

    // A second dialog is refused with an empty handle, by the function and by create() alike.
    // Neither attempt may wake the buttons underneath, which the next two taps try: had those
    // counted, the final list would be 4, 4, 1, 4, 4 instead of 1, 4, 4.
    EXPECT_FALSE(scpGetUserConfirm(question()));
    EXPECT_FALSE(create<p_gui_user_confirm>(screen_centre, layer_user_confirm));
    EXPECT_FALSE(older->can_click);
    drive.tap(older);
    drive.tap(newer);
    drive.tap(dialog->btn_yes);
    drive.gone<p_gui_user_confirm>();
    drive.tap(older);
    drive.tap(newer);
    EXPECT_EQ(caller->events, (std::vector<int>{yes, screen_button, screen_button}));
}

// Three dialogs in turn: an ordinary one takes the back key as no (2), an acknowledgement takes it
// as its single button, yes (1), and layout 9 closes without an answer, so the list ends as 2, 1.
TEST_F(ConfirmDialog, TheBackKeyPressesNoOrTheOnlyButtonOrClosesTheSocialQuestion)
{
    create<_mgc>();
    const auto login = create<_login>();
    for (const auto& [layout, acknowledge] : {std::pair{0, false}, {0, true}, {9, false}}) {
        ConfirmRequest request = question(layout);
        request.isAcknowledge = acknowledge;
        const auto dialog = scpGetUserConfirm(request);
        drive.key(Key::back); // Before its buttons exist.
        settled(dialog);
        drive.key(Key::back);
        drive.gone<p_gui_user_confirm>(1s);
    }
    EXPECT_EQ(caller->events, (std::vector<int>{no, yes}));
    EXPECT_FALSE(login->upgrading_account); // The social question's no was not pressed.
}

TEST_F(ConfirmDialog, ReplacedOrClosedEarlyItLeavesNoButtons)
{
    const auto older = settled(scpGetUserConfirm(question(4)));
    const auto urgent = scpGetUserConfirm({.body = "The server is away.", .must_show = true});
    // A handle turns false once its object is destroyed. With must_show the open dialog is thrown
    // out, where a plain second request would be refused.
    EXPECT_FALSE(older);
    EXPECT_EQ(urgent->body, "The server is away.");

    drive.wait(0.9s);
    urgent->user_event(p_gui_user_confirm::open_or_close);
    drive.wait(0.3s);
    EXPECT_FALSE(exists<btn_parent>());
}

// The stored flag says whether to warn, so it is the opposite of the tick: no tick leaves it true,
// a tick makes it false. Both rounds press No, so storing cannot depend on agreeing.
TEST_F(ConfirmDialog, TheTickBoxIsStoredWhicheverButtonIsPressed)
{
    for (const bool tick : {false, true}) {
        const auto dialog = scpGetUserConfirm(question());
        dialog->never_show_again = never_show_latency_warning();
        settled(dialog);
        if (tick) drive.tap(dialog->cb_not_again);
        drive.wait(0.3s);
        drive.shot("confirm_tick_box.png");
        drive.tap_text("No");
        drive.gone<btn_parent>();
        EXPECT_EQ(global().high_latency_warning, !tick);
    }
}

TEST_F(ConfirmDialog, TheTickBoxStandsClearOfTheQuestionAndOfTheButtons)
{
    // With worded buttons, and with the round ones of the question whether to go home from a visit.
    for (const bool worded : {true, false}) {
        ConfirmRequest request = question();
        if (!worded) request.yes_text = request.no_text = "";
        const auto dialog = scpGetUserConfirm(request);
        dialog->never_show_again = never_show_return_home();
        settled(dialog);
        const Rect box = drive.box(*dialog->cb_not_again);
        // The box is grown by 6 first, which demands a gap and not just a lack of overlap: with
        // its right edge at 100, a button starting at 104 fails.
        for (const Ref<btn_parent> button : {dialog->btn_yes, dialog->btn_no})
            EXPECT_FALSE(box.grown(6).overlaps(drive.box(*button))) << worded << "\n" << drive.dump();
        const auto labels = drive.labels();
        const auto line = std::ranges::find(labels, localizedString("confirm_exit"), &Label::text);
        ASSERT_NE(line, labels.end()) << drive.dump();
        EXPECT_FALSE(box.overlaps(line->area)) << worded << "\n" << drive.dump();
        drive.shot(worded ? "confirm_tick_box_worded.png" : "confirm_tick_box_round.png");
        drive.tap(dialog->btn_no);
        drive.gone<btn_parent>();
    }
}

// Closing gives back the lock the dialog found, so a camera locked beforehand stays locked unless
// unlock_on_exit lets the dialog release it.
TEST_F(ConfirmDialog, ACameraLockedBeforeStaysLockedUnlessTheDialogMayFreeIt)
{
    const auto camera = create<_room_view_controller>();
    for (const bool unlock_on_exit : {false, true}) {
        camera->lock_ = camera->lock_soft = true;
        const auto dialog = scpGetUserConfirm(question());
        dialog->unlock_on_exit = unlock_on_exit;
        settled(dialog);
        EXPECT_TRUE(camera->lock_);
        drive.tap(dialog->btn_yes);
        drive.gone<p_gui_user_confirm>();
        EXPECT_EQ(camera->lock_, !unlock_on_exit);
    }
    // Relies on the last round having left the camera free: a dialog opened over a free camera
    // must leave it free.
    const auto dialog = settled(scpGetUserConfirm(question()));
    drive.tap(dialog->btn_no);
    drive.gone<p_gui_user_confirm>();
    EXPECT_FALSE(camera->lock_);
}

TEST_F(ConfirmDialog, ALongMessageAndLongLabelsStayOnThePanel)
{
    std::string body;
    for (int sentence = 0; sentence < 9; ++sentence) body += "Your town keeps growing while you learn new words. ";
    const auto dialog = scpGetUserConfirm({.title = "A title that is far too long for its ribbon",
                                           .body = body,
                                           .yes_text = "Yes, keep playing with my friends",
                                           .no_text = "No, thank you very much",
                                           .ext_text = "Maybe later, when I have time",
                                           .bType = 4});
    drive.wait(2.2s);
    drive.shot("confirm_long.png");

    const Rect panel = drive.box(*dialog);
    const Rect screen{0, 0, 1280, 720};
    const auto inside = [](Rect inner, Rect outer) {
        return inner.x >= outer.x && inner.right() <= outer.right() && inner.y >= outer.y &&
               inner.bottom() <= outer.bottom();
    };
    ASSERT_TRUE(inside(panel, screen));
    const std::vector<Label> labels = drive.labels();
    // The indexes used below follow this order: title, body, then the three button texts, 1 + 1 +
    // 3.
    ASSERT_EQ(labels.size(), 5U) << drive.dump();

    // The title sits on the ribbon over the panel's top edge; everything else is on the panel.
    const Label& title = labels.front();
    // The allowed area runs from the top of the screen to one title height below the panel's edge.
    // With the panel at y 100 and a title 40 high, the title must end by 140.
    EXPECT_TRUE(inside(title.area, {panel.x, 0, panel.width, panel.y + title.area.height})) << drive.dump();
    for (const Label& label : std::span(labels).subspan(1))
        EXPECT_TRUE(inside(label.area, panel)) << label.text << "\n" << drive.dump();

    // Each label on its own button, and the buttons apart from each other and from the body.
    std::vector<Rect> buttons;
    for (const Ref<btn_parent> button : {dialog->btn_yes, dialog->btn_no, dialog->btn_ext})
        buttons.push_back(drive.box(*button));
    for (const Label& label : std::span(labels).subspan(2)) {
        // Exactly one button may contain the text: 0 means it spills over, 2 that buttons lie on
        // top of each other.
        const auto holder = std::ranges::count_if(buttons, [&](Rect box) { return inside(label.area, box); });
        EXPECT_EQ(holder, 1) << label.text << "\n" << drive.dump();
    }
    for (std::size_t one = 0; one < buttons.size(); ++one) {
        EXPECT_FALSE(buttons[one].overlaps(labels[1].area)) << drive.dump();
        for (std::size_t other = one + 1; other < buttons.size(); ++other)
            EXPECT_FALSE(buttons[one].overlaps(buttons[other])) << drive.dump();
    }
}

class ConfirmDialogOfAPlayer : public LonePlayerTest {};

// The flags behind the two boxes have opposite senses. The voice box is left ticked, which turns a
// "show" flag off; the visit box is unticked, which turns a "hide" flag off. Both therefore end
// false.
TEST_F(ConfirmDialogOfAPlayer, TheVoiceReminderStartsTickedAndTheVisitBoxStartsAsStored)
{
    player().b_visit_hide = true;
    for (const bool voice : {true, false}) {
        const auto dialog = scpGetUserConfirm({.body = "Sure?", .bType = 1});
        dialog->never_show_again = voice ? never_show_voice_reminder() : never_show_return_home();
        drive.wait(2.2s);
        EXPECT_TRUE(dialog->cb_not_again->state);
        if (!voice) drive.tap(dialog->cb_not_again);
        drive.tap(voice ? dialog->btn_yes : dialog->btn_no);
        drive.gone<p_gui_user_confirm>();
    }
    EXPECT_FALSE(player().b_show_conversation_voice_notif);
    EXPECT_FALSE(player().b_visit_hide);
    EXPECT_FALSE(current_account().prompts.b_visit_hide);
}

} // namespace
} // namespace wb
