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

constexpr Seconds poll_interval = 31s;

class EventPopup : public OnlineTownTest {
protected:
    std::string post_event(Json detail)
    {
        const auto id = local::post_inbox_message(server.db(), the<_player>().iUID, 2, "", detail);
        return std::to_string(id);
    }

    Json fair(const std::string& picture = "fair.png")
    {
        return {{"Title_Text", "Spring Fair"},
                {"Body_Text", "Build a flower shop before Sunday and win a golden card for your town!"},
                {"Link_Text", "http%3A%2F%2Fwordborough.example%2Ffair%3Fwho%3D%3Cuser_id%3E"},
                {"Image_Link", server_url() + "files/" + picture},
                {"Status", "present"}};
    }

    int status_of(const std::string& id)
    {
        return server.db().value("SELECT status FROM inbox WHERE id = ?", {std::stoll(id)}, -1);
    }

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
    server.publish("fair.png", files().read("sprites/cefr_badge.2.png").value_or(""));
    const std::string id = post_event(fair());
    open_from_notification("newevent" + id);
    drive.shot("event_popup.png");

    const gui_event_popup& popup = the<gui_event_popup>();
    EXPECT_TRUE(drive.shows("Spring Fair"));
    EXPECT_TRUE(popup.current.spr_event) << "the game's own server may send pictures";
    EXPECT_EQ(popup.current.t_link, "wordborough.example/fair?who=" + std::to_string(the<_player>().iUID));
    EXPECT_EQ(popup.stat, gui_event_popup::offer_no_more) << "the box starts ticked";
    EXPECT_EQ(the<_ping>().event_map["newevent" + id], "read");

    drive.tap<btn_gui_no>();
    drive.gone<gui_event_popup>(3s);
    EXPECT_EQ(status_of(id), gui_event_popup::offer_no_more);
}

TEST_F(EventPopup, WithTheNextEventAndAPictureFromElsewhere)
{
    Json detail = fair("missing.png");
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
    server.db().run("UPDATE inbox SET detail = NULL WHERE id = ?", {std::stoll(id)});
    tap_notification(drive, "newevent" + id);
    drive.until<btn_gui_yes>(5s);
    drive.wait(0.5s);
    EXPECT_TRUE(drive.shows("We could not load this event. Please try again later."));
    drive.tap<btn_gui_yes>();
    drive.gone<gui_event_popup>(3s);
    EXPECT_EQ(the<_ping>().error_message_id, std::vector<std::string>{id});
}

TEST(PictureAddresses, OnlyTheGamesServerAndTheNamedHosts)
{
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
