/*
 * Shows the confirmation dialog on an empty stage and checks what its answers send back and that a
 * second dialog gives way to the first. Both callbacks hold the fixture's listener, so
 * caller->events lists the codes in the order of the taps.
 */
#include "screens/tutorial/p_gui_ribbon_confirm.hpp"

#include "core/layers.hpp"
#include "support/stage.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {
namespace {

constexpr int said_yes = 7;
constexpr int said_no = 8;

class RibbonConfirm : public testing::Test {
protected:
    Ref<p_gui_ribbon_confirm> ask()
    {
        const auto dialog = create<p_gui_ribbon_confirm>(screen_centre, layer_user_confirm);
        const Ref<Listener> listener = caller;
        // Assigning through the base replaces the request's fields alone; what the dialog adds
        // itself stays as create() left it.
        static_cast<ConfirmRequest&>(*dialog) = {.owner = caller,
                                                 .title = "Welcome",
                                                 .body = "Shall I show you around?",
                                                 .yes_text = "Yes",
                                                 .on_yes = [listener] { listener->user_event(said_yes); },
                                                 .no_text = "No",
                                                 .on_no = [listener] { listener->user_event(said_no); },
                                                 .bType = 8};
        return dialog;
    }

    Driver drive{empty_stage()};
    Ref<Listener> caller = create<Listener>();
};

TEST_F(RibbonConfirm, ReportsEachAnswerOnceAndLeavesNothingBehind)
{
    for (const char* label : {"Yes", "No"}) {
        ask();
        drive.wait(1.2s);
        drive.shot("ribbon_confirm.png");
        drive.tap_text(label);
        drive.gone<p_gui_ribbon_confirm>();
        // The buttons are objects of their own and have to go with the dialog.
        drive.gone<btn_parent>();
    }
    EXPECT_EQ(caller->events, (std::vector{said_yes, said_no}));
}

TEST_F(RibbonConfirm, ASecondOneNeverStays)
{
    const auto older = ask();
    // The newer dialog is the one to go, already by the time ask() returns.
    EXPECT_FALSE(ask());
    EXPECT_TRUE(older);
}

} // namespace
} // namespace wb
