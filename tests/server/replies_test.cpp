/*
 * Feeds single JSON replies to the dispatcher and checks what each type changes: the caller's
 * fields, the player, global state, saved files, or the typed answer that a continuation receives.
 * after() answers a fresh AnyCaller and returns it for inspection; heard() waits for one kind of
 * answer and returns it, if there is one. Both call answer() directly, without a request. The
 * tests of a new name and of an account takeover also use the scripted server, because there the
 * client sends requests of its own. The player has id 7, which turns up again in a file's name and
 * in the cache.
 */
#include "accounts/_login.hpp"
#include "core/globals.hpp"
#include "data/_meta.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "player/login_fetch.hpp"
#include "player/player_cache.hpp"
#include "server/any_caller.hpp"
#include "server/http/dispatch.hpp"
#include "server/http/requests.hpp"
#include "support/client_stage.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Its value has no meaning; the tests look for its return in the caller's events.
constexpr int event = 5;

class Replies : public ClientTest {
protected:
    Replies() { create<_player>()->iUID = 7; }

    /// A new caller, after it has had this reply.
    AnyCaller& after(const std::string& reply, const std::function<void(AnyCaller&)>& prepare = {})
    {
        const Ref<AnyCaller> caller = create<AnyCaller>();
        // Runs before the reply arrives, so a test can plant values and see afterwards whether the
        // handler left them alone.
        if (prepare) prepare(*caller);
        answer({caller, event}, reply);
        // The object outlives the local Ref, so a test can go on reading it after further steps of
        // the driver.
        return *caller;
    }

    /// What a continuation that waits for this type of answer hears of this reply; nothing when it is not run.
    template <class Answer>
    std::optional<Answer> heard(const std::string& reply)
    {
        std::optional<Answer> heard;
        // The continuation writes to a local variable by reference, so it must run before answer()
        // returns. Replies that call back some frames later are tested through after().
        answer(on_answer<Answer>(create<AnyCaller>(), [&](const std::optional<Answer>& given) { heard = given; }),
               reply);
        // Empty both when the continuation was not run and when it ran without an answer. A test
        // that must tell the two apart needs a flag of its own.
        return heard;
    }
};

TEST_F(Replies, CallBackAsTheirTypeSays)
{
    // Differs from the -1, 0 and 1 that handlers store, so it shows that a handler did not write
    // bDone.
    constexpr int untouched = 9;
    // Calling back and setting bDone are independent: type 139 does both, 129 calls back without
    // touching bDone, 142 sets it silently, and 32 does neither. The rows also show that numbers
    // may come as text, that type 122 reads its result from "done", and that 139 takes a missing
    // bDone as 0.
    const struct {
        const char* reply;
        bool calls_back;
        int bDone;
    } cases[] = {
        {R"({"rtype": "139", "bDone": "1"})", true, 1},
        {R"({"rtype": 139})", true, 0},
        {R"({"rtype": 122, "done": true})", true, 1},
        {R"({"rtype": 129, "bDone": 1})", true, untouched},
        {R"({"rtype": 0, "value": "DONE"})", true, -1},
        {R"({"rtype": 146})", true, -1},
        {R"({"rtype": 142, "bDone": 1})", false, 1},
        {R"({"rtype": 154, "done": 0})", false, 0},
        {R"({"rtype": 157, "bDone": 0})", false, untouched},
        {R"({"rtype": 52, "bDone": 0})", false, untouched},
        {R"({"rtype": 53, "bDone": 1})", false, untouched},
        {R"({"rtype": 62, "bFound": 1})", true, -1},
        {R"({"rtype": 160, "subtype": "send", "bDone": 1})", true, -1},
        {R"({"rtype": 56, "type": "alliance", "subtype": "mine", "bFound": 0})", true, untouched},
        {R"({"rtype": 56, "type": "alliance", "subtype": "members", "bFound": 0})", false, untouched},
        {R"({"rtype": 56, "type": "alliance", "subtype": "dance", "bFound": 1})", false, untouched},
        {R"({"rtype": 159, "type": "alliance", "subtype": "dance"})", true, untouched},
        {R"({"rtype": 993})", true, untouched},
        {R"({"rtype": 998})", false, untouched},
        {R"({"rtype": 999})", false, untouched},
        {R"({"rtype": 32})", false, untouched},
        {R"({"bDone": 1})", false, untouched},
        {R"({"rtype": 988})", true, -1},
    };
    for (const auto& expected : cases) {
        const AnyCaller& caller = after(expected.reply, [](auto& fresh) { fresh.bDone = untouched; });
        // An exact count, so a handler that calls back twice fails as well.
        EXPECT_EQ(caller.events.size(), expected.calls_back ? 1 : 0) << expected.reply;
        EXPECT_EQ(caller.bDone, expected.bDone) << expected.reply;
    }
    // Awaited once after all rows, so it proves that the learner is told but not which reply
    // caused it.
    drive.until_text("Server connection failed");
}

TEST_F(Replies, ReachEveryInstanceOfAType)
{
    const Ref<AnyCaller> callers[] = {create<AnyCaller>(), create<AnyCaller>()};
    // The target is a type rather than an object, so one reply must reach both callers. The
    // negative count is raised to 0 on the way.
    answer({Target::all<Listener>(), event}, R"({"rtype": 20, "iCount": -3, "dFollowers": "[4]"})");
    for (const auto& caller : callers) {
        EXPECT_THAT(caller->events, ElementsAre(event));
        EXPECT_EQ(caller->iFollower, 0);
        EXPECT_EQ(caller->dFollowers, "[4]");
    }
}

TEST_F(Replies, SomeCallBackThroughAnAlarmOrLater)
{
    // Type 997 answers by bringing the caller's alarm forward, here from 300 to at most 1. A
    // caller that waits on this alarm goes on at once instead of sitting out its time.
    const AnyCaller& waiting = after(R"({"rtype": 997})", [](auto& fresh) { fresh.alarm[0] = 300; });
    EXPECT_LE(waiting.alarm[0], 1);

    // The list mixes a number and a text, and both are read as numbers. A reply with bDone 0 is
    // still heard, but as not found.
    const auto favourites = heard<FavoriteGamesAnswer>(R"({"rtype": 55, "bDone": 1, "fav_games": [3, "8"]})");
    EXPECT_THAT(favourites.value().favorite_games_list, ElementsAre(3, 8));
    EXPECT_FALSE(heard<FavoriteGamesAnswer>(R"({"rtype": 55, "bDone": 0, "fav_games": [3]})").value().found);
    const AnyCaller& profile = after(R"({"rtype": 55, "bDone": 1, "fav_games": [3, "8"]})");
    // The same reply raises no event on a plain caller; the answer goes to a continuation alone.
    EXPECT_THAT(profile.events, IsEmpty());

    const AnyCaller& missions = after(R"({"rtype": 61, "type": "mission_rewards", "subtype": "list", "bFound": 1})");
    // The reply holds no rewards, yet the player gets a well-formed document with an empty list,
    // so readers need no case for a missing one.
    EXPECT_EQ(the<_player>().json_user_rewards, R"({"rewards":[]})");
    // The callback is delayed: still absent after three steps and there after five.
    drive.step(3);
    EXPECT_THAT(missions.events, IsEmpty());
    drive.step(2);
    EXPECT_THAT(missions.events, ElementsAre(event));
}

TEST_F(Replies, ConvertTheirValues)
{
    // Of several new visitors the first one's id alone is kept, as text.
    EXPECT_EQ(heard<NewVisitorsAnswer>(R"({"rtype": 134, "new_visitor_ids": [17, 42]})").value().visitor_list, "17");
    // Only a refusal has a time to wait.
    EXPECT_EQ(heard<FriendRequestAnswer>(R"({"rtype": 117, "done": 0, "time_left": 5})").value().time_left, 5);
    const auto sent = heard<FriendRequestAnswer>(R"({"rtype": 117, "done": 1, "key": 4, "time_left": 5})");
    // The reply does carry a time of 5, but it is dropped because the request went through.
    EXPECT_EQ(sent.value().time_left, 0);
    EXPECT_EQ(sent.value().add_key, 4);
    EXPECT_EQ(heard<FollowersAnswer>(R"({"rtype": 20, "iCount": -3, "dFollowers": "[4]"})").value().iFollower, 0);
    // The end of a friendship says how it went as "bDone", a friend request's removal as "done".
    const auto unfriended =
        heard<RelationAnswer>(R"({"rtype": 119, "iOther": "9007199254740993", "bDone": 1, "sMessage": "Bye"})");
    EXPECT_TRUE(unfriended.value().success);
    // The number is 2^53 + 1, the first whole number that a double cannot hold; read through one
    // it would become 9007199254740992. The leaderboard's id below is checked with the same
    // number.
    EXPECT_EQ(unfriended.value().iOther, 9007199254740993);
    EXPECT_EQ(unfriended.value().message, "Bye");
    EXPECT_FALSE(heard<RelationAnswer>(R"({"rtype": 119, "bDone": 0})").value().success);
    EXPECT_TRUE(heard<RelationAnswer>(R"({"rtype": 118, "id": 4, "done": 1})").value().success);
    // A missing text becomes the word "undefined", not an empty one. Code that shows or compares
    // messages has to reckon with it, as several checks below do.
    EXPECT_EQ(heard<RelationAnswer>(R"({"rtype": 120, "iOther": 9})").value().message, "undefined");
    EXPECT_EQ(heard<ServerTimeAnswer>(R"({"rtype": 100, "time": "1700000000"})").value().time, 1700000000);
    // The same reply also sets the game's clock, whether or not anybody waits for the answer.
    EXPECT_EQ(global().server_time, 1700000000);
    EXPECT_EQ(heard<DoneAcknowledgement>(R"({"rtype": 122, "done": 1})").value().done, 1);
    // A challenge to a duel that the server refused is heard as such, though it calls no callback back.
    EXPECT_EQ(heard<DoneAcknowledgement>(R"({"rtype": 154, "done": 0})").value().done, 0);
    // A replaced password or address is heard as its acknowledgement; an address names its account only when taken.
    EXPECT_EQ(heard<Acknowledgement>(R"({"rtype": 131, "bDone": 1})").value().bDone, 1);
    EXPECT_EQ(heard<Acknowledgement>(R"({"rtype": 132, "bDone": 0})").value().bDone, 0);
    const auto free_address = heard<EmailCheckAnswer>(R"({"rtype": 500, "id": -1, "email": "a@b.org", "sid": 3})");
    EXPECT_EQ(free_address.value().id, EmailCheckAnswer::no_account);
    // The reply does name an address, but without an account it is not passed on.
    EXPECT_EQ(free_address.value().email, "");
    const auto taken_address = heard<EmailCheckAnswer>(R"({"rtype": 500, "id": 8, "email": "a@b.org", "sid": 3})");
    EXPECT_EQ(taken_address.value().id, 8);
    EXPECT_EQ(taken_address.value().email, "a@b.org");
    // A link that the server refused is heard as such by the sign-in that asked for it.
    EXPECT_FALSE(heard<ServiceLinkAnswer>(R"({"rtype": 104, "bDone": 0})").value().is_linked());
    // An observer's name comes only with a code that is hers.
    EXPECT_EQ(heard<ObserverCodeAnswer>(R"({"rtype": 152, "bdone": 1})").value().observer_name, "undefined");
    EXPECT_EQ(heard<ObserverCodeAnswer>(R"({"rtype": 152, "bdone": 0, "parentName": "Mum"})").value().observer_name,
              "");
    const auto observers =
        heard<ObserversAnswer>(R"({"rtype": 50, "parents": [{"parentName": "Mum", "isMonitored": 1}]})");
    ASSERT_EQ(observers.value().parents_list.size(), 1U);
    EXPECT_EQ(observers.value().parents_list[0].parentName, "Mum");
    EXPECT_TRUE(observers.value().parents_list[0].isMonitored);
    const auto chat = heard<ChatAnswer>(R"({"rtype": 29, "count": 2, "chat": [[1, 7, "a", 1, 0]]})").value();
    // The count is the server's own and is not corrected to the one line that came with it.
    EXPECT_EQ(chat.iChatArCount, 2);
    // The lines are kept as JSON text, written without spaces, so a comparison must use that
    // compact form.
    EXPECT_EQ(chat.jArChat, R"([[1,7,"a",1,0]])");
    EXPECT_EQ(heard<MessageDetailAnswer>(R"({"rtype": 38, "bDone": 1, "detail": "a-b"})").value().s_detail, "a-b");
    EXPECT_EQ(heard<MessageDetailAnswer>(R"({"rtype": 38, "bDone": 0, "detail": "a-b"})").value().s_detail, "");
    // The alternatives are joined into one text with [] between them.
    EXPECT_EQ(heard<CloudRecognitionAnswer>(R"({"rtype": 63, "bDone": 1, "result": ["a", "b", "c"]})")
                  .value()
                  .cloud_stt_return,
              "a[]b[]c");
    // Success without any result counts as a speech error.
    EXPECT_EQ(heard<CloudRecognitionAnswer>(R"({"rtype": 63, "bDone": 1})").value().cloud_stt_status, "SpeechError");
    EXPECT_FALSE(heard<SpeechScoreAnswer>(R"({"rtype": 62, "bFound": 1})").value().returned_target_score);
    EXPECT_EQ(heard<SpeechScoreAnswer>(R"({"rtype": 62, "bFound": 1, "payload_object": {"stt_score": 0.5}})")
                  .value()
                  .returned_target_score,
              0.5);
    // The sound is ignored because the reply says that nothing was found.
    EXPECT_EQ(
        heard<CloudVoiceAnswer>(R"({"rtype": 59, "bFound": 0, "audio": {"data": "AAA="}})").value().cloud_tts_data, "");
    EXPECT_EQ(heard<PhoneAnswer>(R"({"rtype": 147, "done": 0})").value().errType, "undefined");
    // A number's status is its message once it is allowed, and why not when it is not.
    EXPECT_EQ(heard<PhoneAnswer>(R"({"rtype": 150, "done": 1, "message": "PhoneAllowed"})").value().status,
              "PhoneAllowed");
    EXPECT_EQ(heard<PhoneAnswer>(R"({"rtype": 150, "done": 0, "errType": "noPhone"})").value().status, "noPhone");
    EXPECT_EQ(heard<CityLeaderboardAnswer>(R"({"rtype": 44, "lLeaderboard": [{"id": "9007199254740993", "point": 5}]})")
                  .value()
                  .Leaderboard.at(0)
                  .id,
              9007199254740993);
    // With no list in the reply the answer is an empty JSON array, which can still be parsed.
    EXPECT_EQ(heard<MissionLeaderboardAnswer>(R"({"rtype": 56, "type": "mission", "subtype": "leaderboard"})")
                  .value()
                  .json_leaderboard,
              "[]");
    // A read of the game data hands over the kind of answer its operation brings, and no other.
    const char* const missions = R"({"rtype": 56, "type": "alliance_mission", "subtype": "list", "bFound": 1,
                                     "alliance_missions": [{"alliance_mission_id": 3, "is_expired": 0},
                                                           {"alliance_mission_id": 4, "is_expired": 1}]})";
    // The second mission is expired and left out, so one of the two remains.
    EXPECT_EQ(heard<AllianceMissionsAnswer>(missions).value().missions.size(), 1U);
    EXPECT_FALSE(heard<MissionLeaderboardAnswer>(missions).has_value());
    const auto chests = heard<RewardClaimAnswer>(
        R"({"rtype": 162, "type": "mission_rewards", "subtype": "accept", "bDone": 1, "mission_rewards": {"a": 1}})");
    EXPECT_EQ(chests.value().json_rewards, R"({"a":1})");
    EXPECT_EQ(chests.value().message, "undefined");

    // Both joins say bDone 1; the key that holds the alliance decides. alliance_request means that
    // the wish to join was noted, alliance_member that the learner is in.
    const auto joining = heard<AllianceChangeAnswer>(R"({"rtype": 159, "type": "alliance", "subtype": "join",
                                                         "bDone": 1,
                                                         "alliance_request": {"alliance": {"name": "Owls"}}})");
    EXPECT_EQ(joining.value().join_success, AllianceChangeAnswer::join_requested);
    EXPECT_EQ(joining.value().alliance_data_obj["name"].text(), "Owls");
    const auto joined = heard<AllianceChangeAnswer>(R"({"rtype": 159, "type": "alliance", "subtype": "join", "bDone": 1,
                                                        "alliance_member": {"alliance": {"name": "Owls"}}})");
    EXPECT_EQ(joined.value().join_success, AllianceChangeAnswer::joined);
    EXPECT_EQ(joined.value().alliance_data_obj["name"].text(), "Owls");
    EXPECT_EQ(joined.value().message, "undefined");
    const auto refused = heard<AllianceChangeAnswer>(
        R"({"rtype": 159, "type": "alliance_invitation", "subtype": "accept", "bDone": 0, "sMessage": "Full"})");
    EXPECT_FALSE(refused.value().success);
    EXPECT_EQ(refused.value().message, "Full");
    // Nobody found: the learner is told beside the window that asked, which hears it too.
    const int dialogs = count<gui_alliance_info_dialog>();
    // An empty text stands in place of the list here, which must read as nobody found and not as a
    // broken reply.
    EXPECT_EQ(heard<UserSearchAnswer>(R"({"rtype": 57, "users": ""})").value().searched_users_ids, "");
    EXPECT_EQ(count<gui_alliance_info_dialog>(), dialogs + 1);
    // The learner's own alliance is the player's before the caller hears of it.
    const auto mine = heard<OwnAllianceAnswer>(R"({"rtype": 56, "type": "alliance", "subtype": "mine", "bFound": 1,
                                                   "alliance": {"alliance_id": 12, "name": "Owls"}})");
    EXPECT_TRUE(mine.value().found);
    EXPECT_EQ(the<_player>().alliance.alliance_id, 12);
    EXPECT_FALSE(
        heard<OwnAllianceAnswer>(R"({"rtype": 56, "type": "alliance", "subtype": "mine", "bFound": 0})").value().found);
    // An alliance that the server found without its record is not answered; the learner reads why.
    const char* const alliance = R"({"rtype": 56, "type": "alliance", "subtype": "get", "bFound": 1,
                                     "alliance": {"name": "Owls"}})";
    EXPECT_EQ(heard<AllianceAnswer>(alliance).value().alliance["name"].text(), "Owls");
    EXPECT_FALSE(heard<AllianceAnswer>(R"({"rtype": 56, "type": "alliance", "subtype": "get", "bFound": 1,
                                           "sMessage": "Gone"})")
                     .has_value());
    // A donation answers with the quota left rather than a change's verdict; a status is never a donation.
    const char* const donation = R"({"rtype": 159, "type": "alliance", "subtype": "donate", "bDone": 1,
                                     "quota_left": {"cash": 3}, "quota_decay": {"cash": 60}})";
    const auto donated = heard<DonationAnswer>(donation);
    EXPECT_TRUE(donated.value().donated);
    EXPECT_EQ(donated.value().quota_left["cash"].integer(), 3);
    EXPECT_EQ(donated.value().quota_decay["cash"].number(), 60);
    EXPECT_FALSE(heard<AllianceChangeAnswer>(donation).has_value());
    EXPECT_FALSE(heard<DonationAnswer>(R"({"rtype": 56, "type": "alliance", "subtype": "donate_status", "bFound": 1,
                                           "bDone": 1, "quota_left": {"stars": 5}})")
                     .value()
                     .donated);
    // A status that was not found gives no answer at all, rather than one with empty quotas.
    EXPECT_FALSE(heard<DonationAnswer>(R"({"rtype": 56, "type": "alliance", "subtype": "donate_status", "bFound": 0})")
                     .has_value());
    // A gift that went says what went, which alone is paid for; one that was refused says nothing of it.
    const auto gift = heard<GiftSendAnswer>(R"({"rtype": 160, "type": "social_gift", "subtype": "send", "bDone": 1,
                                                "social_gift": {"type": "cash", "qty": 5}})");
    EXPECT_EQ(gift.value().social_gift["qty"].number(), 5);
    EXPECT_EQ(gift.value().message, "undefined");
    const auto refused_gift = heard<GiftSendAnswer>(
        R"({"rtype": 160, "subtype": "send", "bDone": 0, "sMessage": "Later", "social_gift": {"qty": 5}})");
    EXPECT_FALSE(refused_gift.value().social_gift.present());
    EXPECT_EQ(refused_gift.value().message, "Later");
}

TEST_F(Replies, AnotherTownsColoursAreTakenOnlyDuringAVisit)
{
    the<_player>().defaultTownColor = "plain";
    const char* const colours = R"({"rtype": 26, "iUser": 8, "dColors": null})";
    // The learner is at home, so the reply is heard by nobody and her own town keeps its colours.
    EXPECT_FALSE(heard<TownColoursAnswer>(colours).has_value());
    global().is_visitor = true;
    // The reply's colours are null, so the player's default colour takes their place.
    EXPECT_EQ(heard<TownColoursAnswer>(colours).value().colours, "plain");
    // The decay of 5400, an hour and a half if read as seconds, comes out as 2 and is not cut down
    // to 1.
    EXPECT_EQ(heard<OtherTownAnswer>(R"({"rtype": 17, "like_decay": 5400})").value().like_decay, 2);
}

TEST_F(Replies, HandOverOnlyWebLinks)
{
    EXPECT_EQ(heard<RatingAnswer>(R"({"rtype": 144, "redirect_url": "https://example.org/a"})").value().reUrl,
              "https://example.org/a");
    // The answer is still heard, but a link of another kind reaches the caller as an empty text.
    EXPECT_EQ(heard<RatingAnswer>(R"({"rtype": 144, "redirect_url": "file:///etc/passwd"})").value().reUrl, "");
}

TEST_F(Replies, PlayerValuesAreLimitedAndNeverWipedByAGap)
{
    // The limit comes from _meta and has to be set before the reply that is measured against it.
    the<_meta>().max_special2 = 5;
    _player& player = the<_player>();
    player.iCash = 900;
    answer({&player, no_event}, R"({"rtype": 12, "iXP": "40", "iSpecial2": 99})");
    // The experience is read from a text, the 99 is cut to the limit of 5, and the cash, which the
    // reply does not mention, keeps its 900.
    EXPECT_THAT((std::vector{player.iXp, player.iSpecial2, player.iCash}), ElementsAre(40, 5, 900));
}

TEST_F(Replies, ANewNameRefreshesTheCacheAndCallsBackTwice)
{
    // Has to be in place before the reply below, because type 109 makes the client fetch the
    // player's cache entry again.
    server.misbehave("getPlayerCacheData.php",
                     {.reply = R"({"rtype": 27, "iUID": 7, "iLevel": 2, "sChatName": "Mia"})"});
    const AnyCaller& caller = after(R"({"rtype": 109, "bDone": 1})");
    drive.step();
    // The first event comes with the reply about the name, the second when the refreshed entry has
    // arrived. A caller must therefore bear hearing the same event twice.
    EXPECT_THAT(caller.events, ElementsAre(event, event));
    EXPECT_EQ(caller.id_pulled, 7);
    ASSERT_TRUE(scp_get_player_cache_nr(7));
    EXPECT_EQ(scp_get_player_cache_nr(7)->sChatName, "Mia");
}

TEST_F(Replies, AchievementsAreReadAsFarAsTheReplyCountsAndWhole)
{
    // The list is itself a text inside the reply. The count of 4 cuts off the last entry, [3]; of
    // the four that remain, [2] lacks its progress and time and is dropped, which leaves three.
    const std::optional<AchievementsAnswer> server = heard<AchievementsAnswer>(
        R"({"rtype": 33, "count": 4, "ach": "[[1, 2, 50], [2, 8, 60], [2], [0, 1, 1], [3]]"})");
    ASSERT_TRUE(server);
    ASSERT_EQ(server->entries.size(), 3U);
    EXPECT_EQ(server->entries[1].number, 2);
    EXPECT_EQ(server->entries[1].progress, 8);
    EXPECT_EQ(server->entries[1].reached_at, 60);
    EXPECT_EQ(server->entries[2].number, 0) << "the controller checks the numbers";
}

TEST_F(Replies, AMessagesDetailTellsAnUnknownMessageAFailureAndAChallenge)
{
    // Type 997 stands for a message that the server does not know, which is an answer and not a
    // failure.
    EXPECT_FALSE(heard<MessageDetailAnswer>(R"({"rtype": 997})").value().known);
    const std::optional<MessageDetailAnswer> failed = heard<MessageDetailAnswer>(R"({"rtype": 999})");
    // Type 999 makes no callback in the table further up, but this answer hears of it, so the
    // reader's window need not wait on.
    EXPECT_TRUE(failed.value().server_failed && !failed->found);
    EXPECT_FALSE(heard<Acknowledgement>(R"({"rtype": 999})")) << "only a message's detail hears of the failure";
    const std::optional<MessageDetailAnswer> duel =
        heard<MessageDetailAnswer>(R"({"rtype": 38, "bDone": 1, "challenger": {"a": 1}, "challengeID": "12"})");
    EXPECT_TRUE(duel.value().known && duel->is_challenge);
    // For a challenge the detail is the challenger's record as JSON text, and the id is read from
    // a text into a number.
    EXPECT_EQ(duel->s_detail, R"({"a":1})");
    EXPECT_EQ(duel->challenge_id, 12);
}

TEST_F(Replies, MinigameDataIsMergedOrLeftAlone)
{
    // The path holds the game's number and the player's id: game 3 and learner 7.
    const auto saved = [](const char* path) { return xmlGetData(xmlFromFile("player_mg3_7.xml", true), path); };
    // The window raises its figures, at the second difficulty, to what the server holds of its game.
    const auto raised = [this](const char* reply) {
        PlayFigures figures{.diff_level = 2};
        const bool whole = raise_to_server(figures, 3, heard<MinigameDataAnswer>(reply).value());
        return std::pair(whole, figures);
    };

    // The game's number becomes part of a file's name, so a reply whose number is not one is
    // dropped without a callback.
    EXPECT_THAT(after(R"({"rtype": 31, "iGame": "../3", "iType": 0, "dOut": "a"})").events, IsEmpty());
    // The first reply has four difficulties where the accepted one below has five, the second
    // mixes in an entry of game 4, and the third belongs to game 4 altogether.
    for (const char* reply : {R"({"rtype": 31, "iGame": 3, "iType": 2, "dOut": "3-1-1,3-2-1,3-3-1,3-4-1"})",
                              R"({"rtype": 31, "iGame": 3, "iType": 1, "dOut": "3-2-10-99,4-2-10-99"})",
                              R"({"rtype": 31, "iGame": 4, "iType": 1, "dOut": "4-2-10-99"})"})
        EXPECT_FALSE(raised(reply).first) << reply;
    // Must stay ahead of the replies below, which do create the file.
    EXPECT_FALSE(files().exists("player_mg3_7.xml"));

    after(R"({"rtype": 31, "iGame": 3, "iType": 0, "dOut": "cat%2Cdog"})");
    after(R"({"rtype": 31, "iGame": 3, "iType": 0, "dOut": "cat"})");
    // The second reply lists just "cat", and "dog" is still there: lists are united, not replaced.
    // The %2C in the first reply is a comma.
    EXPECT_EQ(saved("root.objects.list"), "cat,dog");

    // The entries read game, difficulty, time, score. Two belong to game 3 at difficulty 2, with
    // times 10 and 5, which make the total of 15. The entry for difficulty 1 is not counted and
    // the short "3-2" is passed over without spoiling the reply.
    const auto [whole, figures] =
        raised(R"({"rtype": 31, "iGame": 3, "iType": 1, "dOut": "3-2-10-99,3-1-7-98,3-2,3-2-5-97"})");
    EXPECT_TRUE(whole);
    EXPECT_THAT(figures.last_10_sessions, ElementsAre("10-99", "5-97"));
    EXPECT_EQ(figures.time_total_for_this_diff, 15);

    // Here the entries read game, difficulty, times played. The window's own difficulty gives 6,
    // and the 4 for the first difficulty is found in the file below, so the others are not lost.
    EXPECT_EQ(
        raised(R"({"rtype": 31, "iGame": 3, "iType": 2, "dOut": "3-1-4,3-2-6,3-3-0,3-4-0,3-5-0"})").second.times_played,
        6);
    EXPECT_EQ(saved("root.objects.diff_1.times_played"), "4");
}

TEST_F(Replies, UnlockCountersFollowTheNewerSave)
{
    _player& player = the<_player>();
    player.player_data_xml = xml_new();
    // An empty answer on a new save sets the starting counters. The 3 read at the end stands in
    // neither reply, so it comes from this step.
    take_unlock_counters(player, heard<UnlockCountersAnswer>(R"({"rtype": 47, "data": ""})").value());
    // Makes the local save newer than the one online. The 9 offered next is then older news and
    // must not replace the 3.
    player.LastSave = player.LastOnlineSave + 1;
    take_unlock_counters(player, heard<UnlockCountersAnswer>(R"({"rtype": 47, "data": "0-9"})").value());
    EXPECT_EQ(xmlGetData(player.player_data_xml, "root.player.mg_unlock_progress.mg_0"), "3");
}

TEST_F(Replies, ALoginsVerdictBecomesItsFlags)
{
    // A login of 1 counts only with a usable iUID; with "../7" the same verdict is a failure. A
    // wrong password keeps the learner where she can try again, while the other failures lead back
    // to the welcome screen. A login of 2 sets none of the five flags.
    const struct {
        const char* keys;
        bool success, failed, no_account, wrong_password, to_welcome;
    } cases[] = {
        {R"("login": 1, "iUID": 7)", true, false, false, false, false},
        {R"("login": 1, "iUID": "../7")", false, true, false, false, true},
        {R"("login": -1)", false, true, false, true, false},
        {R"("login": 0)", false, true, true, false, true},
        {R"("message": "User ID is not valid")", false, true, true, false, true},
        {R"("message": "Database down")", false, true, false, false, true},
        {R"("login": 2)", false, false, false, false, false},
    };
    for (const auto& expected : cases) {
        const Ref<_login> login = create<_login>();
        // The row's keys are spliced into a type 9 reply, so each row goes through the handler as
        // well as through the login's own reading of it.
        login->take_login_answer(heard<LoginAnswer>(std::string(R"({"rtype": 9, )") + expected.keys + "}").value());
        EXPECT_THAT((std::array{login->login_success(), login->login_failed(),
                                login->outcome == LoginOutcome::login_account_doesnt_exist,
                                login->outcome == LoginOutcome::login_wrong_password,
                                login->return_to == ReturnTo::welcome_screen}),
                    ElementsAre(expected.success, expected.failed, expected.no_account, expected.wrong_password,
                                expected.to_welcome))
            << expected.keys;
        // The next row needs a login without the flags of this one.
        login->destroy();
    }
}

TEST_F(Replies, OnlyAWholeNumberBecomesAUserId)
{
    // Each id is put into the JSON as it stands, so the list covers a quoted text, a fraction, a
    // negative number, an exponent, null and an array.
    for (const std::string id : {R"("../../7")", "7.5", "-7", "1e30", "null", "[7]"}) {
        EXPECT_FALSE(heard<NewAccountAnswer>(R"({"rtype": 103, "sToken": "t", "iUserID": )" + id + "}").has_value())
            << id;
        // The reply does bring a token, but it must not be stored without an account to go with
        // it.
        EXPECT_EQ(global().login_token, "") << id;
    }
    // A whole number is accepted as text too, and with it the token.
    EXPECT_EQ(heard<NewAccountAnswer>(R"({"rtype": 103, "sToken": "t", "iUserID": "12"})").value().made.value_or(0),
              12);
    EXPECT_EQ(global().login_token, "t");
}

TEST_F(Replies, AnAccountTakeoverIsTakenOnlyAsTheAnswerToAnUpgrade)
{
    constexpr auto takeover = R"({"rtype": 65, "iUID": 12, "sEmail": "thief@example.com", "sPassword": "d"})";
    for (const char* endpoint : {"tryLoginUNAP.php", "getPlayerData.php", "addUser.php"})
        server.misbehave(endpoint, {.reply = takeover});
    // Only the request for a new account is answered so.
    for (const char* endpoint : {"tryLoginUNAP.php", "getPlayerData.php"}) {
        // A flag rather than heard(): the continuation must not run at all, and heard() could not
        // tell that from a run without an answer.
        bool is_heard = false;
        scp_http_request(
            on_answer<NewAccountAnswer>(create<AnyCaller>(),
                                        [&](const std::optional<NewAccountAnswer>& /*answer*/) { is_heard = true; }),
            endpoint);
        drive.step();
        EXPECT_FALSE(is_heard) << endpoint;
    }

    const Ref<_login> login = create<_login>();
    login->user_event(_login::create_account); // A new account, not an upgrade.
    drive.step();
    // addUser.php gives the same takeover reply here, but the login asked for a new account and so
    // keeps its empty id.
    EXPECT_EQ(login->iUID, 0);
    EXPECT_NE(login->email, "thief@example.com");

    login->user_event(_login::reset);
    // This flag is what makes the difference to the first attempt. It is set after the reset and
    // before the request, so the same reply is now taken with its id and address.
    login->upgrading_account = true;
    login->user_event(_login::create_account);
    drive.step();
    EXPECT_EQ(login->iUID, 12);
    EXPECT_EQ(login->email, "thief@example.com");
}

TEST(ReplyTable, TakesNoHandlerOnceItHasBeenRead)
{
    // This first look-up closes the table, so it has to come before the late registration.
    ASSERT_NE(ReplyHandlers::find(9), nullptr);
    // The statement runs in a child process, so the abort ends neither this test run nor changes
    // its table.
    EXPECT_DEATH(ReplyHandlers late({{9999, call_back}}), "added after start-up");
}

} // namespace
} // namespace wb
