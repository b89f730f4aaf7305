/*
 * Sends requests to a local server inside the test process and checks who may change ranks, remove
 * members, give, invite and lead in an alliance. The fixture signs four players in and founds an
 * alliance. The tests then act through `change` and `read`, which share one message builder and
 * end in `send`. `membership` and `inbox` read the database directly, so a reply can be compared
 * with what was really stored. Steps within a test build on each other, so their order matters.
 */
#include "local_server/database.hpp"
#include "local_server/local_server.hpp"
#include "platform/http.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace wb::local {
namespace {

/// Ana founds an alliance that Ben and Cai join; each is signed in on a device of her own.
class AllianceRules : public testing::Test {
protected:
    // Dan is signed in but never joins, which gives the tests an outsider. Ben joins before Cai,
    // and the succession test depends on that order.
    AllianceRules()
    {
        for (const char* name : {"ana", "ben", "cai", "dan"}) {
            // The stored password is the same text that the login sends, with its spaces written
            // as %20. A failed login leaves the token empty, so it would show up later as refused
            // requests.
            const std::string email = std::string(name) + "@example.com";
            server.db().run("INSERT INTO players (email, password, chat_name) VALUES (?, ?, ?)",
                            {email, "digest of " + email, name});
            Person& person = people[name];
            person.id = server.db().value("SELECT id FROM players WHERE email = ?", {email}).get<std::int64_t>();
            person.token =
                send("POST", "tryLoginUNAP.php", "e=" + email + "&p=digest%20of%20" + email, "").value("sToken", "");
        }
        // The id is 0 because the alliance has none yet; its id comes back in the reply and is
        // used by the later calls.
        const Json founded =
            change("ana", "alliance", "create", 0, {{"name", "Owl Club"}, {"info", "We read every day."}});
        alliance = founded["alliance"]["alliance_id"].get<std::int64_t>();
        change("ben", "alliance", "join", alliance);
        change("cai", "alliance", "join", alliance);
    }

    struct Person {
        std::int64_t id = 0;
        std::string token;
    };

    // Each request is handled at time 0, so no time passes within a test and a daily limit once
    // reached stays reached.
    Json send(const std::string& method, const std::string& path, const std::string& body, const std::string& token)
    {
        HttpRequest request{.method = method, .url = "http://127.0.0.1/" + path, .body = body};
        request.headers["Content-Type"] = "application/x-www-form-urlencoded";
        if (!token.empty()) request.headers["auth-token"] = token;
        return decode_json(server.handle(request, 0).body);
    }

    // The message goes into the form body without URL encoding, so payload texts must not hold
    // characters such as & or + or %. A name missing from `people` is silently added with id 0 and
    // no token.
    Json game_data(const std::string& endpoint, const std::string& who, const std::string& type,
                   const std::string& subtype, std::int64_t id, const Json& object)
    {
        Json message{{"user_id", people[who].id}, {"payload_type", type}, {"payload_subtype", subtype}};
        // An id of 0 and a null object both mean "not given", and the field is then left out of
        // the message altogether.
        if (id != 0) message["payload_id"] = id;
        if (!object.is_null()) message["payload_object"] = object;
        return send("POST", endpoint, "message=" + message.dump(), people[who].token);
    }

    Json change(const std::string& who, const std::string& type, const std::string& subtype, std::int64_t id = 0,
                const Json& object = nullptr)
    {
        return game_data("setGameData.php", who, type, subtype, id, object);
    }

    Json read(const std::string& who, const std::string& type, const std::string& subtype, std::int64_t id = 0,
              const Json& object = nullptr)
    {
        return game_data("getGameData.php", who, type, subtype, id, object);
    }

    /// The membership's id, and her rank; 0 and -1 when she is in no alliance.
    std::pair<std::int64_t, int> membership(const std::string& who)
    {
        const Json row = server.db().row("SELECT id, rank FROM alliance_members WHERE user_id = ?", {people[who].id});
        // Rank 0 is a plain member, so having no membership needs a value of its own. Rank 1 is an
        // admin and 2 the leader.
        if (row.is_null()) return {0, -1};
        return {row["id"].get<std::int64_t>(), row["rank"].get<int>()};
    }

    // A reply without `bDone` counts as refused. The field must be a JSON boolean, as a number
    // would make `value` throw.
    bool done(const Json& reply) { return reply.value("bDone", false); }

    std::vector<std::string> inbox(const std::string& who)
    {
        std::vector<std::string> messages;
        for (const Json& row :
             server.db().rows("SELECT content FROM inbox WHERE user_id = ? ORDER BY id", {people[who].id}))
            messages.push_back(row["content"].get<std::string>());
        return messages;
    }

    LocalServer server;
    std::map<std::string, Person> people;
    std::int64_t alliance = 0;
};

TEST_F(AllianceRules, OnlyTheFounderChangesRanksAndOnlyThoseAboveAMemberAskHerToGo)
{
    // Read before anything changes: the requests below name a membership by this id, which is not
    // the player's id, and Cai's can no longer be looked up once she is gone.
    const auto [cai, cai_rank] = membership("cai");
    const auto [ben, ben_rank] = membership("ben");
    const auto [ana, ana_rank] = membership("ana");
    ASSERT_EQ(cai_rank, 0);
    const Json cai_kick{{"target_user_id", people["cai"].id}};

    EXPECT_FALSE(done(change("ben", "alliance_member", "kick", cai, cai_kick))) << "a member asks nobody to go";
    EXPECT_FALSE(done(change("ben", "alliance_member", "upgrade_admin", cai))) << "nor makes anybody an admin";
    EXPECT_FALSE(done(change("dan", "alliance_member", "kick", cai, cai_kick))) << "nor does an outsider";

    const Json promoted = change("ana", "alliance_member", "upgrade_admin", ben);
    ASSERT_TRUE(done(promoted)) << promoted.dump();
    EXPECT_EQ(promoted["alliance_member"]["level"], 1);
    EXPECT_EQ(membership("ben").second, 1);
    EXPECT_FALSE(done(change("ana", "alliance_member", "upgrade_admin", ben))) << "she is one already";
    EXPECT_FALSE(done(change("ben", "alliance_member", "upgrade_admin", cai))) << "an admin changes no rank";
    EXPECT_FALSE(done(change("ben", "alliance_member", "kick", ana, {{"target_user_id", people["ana"].id}})));

    // The membership must still be the one the screen showed: a second press, or a second admin, finds her gone.
    EXPECT_FALSE(done(change("ben", "alliance_member", "kick", cai, {{"target_user_id", people["ana"].id}})));
    // The same request was refused above while Ben had rank 0; only his promotion has changed
    // since.
    EXPECT_TRUE(done(change("ben", "alliance_member", "kick", cai, cai_kick)));
    // The founder has the rank for this, so the refusal comes from the membership being gone.
    EXPECT_FALSE(done(change("ana", "alliance_member", "kick", cai, cai_kick)));
    EXPECT_EQ(membership("cai").second, -1);
    EXPECT_THAT(inbox("cai"), testing::Contains(testing::EndsWith("-kicked")));
    EXPECT_THAT(inbox("ben"), testing::Contains(testing::EndsWith("-upgraded")));

    const Json feed = read("ana", "alliance", "user_feed", alliance);
    ASSERT_TRUE(feed.value("bFound", false));
    // Cai has also joined, so if her joining were listed as the same kind of item the count would
    // be 2, not 1.
    const auto left = std::ranges::count_if(feed["feed"], [&](const Json& item) {
        return item.contains("alliance_member_id") && item["user"]["User_ID"] == people["cai"].id;
    });
    EXPECT_EQ(left, 1) << "the founder reads that Cai went: " << feed.dump();
    // The default is true so that a reply lacking `bFound` fails here, just as the default of
    // false does for Ana's feed above.
    EXPECT_FALSE(read("cai", "alliance", "user_feed", alliance).value("bFound", true)) << "not hers to read";
}

TEST_F(AllianceRules, GiftsAndDonationsKeepTheirSizesAndTheirQuotas)
{
    // The purse covers all six donations of 50,000 tried below, 300,000 in all, so the sixth is
    // stopped by the quota and not by lack of cash.
    server.db().run("UPDATE players SET cash = 1000000, stars = 100, xp = 5000 WHERE id = ?", {people["ben"].id});
    const Json stars{{"target_user", people["ana"].id}, {"type", "stars"}, {"qty", 25}, {"source", "alliance"}};
    const Json sent = change("ben", "social_gift", "send", 0, stars);
    ASSERT_TRUE(done(sent)) << sent.dump();
    EXPECT_EQ(sent["social_gift"]["qty"], 25);
    EXPECT_FALSE(done(change("ben", "social_gift", "send", 0, stars))) << "one of each kind a day";
    EXPECT_GT(read("ben", "social_gift", "timeleft", 0, {{"target_user_id", people["ana"].id}})["timeleft"]["stars"],
              0);
    EXPECT_FALSE(done(change("ben", "social_gift", "send", 0,
                             {{"target_user", people["ana"].id}, {"type", "cash"}, {"qty", 9'999'999}})));
    EXPECT_FALSE(done(change("dan", "social_gift", "send", 0, stars))) << "only between members";
    EXPECT_THAT(inbox("ana"), testing::Contains(testing::HasSubstr("-social-stars-25-")));

    const Json cash{{"xp", 0}, {"stars", 0}, {"cash", 50'000}, {"token", 0}};
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(done(change("ben", "alliance", "donate", alliance, cash))) << i;
    const Json sixth = change("ben", "alliance", "donate", alliance, cash);
    EXPECT_FALSE(done(sixth));
    EXPECT_EQ(sixth["quota_left"]["cash"], 0);
    EXPECT_GT(sixth["quota_decay"]["cash"], 0);
    // Five donations that named 0 stars have used none of the star quota.
    EXPECT_EQ(sixth["quota_left"]["stars"], 5);
    // Two stars would fit in the five left, but the cash does not fit, and the donation is refused
    // as a whole.
    EXPECT_FALSE(done(change("ben", "alliance", "donate", alliance, {{"cash", 50'000}, {"stars", 2}})));
    EXPECT_FALSE(done(change("dan", "alliance", "donate", alliance, cash)));
    // Five times 50,000: the refused donations added nothing.
    EXPECT_EQ(read("ana", "alliance", "mine")["alliance"]["cash"], 250'000);
}

// Nine new accounts of no coins gave a classmate 450,000 coins a day: what is given now comes out of the purse that
// the server holds, which the giver's game keeps up to date.
TEST_F(AllianceRules, NobodyGivesWhatHerPurseDoesNotHold)
{
    const Json cash{{"cash", 50'000}};
    const Json gift{{"target_user", people["ana"].id}, {"type", "cash"}, {"qty", 50'000}, {"source", "alliance"}};
    const Json refused = change("cai", "alliance", "donate", alliance, cash);
    EXPECT_FALSE(done(refused));
    EXPECT_EQ(refused["sMessage"], "You do not have that much to give.");
    EXPECT_FALSE(done(change("cai", "social_gift", "send", 0, gift)));
    EXPECT_EQ(read("ana", "alliance", "mine")["alliance"]["cash"], 0);
    EXPECT_TRUE(inbox("ana").empty());

    // A purse her game could not hold is not kept: an infinite one would give without end.
    for (const char* figure : {"inf", "nan", "-1", "1e400"}) {
        // "1e400" is a plain number in form but exceeds the largest double, about 1.8e308.
        send("GET", fmt::format("setPlayerCash.php?id={}&cash={}", people["cai"].id, figure), "", people["cai"].token);
        EXPECT_EQ(server.db().value("SELECT cash FROM players WHERE id = ?", {people["cai"].id}), 0) << figure;
    }
    EXPECT_FALSE(done(change("cai", "social_gift", "send", 0, gift)));

    // 120,000 less a donation and a gift of 50,000 each leaves 20,000, so the third try fails on
    // the purse. The alliance ends with 50,000, because the gift went to Ana.
    server.db().run("UPDATE players SET cash = 120000 WHERE id = ?", {people["cai"].id});
    EXPECT_TRUE(done(change("cai", "alliance", "donate", alliance, cash)));
    EXPECT_TRUE(done(change("cai", "social_gift", "send", 0, gift)));
    EXPECT_FALSE(done(change("cai", "alliance", "donate", alliance, cash))) << "20,000 left";
    EXPECT_EQ(server.db().value("SELECT cash FROM players WHERE id = ?", {people["cai"].id}), 20'000);
    EXPECT_EQ(read("ana", "alliance", "mine")["alliance"]["cash"], 50'000);
}

TEST_F(AllianceRules, InvitationsAndRequestsAreAnsweredOnceByWhomTheyConcern)
{
    EXPECT_FALSE(done(change("ben", "alliance", "invite", alliance, {{"target_user_id", people["dan"].id}})))
        << "a member does not invite";
    // An assertion, because the lookup that follows needs the pending invitation this creates.
    ASSERT_TRUE(done(change("ana", "alliance", "invite", alliance, {{"target_user_id", people["dan"].id}})));
    const auto invitation =
        server.db().value("SELECT id FROM alliance_invitations WHERE user_id = ? AND status = 0", {people["dan"].id});
    // The id is valid and still pending, so only the caller can be the reason for the refusal.
    EXPECT_FALSE(done(change("cai", "alliance_invitation", "accept", invitation.get<std::int64_t>())))
        << "only the one invited";
    const Json accepted = change("dan", "alliance_invitation", "accept", invitation.get<std::int64_t>());
    ASSERT_TRUE(done(accepted)) << accepted.dump();
    EXPECT_EQ(accepted["member"]["alliance"]["alliance_id"], alliance);
    EXPECT_FALSE(done(change("dan", "alliance_invitation", "accept", invitation.get<std::int64_t>())));

    // The founder goes: the longest-standing member takes the alliance on, and hears that she leads it.
    ASSERT_TRUE(done(change("ana", "alliance", "leave", alliance)));
    EXPECT_EQ(membership("ben").second, 2);
    EXPECT_THAT(inbox("ben"), testing::Contains(testing::EndsWith("-upgraded")));
    EXPECT_THAT(inbox("cai"), testing::Not(testing::Contains(testing::EndsWith("-upgraded"))));
    // The creator shown is whoever leads now, not the player who founded the alliance. Cai asks
    // because Ana is no longer a member.
    EXPECT_EQ(read("cai", "alliance", "mine")["alliance"]["alliance_creator"]["user"]["User_ID"], people["ben"].id);
}

} // namespace
} // namespace wb::local
