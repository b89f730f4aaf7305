#include "multiplayer/challenge/gui_challenge_mg.hpp"
#include "screens/social/friends/gui_explore.hpp"
#include "screens/social/friends/gui_friend_req_popup.hpp"
#include "screens/social/friends/gui_people_list_social.hpp"
#include "screens/social/friends/gui_share_friend_code.hpp"
#include "screens/social/friends/gui_social.hpp"
#include "screens/social/friends/gui_social_popup.hpp"
#include "screens/social/profile/favorite_game_social.hpp"
#include "town/town.hpp"
#include "town/town_scene.hpp"

#include "art/social.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "drive/virtual_device.hpp"
#include "local_server/database.hpp"
#include "local_server/handlers/inbox.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/player_cache.hpp"
#include "rewards/rewards.hpp"
#include "runtime/values.hpp"
#include "support/cards.hpp"
#include "support/layout.hpp"
#include "support/learner.hpp"
#include "support/notifications.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/interaction/row/default_buttons.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/text_input/tb_text_left_aligned.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wb {
namespace {

/// Two learners on two devices and one server: Leo and Mia.
class Friends : public OnlineTest {
protected:
    void start(Driver& drive, const std::string& mayor, const std::string& town, Seconds later)
    {
        drive.game();
        drive.skip_time(later); // A guest's address is made from the time.
        start_in_town(drive, {.mayor = mayor, .town = town});
        drive.wait(2s);
    }

    void open_hub(Driver& drive)
    {
        drive.game();
        drive.until<obj_context_social>();
        drive.wait(1s);
        drive.tap<obj_context_social>();
        drive.until<gui_social>();
        drive.until([] { return the<gui_social>().state == gui_social::tab_lists && !the<gui_social>().closed; },
                    "the lists");
        drive.wait(1s);
    }

    void open_tab(Driver& drive, gui_social::Tab tab)
    {
        drive.game();
        drive.until([] { return the<gui_social>().tabs.size() == 4; }, "the tabs");
        for (const auto& button : the<gui_social>().tabs)
            if (button->action_id == tab) drive.tap(Ref<>(button));
        drive.until([tab] { return the<gui_social>().state == tab; }, "the tab");
        drive.wait(1.5s);
    }

    /// The rows of the open list, once each shows its player.
    std::vector<Ref<user_profile_social_ui>> rows(Driver& drive, std::size_t expected, Seconds limit = 20s)
    {
        drive.game();
        drive.until(
            [expected] {
                const auto list = first<gui_people_list_social>();
                return list && list->rows.size() == expected &&
                       std::ranges::all_of(list->rows, [](const auto& row) { return !row->player.name.empty(); });
            },
            "the rows", limit);
        drive.wait(1s);
        return the<gui_people_list_social>().rows;
    }

    void tap_popup_button(Driver& drive, int n = 1)
    {
        drive.until([] { return exists<popup_screen>() && the<popup_screen>().btn_1; }, "the popup");
        drive.wait(1s);
        const Ref<popup_screen> popup = first<popup_screen>();
        drive.tap(Ref<>(n == 1 ? popup->btn_1 : popup->btn_2));
        drive.until([popup] { return !popup; }, "the popup's end");
        drive.wait(0.5s);
    }

    /// Mia, visiting Leo's town, asks him to be her friend; the popup says it is on its way and is closed.
    void ask_from_his_town(Driver& mia, UserId leo_id, const std::string& shot = "")
    {
        mia.game();
        visit_town(leo_id);
        mia.until<obj_context_likecity>();
        mia.wait(1s);
        mia.run_script("action 125");
        mia.until<gui_friend_req_popup>();
        mia.wait(1.5s);
        EXPECT_TRUE(mia.shows("Your friend request is on its way."));
        if (!shot.empty()) mia.shot(shot);
        mia.tap(Ref<>(the<gui_friend_req_popup>().btn_yes));
        mia.gone<gui_friend_req_popup>();
    }

    /// The visitor leaves the town she visits for her own.
    void go_home(Driver& drive)
    {
        drive.game();
        drive.wait(1.5s);
        drive.tap<obj_context_gohome>();
        drive.until<p_gui_user_confirm>();
        drive.wait(1.5s);
        drive.tap(the<p_gui_user_confirm>().btn_yes);
        drive.until([] { return !global().is_visitor; }, "home");
    }

    /// The key of the first notification whose kind starts so, once one has come.
    std::string notification_of(Driver& drive, const std::string& kind)
    {
        const auto key = [kind] {
            for (const p_notification_button* button : all<p_notification_button>())
                if (button->typeID.starts_with(kind)) return button->typeID;
            return std::string();
        };
        drive.until([&key] { return !key().empty(); }, "the answer", 40s);
        return key();
    }
};

TEST_F(Friends, ClosingTheHubTakesTheButtonsOfItsTabWithIt)
{
    Driver leo{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    const std::size_t icons = count<btn_icon_center>();
    const std::size_t menus = count<btn_menu_bar>();
    for (const gui_social::Tab tab : {gui_social::tab_code, gui_social::tab_lists}) {
        open_hub(leo);
        open_tab(leo, tab);
        leo.tap<btn_game_gui_close>();
        leo.gone<gui_social>();
        leo.wait(1s);
        EXPECT_EQ(count<btn_icon_center>(), icons) << tab;
        EXPECT_EQ(count<btn_menu_bar>(), menus) << tab;
    }
}

// Her own card names her alliance as soon as she is in one, however she joined, and not only when the hub opens anew.
TEST_F(Friends, HerOwnCardFollowsTheAllianceSheJoins)
{
    Driver leo{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    open_hub(leo);
    open_tab(leo, gui_social::tab_code);
    EXPECT_TRUE(leo.shows(localizedString("no_alliance")));
    // What every way of joining writes, an invitation said yes to, a request granted or an alliance found.
    scp_alliance_write_info_to_player_obj({.alliance_id = 7, .name = "Owl Club", .max_user = 10, .current_users = 2});
    leo.wait(0.2s);
    EXPECT_TRUE(leo.shows("Owl Club"));
    EXPECT_FALSE(leo.shows(localizedString("no_alliance")));
    EXPECT_EQ(the<gui_playername>().alliance_name, "Owl Club") << "which the profile shows";
    scp_alliance_write_info_to_player_obj({});
    leo.wait(0.2s);
    EXPECT_TRUE(leo.shows(localizedString("no_alliance"))) << "and a leave";
}

// In the middle of the hub, which has no card to show beside an empty list, and with the tabs' labels clear of their
// ends in Spanish too.
TEST_F(Friends, AnEmptyListOfFriendsSaysSoAboveItsButtonToTheCode)
{
    Driver leo{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    scp_set_lang("es");
    open_hub(leo);
    leo.until(
        [] { return exists<gui_people_list_social>() && the<gui_people_list_social>().btn_back_to_friends_screen; },
        "the empty list");
    leo.wait(1s);
    const auto labels = leo.labels();
    const auto line = std::ranges::find(labels, localizedString("no_people_yet"), &Label::text);
    ASSERT_NE(line, labels.end()) << leo.dump();
    const Rect button = leo.box(*the<gui_people_list_social>().btn_back_to_friends_screen);
    EXPECT_FALSE(line->area.overlaps(button)) << leo.dump();
    EXPECT_GT(button.y, line->area.y) << "the button under the line";
    EXPECT_NEAR(line->area.centre().x, screen_centre.x, 2);
    EXPECT_NEAR(button.centre().x, screen_centre.x, 2);
    EXPECT_THAT(crowded_labels(leo, the<gui_social>()), testing::IsEmpty());
    // The lists' tabs keep their size in every language: the Burmese "following" and the Vietnamese "visitors" shrank
    // far below their neighbours.
    const char* const keys[] = {"friends", "following", "followers", "visitors"};
    for (const char* language : {"en", "es", "pt", "my", "bn", "te", "vi", "id", "ne", "hi"}) {
        scp_set_lang(language);
        for (std::size_t index = 0; index < std::size(keys); ++index) {
            btn_menu_bar& tab = *the<gui_social>().sub_menus.at(index);
            tab.text = localizedString(keys[index]);
            EXPECT_EQ(tab.fitted_text_size(), tab.text_size) << language << " " << tab.text;
        }
    }
    // The Bengali line, longer than the picture is wide, keeps nearly its size on the width of the hub.
    scp_set_lang("bn");
    leo.step(2);
    const auto labels_bn = leo.labels();
    const auto line_bn = std::ranges::find(labels_bn, localizedString("no_people_yet"), &Label::text);
    ASSERT_NE(line_bn, labels_bn.end()) << leo.dump();
    EXPECT_GE(line_bn->area.height, 0.9 * line_height({.size = 28})) << "shrunk to fit";
    leo.tap(Ref<>(the<gui_people_list_social>().btn_back_to_friends_screen));
    leo.until([] { return the<gui_social>().state == gui_social::tab_code; }, "the friend code");
    scp_set_lang("en");
}

// With nobody to suggest, the discover tab points to its search rather than to a friend's code.
TEST_F(Friends, AnEmptyDiscoverTabPointsToItsSearch)
{
    Driver leo{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    open_hub(leo);
    open_tab(leo, gui_social::tab_discover);
    leo.until(
        [] {
            return exists<gui_people_list_social>() && the<gui_people_list_social>().discover &&
                   the<gui_people_list_social>().friend_list_empty;
        },
        "the empty discover tab");
    leo.wait(1s);
    EXPECT_TRUE(leo.shows(localizedString("nobody_to_discover"))) << leo.dump();
    EXPECT_FALSE(leo.shows(localizedString("no_people_yet"))) << leo.dump();
}

TEST_F(Friends, ACodeMakesTwoLearnersFriendsAndEachFindsTheOtherInHerList)
{
    Driver leo{online()};
    Driver mia{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    const UserId leo_id = the<_player>().iUID;
    open_hub(leo);
    open_tab(leo, gui_social::tab_code);
    leo.until([] { return !the<gui_social>().p_friend_code().empty(); }, "Leo's code");
    const std::string code = the<gui_social>().p_friend_code();
    leo.shot("social_code.png");

    // Leo shares his code: a web page to post from, or a message to paste.
    for (btn_icon_center* button : all<btn_icon_center>())
        if (button->icon_subimg == social_icon::share) leo.tap(Ref<>(button->id));
    leo.until([] { return exists<gui_share_friend_code>() && !the<gui_share_friend_code>().loading; }, "the share");
    leo.wait(1s);
    leo.shot("social_share_code.png");
    for (btn_icon_center* button : all<btn_icon_center>())
        if (button->action_id == gui_share_friend_code::twitter) leo.tap(Ref<>(button->id));
    leo.wait(1s);
    ASSERT_EQ(leo.device().opened_urls.size(), 1u);
    EXPECT_TRUE(leo.device().opened_urls.front().find(code) != std::string::npos);
    for (btn_icon_center* button : all<btn_icon_center>())
        if (button->action_id == gui_share_friend_code::email) leo.tap(Ref<>(button->id));
    leo.until<p_gui_user_confirm>();
    leo.wait(1s);
    EXPECT_EQ(leo.device().clipboard(), "Be my friend in Wordborough! My friend code is " + code +
                                            ". Play with me: https://wordborough.example/friend/" + code);
    leo.until([] { return bool(the<p_gui_user_confirm>().btn_yes); }, "its button");
    leo.wait(1s);
    leo.tap(Ref<>(the<p_gui_user_confirm>().btn_yes));
    leo.gone<p_gui_user_confirm>();
    leo.wait(0.5s);
    // The back key closes the share, and only the share.
    leo.key(Key::back);
    leo.gone<gui_share_friend_code>();
    leo.wait(1s);
    EXPECT_TRUE(exists<gui_social>() && !the<gui_social>().closed);
    // He waits on his news, open before anybody asks.
    open_tab(leo, gui_social::tab_notifications);
    leo.until_text("No news just now");

    start(mia, "Mia", "Sun Town", 120s);
    const UserId mia_id = the<_player>().iUID;
    open_hub(mia);
    mia.shot("social_lists_empty.png");
    open_tab(mia, gui_social::tab_code);

    // Her own code, typed small, is refused before anything is asked; Leo's, typed small, names Leo.
    mia.until([] { return !the<gui_social>().p_friend_code().empty(); }, "Mia's code");
    const int checks = requests_to("checkFriendCode.php");
    mia.tap(Ref<>(the<gui_social>().box));
    mia.wait(0.3s);
    mia.type(to_lower(the<gui_social>().p_friend_code()));
    mia.key(Key::enter);
    mia.tap_text("Add friend");
    mia.until<popup_screen>();
    mia.wait(1s);
    EXPECT_TRUE(mia.shows("That is your own code. Ask a friend for theirs!"));
    EXPECT_EQ(requests_to("checkFriendCode.php"), checks);
    tap_popup_button(mia);

    std::string small = code;
    std::ranges::transform(small, small.begin(), [](unsigned char sign) { return std::tolower(sign); });
    mia.tap(Ref<>(the<gui_social>().box));
    mia.wait(0.3s);
    mia.type(small);
    mia.key(Key::enter);
    mia.tap_text("Add friend");
    mia.until([] { return exists<popup_screen>() && the<popup_screen>().draw_player_info; }, "Leo's card");
    mia.wait(1s);
    EXPECT_TRUE(mia.shows("Lion Bay"));
    // The question has only a yes: the back key is her no, and asks nothing of the server.
    const int asked = requests_to("setFriendRequest.php");
    mia.key(Key::back);
    mia.gone<popup_screen>(3s);
    EXPECT_EQ(requests_to("setFriendRequest.php"), asked);
    ASSERT_TRUE(exists<gui_social>()) << "the back key closes the question, not the hub";
    mia.tap(Ref<>(the<gui_social>().box));
    mia.wait(0.3s);
    mia.type(small);
    mia.key(Key::enter);
    mia.tap_text("Add friend");
    mia.until([] { return exists<popup_screen>() && the<popup_screen>().draw_player_info; }, "Leo's card again");
    mia.wait(1s);
    mia.shot("social_code_found.png");
    tap_popup_button(mia);
    mia.until([] { return exists<popup_screen>(); }, "the answer");
    mia.wait(1s);
    mia.shot("social_code_added.png");
    EXPECT_EQ(requests_to("setFollowing.php"), 1) << "a friend request by code follows too";
    tap_popup_button(mia);
    EXPECT_EQ(play_cards(mia).size(), 1u) << "a code pays one card";
    // She waits on her friends, empty as yet.
    open_tab(mia, gui_social::tab_lists);
    rows(mia, 0);

    // The poll brings Mia's request into Leo's open news, and the town's news of it; he accepts it there.
    const auto requests = rows(leo, 1, 40s);
    EXPECT_TRUE(is_notification_available("newfrreq1"));
    EXPECT_EQ(requests.front()->user_id, mia_id);
    EXPECT_TRUE(leo.shows("Added you as a friend"));
    leo.shot("social_notifications.png");
    leo.tap(Ref<>(requests.front()->btn_accept));
    leo.until([] { return the<gui_people_list_social>().rows.empty(); }, "the answered request");
    leo.wait(1s);
    EXPECT_TRUE(leo.shows("No news just now"));
    EXPECT_FALSE(is_notification_available("newfrreq1")) << "the town's news of the request goes with its answer";

    // Each finds the other among her friends.
    open_tab(leo, gui_social::tab_lists);
    const auto leos_friends = rows(leo, 1);
    EXPECT_EQ(leos_friends.front()->user_id, mia_id);
    EXPECT_TRUE(leo.shows("Sun Town"));
    leo.shot("social_friends.png");
    // From the last sub-menu back to the first, each shows its own list.
    leo.tap(Ref<>(the<gui_social>().sub_menus[gui_social::visitors]));
    leo.until([] { return the<gui_social>().sub_menu_action_id == gui_social::visitors; }, "the visitors");
    leo.wait(1.5s);
    leo.tap(Ref<>(the<gui_social>().sub_menus[gui_social::friends]));
    leo.until([] { return the<gui_social>().sub_menu_action_id == gui_social::friends; }, "the friends again");
    EXPECT_EQ(rows(leo, 1).front()->user_id, mia_id);

    // Her open list takes Leo in once the poll brings his yes.
    const auto mias_friends = rows(mia, 1, 40s);
    EXPECT_EQ(mias_friends.front()->user_id, leo_id);

    // From the list Mia visits Leo's town.
    mia.tap(Ref<>(the<gui_people_list_social>().btn_visit_city));
    mia.until([] { return global().is_visitor; }, "the visit");
    EXPECT_FALSE(exists<gui_social>());
    EXPECT_EQ(count<btn_menu_bar>(), 0u) << "the list's sub-menus leave with the hub";
    EXPECT_TRUE(global().visitiee_friend);
    EXPECT_EQ(the<gui_playername>().sVisitingChatName, "Leo");
    mia.wait(3s);
    mia.shot("social_visiting.png");
}

TEST_F(Friends, AFriendIsRemovedAfterTheQuestionAndTheListIsFetchedAgain)
{
    Driver leo{online()};
    Driver mia{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    const UserId leo_id = the<_player>().iUID;
    start(mia, "Mia", "Sun Town", 120s);
    const UserId mia_id = the<_player>().iUID;
    local::LocalServer& local = server;
    local.db().run("INSERT INTO friends VALUES (?1, ?2, 0), (?2, ?1, 0)", {leo_id, mia_id});

    open_hub(mia);
    const auto friends = rows(mia, 1);
    EXPECT_EQ(friends.front()->user_id, leo_id);
    mia.tap(Ref<>(the<gui_people_list_social>().btn_remove_friend));
    mia.until([] { return exists<popup_screen>() && !the<popup_screen>().closed; }, "the question");
    mia.wait(1s);
    EXPECT_TRUE(mia.shows("Remove friend?"));
    EXPECT_TRUE(mia.shows("Leo"));
    mia.shot("social_remove.png");
    // The back key says no, as the arrow back does; asked again, she says yes.
    mia.key(Key::back);
    mia.gone<popup_screen>();
    mia.wait(1s);
    EXPECT_TRUE(exists<gui_social>() && !the<gui_social>().closed) << "the hub behind stays";
    EXPECT_EQ(local.db().value("SELECT count(*) FROM friends", {}, 0), 2);
    mia.tap(Ref<>(the<gui_people_list_social>().btn_remove_friend));
    tap_popup_button(mia, 2);
    mia.until([] { return exists<gui_people_list_social>() && the<gui_people_list_social>().friend_list_empty; },
              "the empty list");
    mia.wait(1s);
    EXPECT_TRUE(mia.shows("Nobody here yet. Add a friend with a code!"));
    EXPECT_EQ(local.db().value("SELECT count(*) FROM friends", {}, 0), 0);
}

TEST_F(Friends, ASelectedFriendsThreeFavouriteGamesChallengeHer)
{
    Driver leo{online()};
    Driver mia{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    const UserId leo_id = the<_player>().iUID;
    start(mia, "Mia", "Sun Town", 120s);
    const UserId mia_id = the<_player>().iUID;
    const UserId sam_id = mia_id + 1000;
    local::LocalServer& local = server;
    local.db().run("INSERT INTO players (id, chat_name, user_name) VALUES (?, 'Sam', 'Sea Side')", {sam_id});
    local.db().run("INSERT INTO friends VALUES (?1, ?2, 0), (?2, ?1, 0), (?1, ?3, 0), (?3, ?1, 0)",
                   {mia_id, leo_id, sam_id});
    // Leo plays four games, the most often first; Sam has played only two.
    for (const auto& [game, times] : {std::pair{7, 5}, {10, 4}, {12, 3}, {4, 1}})
        local.db().run("INSERT INTO games_finished VALUES (?, ?, ?)", {leo_id, game, times});
    for (const int game : {7, 10}) local.db().run("INSERT INTO games_finished VALUES (?, ?, 1)", {sam_id, game});

    open_hub(mia);
    const auto friends = rows(mia, 2);
    const auto tiles = [] {
        std::vector<int> games;
        for (const auto& tile : the<gui_people_list_social>().favourite_tiles) games.push_back(tile->mg_id);
        return games;
    };
    const auto row_of = [&](UserId id) {
        return *std::ranges::find_if(friends, [id](const auto& row) { return row->user_id == id; });
    };
    mia.tap(Ref<>(row_of(leo_id)));
    mia.until([&] { return tiles().size() == 3; }, "Leo's favourite games");
    EXPECT_EQ(tiles(), (std::vector<int>{7, 10, 12}));
    mia.wait(1s);
    mia.shot("social_favourite_games.png");
    mia.tap(Ref<>(row_of(sam_id)));
    mia.wait(1.5s);
    EXPECT_TRUE(tiles().empty()) << "two games show no tiles";

    // A tile challenges its player to that game, and the hub makes way.
    mia.tap(Ref<>(row_of(leo_id)));
    mia.until([&] { return tiles().size() == 3; }, "Leo's favourite games again");
    mia.wait(1s);
    mia.tap(Ref<>(the<gui_people_list_social>().favourite_tiles.front()));
    mia.until<gui_challenge_mg>();
    mia.gone<gui_social>();
    EXPECT_EQ(count<favorite_game_social>(), 0u);
}

TEST_F(Friends, AnAlliancesFounderInvitesAPlayerSheDiscovers)
{
    Driver mia{online()};
    Driver leo{online()};
    start(mia, "Mia", "Sun Town", 60s);
    const UserId mia_id = the<_player>().iUID;
    the<_town>().save_now(); // Only built towns are there to discover.
    mia.wait(2s);
    start(leo, "Leo", "Lion Bay", 120s);
    const UserId leo_id = the<_player>().iUID;
    server.db().run("INSERT INTO alliances (id, name, name_key, creator_id) VALUES (7, 'Owl Club', 'owl club', ?)",
                    {leo_id});
    server.db().run("INSERT INTO alliance_members (alliance_id, user_id, rank) VALUES (7, ?, 2)", {leo_id});
    const auto invite_button = [] { return first<gui_people_list_social>()->btn_alliance_invite; };

    // As a plain member Leo has no such button; as the founder he has.
    for (const int rank : {0, 2}) {
        leo.game();
        the<_player>().alliance.alliance_id = 7;
        the<_player>().member_rank = rank;
        open_hub(leo);
        open_tab(leo, gui_social::tab_discover);
        const auto found = rows(leo, 1);
        EXPECT_EQ(found.front()->user_id, mia_id);
        EXPECT_EQ(bool(invite_button()), rank == 2) << rank;
        if (rank == 2) break;
        leo.tap<btn_game_gui_close>();
        leo.gone<gui_social>();
    }
    leo.shot("social_alliance_invite.png");
    // The server's words come back either way; only a refusal lets the button be pressed again.
    for (const auto& [answer, sent] :
         {std::pair{"Your invitation is on its way.", true}, {"You have invited this mayor already.", false}}) {
        leo.tap(Ref<>(invite_button()));
        leo.until<gui_alliance_info_dialog>();
        leo.wait(1s);
        EXPECT_TRUE(leo.shows(answer)) << answer;
        EXPECT_TRUE(leo.shows("Alliance invitation"));
        EXPECT_EQ(invite_button()->can_click, !sent) << answer;
        leo.tap_text("Back");
        leo.gone<gui_alliance_info_dialog>();
        leo.wait(0.5s);
        invite_button()->can_click = true; // To ask again, as a later selection would.
    }
    EXPECT_EQ(server.db().value("SELECT count(*) FROM alliance_invitations WHERE alliance_id = 7 AND user_id = ?",
                                {mia_id}, 0),
              1);

    // Once Mia has joined, she is not offered as one to invite.
    server.db().run("INSERT INTO alliance_members (alliance_id, user_id, rank) VALUES (7, ?, 0)", {mia_id});
    scp_get_player_cache(std::vector{mia_id});
    leo.until([&] { return scp_get_player_cache_nr(mia_id)->iAllianceID == 7; }, "Mia's new alliance");
    leo.tap(Ref<>(rows(leo, 1).front()));
    leo.wait(0.5s);
    EXPECT_FALSE(invite_button()->visible);
    leo.shot("social_alliance_member_not_invited.png");
}

// Leo and Mia become friends on the server's side while Mia looks at her discoveries, as on another tablet.
TEST_F(Friends, DiscoverOffersNoFriendToAddAndARefusedRequestSaysWhy)
{
    Driver leo{online()};
    Driver mia{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    const UserId leo_id = the<_player>().iUID;
    the<_town>().save_now(); // Only built towns are there to discover.
    leo.wait(2s);
    start(mia, "Mia", "Sun Town", 120s);
    const UserId mia_id = the<_player>().iUID;
    const auto add_button = [] { return first<gui_people_list_social>()->btn_send_gift; };

    open_hub(mia);
    open_tab(mia, gui_social::tab_discover);
    ASSERT_EQ(rows(mia, 1).front()->user_id, leo_id);
    ASSERT_TRUE(add_button()->visible);
    server.db().run("INSERT INTO friends VALUES (?1, ?2, 0), (?2, ?1, 0)", {leo_id, mia_id});

    // The server's own words, not the general ones.
    mia.tap(Ref<>(add_button()));
    mia.until<popup_screen>();
    mia.wait(1s);
    EXPECT_TRUE(mia.shows("You are friends already."));
    EXPECT_FALSE(mia.shows("Your friend request could not be sent."));
    tap_popup_button(mia);
    mia.tap<btn_game_gui_close>();
    mia.gone<gui_social>();

    // Opened again, the hub knows him as her friend, though the cache heard of him before.
    open_hub(mia);
    open_tab(mia, gui_social::tab_discover);
    EXPECT_EQ(rows(mia, 1).front()->user_id, leo_id);
    EXPECT_FALSE(add_button()->visible);
    mia.shot("social_discover_friend.png");

    // In his town, before her own list has heard of it, the server's words again.
    mia.tap(Ref<>(the<gui_people_list_social>().btn_visit_city));
    mia.until([] { return global().is_visitor; }, "the visit");
    mia.until<obj_context_addfriend>();
    mia.wait(2s);
    ASSERT_FALSE(scp_is_friend(leo_id));
    mia.tap<obj_context_addfriend>();
    mia.until<p_gui_user_confirm>();
    mia.wait(1s);
    EXPECT_TRUE(mia.shows("You are friends already."));
    EXPECT_FALSE(mia.shows("You asked already. You can ask again in:"));
}

TEST_F(Friends, TheNewsOfARequestLetsItBeAnsweredAndTheAnswerReachesTheOneWhoAsked)
{
    Driver leo{online()};
    Driver mia{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    const UserId leo_id = the<_player>().iUID;
    the<_town>().save_now();
    leo.wait(2s);
    start(mia, "Mia", "Sun Town", 120s);
    const UserId mia_id = the<_player>().iUID;

    // Mia asks from Leo's town, which she is visiting.
    ask_from_his_town(mia, leo_id, "social_request_sent.png");

    // Leo's town hears of the visit, the follow and the request at its next poll; each shows Mia.
    leo.game();
    for (const std::string key : {"newvisitor1", "newfollower1"}) {
        tap_notification(leo, key, 40s);
        leo.until([] { return exists<gui_social_popup>() && the<gui_social_popup>().tile; }, "Mia's page");
        leo.wait(1.5s);
        EXPECT_TRUE(leo.shows("Sun Town")) << key;
        leo.shot("social_popup_" + key + ".png");
        if (key == "newfollower1")
            leo.key(Key::back);
        else
            leo.tap(Ref<>(the<gui_social_popup>().buttons.front()));
        leo.gone<gui_social_popup>();
        leo.wait(1s);
    }
    tap_notification(leo, "newfrreq1");
    leo.until([] { return exists<gui_social_popup>() && the<gui_social_popup>().tile; }, "Mia's page");
    leo.wait(1.5s);
    EXPECT_TRUE(leo.shows("Mia"));
    EXPECT_TRUE(leo.shows("Sun Town"));
    leo.shot("social_popup_request.png");
    for (const auto& button : the<gui_social_popup>().buttons)
        if (button->action_id == gui_social_popup::accept_shown) leo.tap(Ref<>(button));
    leo.gone<gui_social_popup>();
    EXPECT_FALSE(is_notification_available("newfrreq1"));
    EXPECT_EQ(server.db().value("SELECT count(*) FROM friends WHERE one = ? AND other = ?", {leo_id, mia_id}, 0), 1);

    // Mia, home again, hears the answer once, and a tap shows who it was.
    go_home(mia);
    const std::string key = notification_of(mia, "friendreqaccepted");
    // A server may keep no detail with the news: the entry itself says who it was, and that it was a yes.
    server.db().run("UPDATE inbox SET detail = '{}'");
    tap_notification(mia, key);
    mia.until([] { return exists<gui_social_popup>() && the<gui_social_popup>().tile; }, "Leo's page");
    mia.wait(1.5s);
    EXPECT_TRUE(mia.shows("You have a new friend"));
    EXPECT_TRUE(mia.shows("Lion Bay"));
    mia.shot("social_popup_answer.png");
    // The back key closes it as its OK does, and only it: the town behind does not ask about leaving.
    mia.key(Key::back);
    mia.gone<gui_social_popup>();
    mia.wait(1s);
    EXPECT_FALSE(exists<p_gui_user_confirm>());
    const std::string message = key.substr(std::string("friendreqaccepted").size());
    EXPECT_EQ(server.db().value("SELECT status FROM inbox WHERE id = ?", {std::stoll(message)}, 0), 2);
}

TEST_F(Friends, ARequestTurnedDownFromTheNewsIsHeardOfOnceByTheOneWhoAsked)
{
    Driver leo{online()};
    Driver mia{online()};
    start(leo, "Leo", "Lion Bay", 60s);
    const UserId leo_id = the<_player>().iUID;
    the<_town>().save_now();
    leo.wait(2s);
    start(mia, "Mia", "Sun Town", 120s);
    const UserId mia_id = the<_player>().iUID;

    ask_from_his_town(mia, leo_id);

    // Leo, past the news of the visit and the follow, says no to the request.
    leo.game();
    for (const std::string key : {"newvisitor1", "newfollower1", "newfrreq1"}) {
        tap_notification(leo, key, 40s);
        leo.until([] { return exists<gui_social_popup>() && the<gui_social_popup>().tile; }, "Mia's page");
        leo.wait(1.5s);
        if (key != "newfrreq1") {
            leo.key(Key::back);
            leo.gone<gui_social_popup>();
            leo.wait(1s);
        }
    }
    for (const auto& button : the<gui_social_popup>().buttons)
        if (button->action_id == gui_social_popup::reject_shown) {
            leo.tap(Ref<>(button));
            break;
        }
    leo.gone<gui_social_popup>();
    EXPECT_FALSE(is_notification_available("newfrreq1"));
    EXPECT_EQ(server.db().value("SELECT count(*) FROM friends WHERE one = ? AND other = ?", {leo_id, mia_id}, 0), 0);

    // Mia, home again, hears the answer; its title stands on one line in its ribbon.
    go_home(mia);
    const std::string key = notification_of(mia, "friendreqrejected");
    tap_notification(mia, key);
    mia.until([] { return exists<gui_social_popup>() && the<gui_social_popup>().tile; }, "Leo's page");
    mia.wait(1.5s);
    mia.shot("social_popup_turned_down.png");
    EXPECT_TRUE(mia.shows("Maybe another time. You can make other friends!"));
    EXPECT_TRUE(mia.shows("Lion Bay"));
    const auto labels = mia.labels();
    const auto title = std::ranges::find(labels, "Your friend request was not accepted", &Label::text);
    ASSERT_NE(title, labels.end()) << "the title on one line";
    EXPECT_LT(title->area.height, 50);
    mia.key(Key::back);
    mia.gone<gui_social_popup>();
    mia.wait(40s);
    EXPECT_FALSE(std::ranges::any_of(all<p_notification_button>(), [](const p_notification_button* button) {
        return button->typeID.starts_with("friendreqrejected");
    })) << "heard of once";

    // News of a request that was answered meanwhile, on another tablet, finds nobody: it goes without an error.
    leo.game();
    raise_notification("newfrreq1");
    tap_notification(leo, "newfrreq1");
    leo.wait(gui_social_popup::waiting + 2s);
    EXPECT_FALSE(exists<gui_social_popup>());
    EXPECT_FALSE(exists<p_gui_user_confirm>()) << "no server error";
    EXPECT_FALSE(is_notification_available("newfrreq1"));
}

class PeopleRows : public TownTest {};

// A Burmese name hangs its medials deep under its line, and the line under it raises its vowels high over its own: on
// a row of the friends' lists, of the news and of the towns to explore, the mayor's name ends above the line under it
// in every script. In the explore window the two shared one box and overlapped.
TEST_F(PeopleRows, AMayorsNameEndsAboveTheLineUnderItInEveryScript)
{
    for (const NamesInAScript& c : names_in_tall_scripts()) {
        scp_set_lang(c.language);
        const auto friend_row = createButtonParented<user_profile_social_ui>(400, 150, layer_modals, {});
        friend_row->player = {.name = c.mayor, .town = c.town, .avatar = 0, .level = 3};
        const auto news_row = createButtonParented<user_profile_social_ui>(640, 350, layer_modals, {});
        news_row->player = friend_row->player;
        news_row->notifications = true;
        const auto town_row = createButtonParented<btn_explore_visit>(400, 550, layer_modals, {});
        town_row->sChatName = c.mayor;
        town_row->sUserName = c.town;
        drive.wait(1s);
        drive.shot(std::string("people_rows_") + c.language + ".png");

        const std::string request = localizedString("added_you_as_friend");
        expect_each_above_the_other(drive, c.language,
                                    {{label_near(drive, c.mayor, 150), label_near(drive, c.town, 150)},
                                     {label_near(drive, c.mayor, 350), label_near(drive, request, 350)},
                                     {label_near(drive, c.mayor, 550), label_near(drive, c.town, 550)}});
        destroy_instance(friend_row);
        destroy_instance(news_row);
        destroy_instance(town_row);
        drive.step(2);
    }
}

} // namespace
} // namespace wb
