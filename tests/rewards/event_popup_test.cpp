/*
 * Follows an event from a message in the local server's inbox to the popup and back to the status
 * stored when it closes. A test posts the message with its detail, waits for a poll, taps the
 * notification named after the message's id and then reads the popup, the inbox row and the poll's
 * own state. A second fixture opens the popup on each device and compares the boxes of its parts.
 * The last test asks about picture addresses alone, without a popup.
 */
#include "local_server/database.hpp"
#include "local_server/handlers/inbox.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "rewards/events/gui_event_popup.hpp"
#include "rewards/inbox/_ping.hpp"
#include "rewards/rewards.hpp"
#include "server/http/requests.hpp"
#include "server/http/web_pictures.hpp"
#include "support/learner.hpp"
#include "support/notifications.hpp"
#include "support/stage.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/btn_never_show.hpp"
#include "ui/buttons/links.hpp"

namespace wb {
namespace {

// Long enough for a poll to fall within the wait, so a message posted before it has arrived
// afterwards.
constexpr Seconds poll_interval = 31s;

class EventPopup : public OnlineTownTest {
protected:
    // Type 2 marks the message as an event. The id comes back as text because the notification's
    // key is built from it.
    std::string post_event(Json detail)
    {
        const auto id = local::post_inbox_message(server.db(), the<_player>().iUID, 2, "", detail);
        return std::to_string(id);
    }

    // The link is percent-encoded and holds a placeholder for the user's id. The popup has to
    // decode it, drop the scheme and fill in the id, as the check of t_link shows. The picture
    // lies on the test's own server, which is an allowed host.
    Json fair(const std::string& picture = "fair.png")
    {
        return {{"Title_Text", "Spring Fair"},
                {"Body_Text", "Build a flower shop before Sunday and win a golden card for your town!"},
                {"Link_Text", "http%3A%2F%2Fwordborough.example%2Ffair%3Fwho%3D%3Cuser_id%3E"},
                {"Image_Link", server_url() + "files/" + picture},
                {"Status", "present"}};
    }

    // Gives -1 when no row has this id.
    int status_of(const std::string& id)
    {
        return server.db().value("SELECT status FROM inbox WHERE id = ?", {std::stoll(id)}, -1);
    }

    // Waits for the tick box, which shows that the event itself has loaded. A popup that only
    // explains an error is reached another way, through its yes button.
    void open_from_notification(const std::string& key)
    {
        drive.wait(poll_interval);
        tap_notification(drive, key);
        drive.until<btn_never_show>(5s);
        drive.wait(0.5s);
    }
};

TEST_F(EventPopup, ShowsTheEventWithItsPictureAndLinkAndOffersItNoMore)
{
    // Published before the event is posted, so the file is there when the popup asks for it. Any
    // picture the game has will do.
    server.publish("fair.png", files().read("sprites/cefr_badge.2.png").value_or(""));
    const std::string id = post_event(fair());
    open_from_notification("newevent" + id);
    drive.shot("event_popup.png");

    const gui_event_popup& popup = the<gui_event_popup>();
    EXPECT_TRUE(drive.shows("Spring Fair"));
    EXPECT_TRUE(popup.current.spr_event) << "the game's own server may send pictures";
    EXPECT_EQ(popup.current.t_link, "wordborough.example/fair?who=" + std::to_string(the<_player>().iUID));
    EXPECT_EQ(popup.stat, gui_event_popup::offer_no_more) << "the box starts ticked";
    // The event counts as read once the popup is open; the status in the inbox is checked only
    // after it has closed.
    EXPECT_EQ(the<_ping>().event_map["newevent" + id], "read");

    // Closed with the box untouched, so its ticked state is what the server stores.
    drive.tap<btn_gui_no>();
    drive.gone<gui_event_popup>(3s);
    EXPECT_EQ(status_of(id), gui_event_popup::offer_no_more);
}

TEST_F(EventPopup, WithTheNextEventAndAPictureFromElsewhere)
{
    Json detail = fair("missing.png");
    // Replaces the address on the test's server with one on a host that is not allowed. The rest
    // of the event must still be shown.
    detail["Image_Link"] = "https://pictures.elsewhere.example/fair.png";
    detail["next_event"] = {{"Title_Text", "Summer Race"},
                            {"Body_Text", "Roads, roads, roads!"},
                            {"Link_Text", "wordborough.example/race"},
                            {"Image_Link", ""}};
    const std::string id = post_event(detail);
    open_from_notification("newevent" + id);
    drive.shot("event_popup_next.png");
    EXPECT_TRUE(the<gui_event_popup>().b_next_event);
    EXPECT_FALSE(the<gui_event_popup>().current.spr_event) << "no other host is asked";
    EXPECT_TRUE(drive.shows("Summer Race"));

    // The box starts ticked, so one tap clears it and closing stores offer_again.
    drive.tap<btn_never_show>();
    drive.wait(0.5s);
    drive.tap<btn_gui_no>();
    drive.gone<gui_event_popup>(3s);
    EXPECT_EQ(status_of(id), gui_event_popup::offer_again);
}

TEST_F(EventPopup, AMessageTheServerLostIsExplainedAndNotOfferedAgain)
{
    const std::string id = post_event(fair());
    drive.wait(poll_interval);
    // The detail is removed only after the poll has raised the notification. That way it is the
    // request made by the popup that fails, and not the one made by the poll.
    server.db().run("UPDATE inbox SET detail = NULL WHERE id = ?", {std::stoll(id)});
    tap_notification(drive, "newevent" + id);
    drive.until<btn_gui_yes>(5s);
    drive.wait(0.5s);
    EXPECT_TRUE(drive.shows("We could not load this event. Please try again later."));
    drive.tap<btn_gui_yes>();
    drive.gone<gui_event_popup>(3s);
    EXPECT_EQ(the<_ping>().error_message_id, std::vector<std::string>{id});
}

/// The popup with the next event, on each kind of device.
class EventPopupLayout : public OnlineTest, public testing::WithParamInterface<LaunchOptions::Profile> {
protected:
    // The body runs after the member below has been built, so the town starts on the device under
    // test.
    EventPopupLayout() { start_in_town(drive); }

    Driver drive{online({.device = GetParam()})};
};

TEST_P(EventPopupLayout, NothingTouchesOrCrossesAnEdge)
{
    const Json detail = {{"Title_Text", "Spring Fair"},
                         {"Body_Text", "Build a flower shop before Sunday and win a golden card for your town!"},
                         {"Link_Text", "wordborough.example/fair"},
                         {"Status", "present"},
                         {"next_event",
                          {{"Title_Text", "Summer Race"},
                           {"Body_Text", "Roads, roads, roads! Build three of them and the whole town races."},
                           {"Link_Text", "wordborough.example/race"}}}};
    const auto id = local::post_inbox_message(server.db(), the<_player>().iUID, 2, "", detail);
    drive.wait(poll_interval);
    tap_notification(drive, "newevent" + std::to_string(id));
    drive.until<btn_never_show>(5s);
    drive.wait(1s);
    drive.shot(GetParam() == LaunchOptions::Profile::phone ? "event_popup_phone.png" : "event_popup_pc.png");

    // Room to be kept around each button: its box is grown by this before it is compared with the
    // panel and the next box. Buttons among themselves and texts are compared at their real size.
    constexpr double margin = 6;
    const gui_event_popup& popup = the<gui_event_popup>();
    const Rect panel = popup.panel_box();
    const Rect next = popup.next_box();
    const auto within = [](Rect inner, Rect outer) {
        return inner.x >= outer.x && inner.right() <= outer.right() && inner.y >= outer.y &&
               inner.bottom() <= outer.bottom();
    };
    // Used together with within: a box may lie wholly inside the next event's box or wholly
    // outside it, and one that crosses its edge fails both.
    const auto apart = [](Rect one, Rect other) { return !one.overlaps(other); };
    // The other checks measure against the panel, so there is no point in going on if the panel
    // itself leaves the screen.
    ASSERT_TRUE(within(panel, {0, 0, 1280, 720}));

    // Its own buttons stand in front of it; the town's are dimmed behind.
    std::vector<Rect> buttons;
    for (btn_parent* button : all<btn_parent>()) {
        const Rect box = drive.box(*button);
        // A smaller depth is nearer to the viewer, so a button at the popup's depth or beyond
        // belongs to what lies behind it.
        if (!button->visible || button->depth >= popup.depth) continue;
        EXPECT_TRUE(within(box.grown(margin), panel)) << button->type().name << "\n" << drive.dump();
        EXPECT_TRUE(within(box.grown(margin), next) || apart(box.grown(margin), next)) << button->type().name << "\n"
                                                                                       << drive.dump();
        buttons.push_back(box);
    }
    EXPECT_EQ(buttons.size(), 4U) << "close, two links and the tick box\n" << drive.dump();
    // Starts at one + 1, so each pair is compared once and no button with itself: six pairs for
    // four buttons.
    for (std::size_t one = 0; one < buttons.size(); ++one)
        for (std::size_t other = one + 1; other < buttons.size(); ++other)
            EXPECT_TRUE(apart(buttons[one], buttons[other])) << drive.dump();

    // The title stands on the ribbon over the top edge; every other text is on the panel, in the next box or clear of
    // it.
    for (const Label& label : drive.labels()) {
        if (!label.area.overlaps(panel) || label.area.y < panel.y) continue;
        EXPECT_TRUE(within(label.area, panel)) << label.text << "\n" << drive.dump();
        EXPECT_TRUE(within(label.area, next) || apart(label.area, next)) << label.text << "\n" << drive.dump();
    }
}

// The last argument names the runs "pc" and "phone" in place of the numbers 0 and 1.
INSTANTIATE_TEST_SUITE_P(Devices, EventPopupLayout,
                         testing::Values(LaunchOptions::Profile::pc, LaunchOptions::Profile::phone),
                         [](const auto& info) { return info.param == LaunchOptions::Profile::pc ? "pc" : "phone"; });

TEST(PictureAddresses, OnlyTheGamesServerAndTheNamedHosts)
{
    // The host decides, whatever its letter case, its port or a part before the at sign. It has to
    // match as a whole: a longer host that only begins with the game's name is refused, and so are
    // ftp, file and an address with no scheme.
    const std::pair<const char*, bool> cases[] = {
        {"https://wordborough.example/a.png", true},
        {"http://WordBorough.example:8080/a.png", true},
        {"https://evil.example/a.png", false},
        {"https://wordborough.example.evil.example/a.png", false},
        {"https://evil.example@wordborough.example/a", true},
        {"ftp://wordborough.example/a.png", false},
        {"file:///etc/passwd", false},
        {"wordborough.example/a.png", false},
    };
    Driver drive{empty_stage()};
    drive.game();
    for (const auto& [address, allowed] : cases) EXPECT_EQ(is_allowed_picture_address(address), allowed) << address;
}

} // namespace
} // namespace wb
