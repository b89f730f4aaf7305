/*
 * Checks how slow replies turn into a latency flag, a banner, hints and a request header, first on
 * LatencyMonitor alone and then through the running client. The last test opens the dialog
 * directly, with and without a choice to make. The client tests read the outcome from global(), so
 * their steps depend on the order they run in.
 */
#include "core/globals.hpp"
#include "server/fwd.hpp"
#include "server/http/latency_monitor.hpp"
#include "server/http/requests.hpp"
#include "server/warnings/gui_poor_internet_warning.hpp"
#include "support/client_stage.hpp"
#include "ui/buttons/btn_never_show.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

using SlowConnection = ClientTest;

TEST(LatencyMonitor, DecidesOnlyAtEveryNinthPing)
{
    LatencyMonitor monitor;
    // The second round reuses the monitor, so it starts high and has to come down. In both rounds
    // the first eight replies leave the old verdict standing and the ninth changes it.
    for (const auto& [reply_time, expected] : {std::pair{1300ms, true}, {1150ms, false}}) {
        for (int ping = 1; ping <= 9; ++ping) {
            EXPECT_NE(monitor.is_high(), expected);
            monitor.add(reply_time);
        }
        EXPECT_EQ(monitor.is_high(), expected);
    }
}

TEST_F(SlowConnection, ShowsTheBannerAndTheHintsAndEndsAgain)
{
    server.misbehave("getTime.php", {.delay = 1.3s});
    drive.until<gui_high_latency_warning>(31s);
    EXPECT_TRUE(global().high_latency);
    scp_http_request({}, "a.php");
    EXPECT_EQ(server.received("a.php").at(0).header("high-latency"), "1");

    drive.wait(1s);
    drive.shot("slow_banner.png");
    drive.tap_text("The internet is slow");
    drive.until<gui_connection_hints>();
    // A tap on the banner while the hints are open must not open a second set. The banner then
    // goes by itself, while the hints stay until they are closed.
    drive.tap<gui_high_latency_warning>();
    EXPECT_EQ(count<gui_connection_hints>(), 1);
    drive.gone<gui_high_latency_warning>(6s);
    EXPECT_TRUE(drive.shows("Wi-Fi"));
    drive.shot("slow_hints.png");
    drive.tap<btn_parent>();
    drive.gone<gui_connection_hints>(1s);

    server.behave("getTime.php");
    // Quick replies do not clear the flag at once: it holds until the next evaluation, here more
    // than 15 seconds away.
    drive.wait(15s);
    EXPECT_TRUE(global().high_latency);
    drive.until([] { return !global().high_latency; }, "the next evaluation", 10s);
    EXPECT_FALSE(exists<gui_high_latency_warning>());
}

TEST_F(SlowConnection, TheDialogCanBeSwitchedOffForTheRun)
{
    const Ref<Listener> town = create<Listener>();
    const auto dialog = scpGetUserConfirm<gui_poor_internet_warning>({.owner = town,
                                                                      .title = "alert",
                                                                      .body = "poor_connection_continue",
                                                                      .on_yes = [town] { town->user_event(4); },
                                                                      .on_no = [town] { town->user_event(5); }});
    dialog->never_show_again = never_show_latency_warning();
    drive.wait(2s);
    drive.tap(dialog->cb_not_again);
    drive.wait(0.5s);
    drive.shot("slow_question.png");
    drive.tap(dialog->btn_no);
    drive.gone<gui_poor_internet_warning>();
    // Answering no with the box ticked still sends the owner its event 5, and also turns the
    // warning off.
    EXPECT_THAT(town->events, testing::ElementsAre(5));
    EXPECT_FALSE(global().high_latency_warning);

    const auto notice = scpGetUserConfirm<gui_poor_internet_warning>(
        {.title = "alert", .body = "poor_connection_try", .isAcknowledge = true});
    drive.wait(2s);
    drive.shot("slow_notice.png");
    // With isAcknowledge the yes button stands on the dialog's own x, 270 below its y.
    EXPECT_EQ(notice->btn_yes->x, notice->x);
    EXPECT_EQ(notice->btn_yes->y, notice->y + 270);
}

} // namespace
} // namespace wb
