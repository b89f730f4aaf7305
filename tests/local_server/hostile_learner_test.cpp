#include "local_server/database.hpp"
#include "local_server/feature.hpp"
#include "local_server/guess_limit.hpp"
#include "local_server/handlers/device_groups.hpp"
#include "local_server/handlers/schools.hpp"
#include "local_server/local_server.hpp"
#include "local_server/text_limits.hpp"
#include "platform/http.hpp"
#include "runtime/services.hpp"
#include "speech/engines.hpp"
#include "support/speech_clips.hpp"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <array>
#include <atomic>
#include <set>
#include <thread>

// What a learner of the class could send the server on purpose: nothing of it may stop the server, take another's
// account or let her guess what she was not told.
namespace wb::local {
namespace {

/// Ana and Ben, signed in on devices of their own; Ana has founded an alliance that Ben has joined.
class HostileLearner : public testing::Test {
protected:
    HostileLearner()
    {
        for (const char* name : {"ana", "ben"}) {
            const std::string email = std::string(name) + "@example.com";
            server.db().run("INSERT INTO players (email, password, chat_name) VALUES (?, ?, ?)",
                            {email, "digest of " + email, name});
            people[name].id = server.db().value("SELECT id FROM players WHERE email = ?", {email}).get<UserId>();
            people[name].token = log_in(email, "digest%20of%20" + email).value("sToken", "");
        }
        const Json founded = game_data("setGameData.php", "ana",
                                       {{"payload_type", "alliance"},
                                        {"payload_subtype", "create"},
                                        {"payload_object", {{"name", "Owl Club"}, {"info", "We read."}}}});
        alliance = founded["alliance"]["alliance_id"].get<std::int64_t>();
        game_data("setGameData.php", "ben",
                  {{"payload_type", "alliance"}, {"payload_subtype", "join"}, {"payload_id", alliance}});
    }

    struct Person {
        UserId id = 0;
        std::string token;
    };

    /// From the computer at `caller`, or from this process.
    Json send(const std::string& method, const std::string& path, const std::string& body = "",
              const std::string& token = "", const std::string& caller = "")
    {
        HttpRequest request{.method = method, .url = "http://127.0.0.1/" + path, .body = body};
        request.headers["Content-Type"] = "application/x-www-form-urlencoded";
        if (!token.empty()) request.headers["auth-token"] = token;
        return decode_json(server.handle(request, now, caller).body);
    }

    Json log_in(const std::string& email, const std::string& digest)
    {
        return send("POST", "tryLoginUNAP.php", "e=" + email + "&p=" + digest);
    }

    Json game_data(const std::string& endpoint, const std::string& who, Json message)
    {
        message["user_id"] = people[who].id;
        return send("POST", endpoint, "message=" + message.dump(), people[who].token);
    }

    /// Tries once a second until the try succeeds; how many seconds that took, or more than `longest`.
    template <class Try>
    int seconds_until(Try attempt, int longest = 3 * 60 * 60)
    {
        int waited = 0;
        while (!attempt() && waited <= longest) ++now, ++waited;
        return waited;
    }

    /// For a number as the query names it, "%2B44..." for "+44...".
    Json ask_code(const std::string& number) { return send("GET", "generateSMSKey.php?phone=" + number); }
    Json check_code(const std::string& number, const std::string& key, const std::string& code)
    {
        return send("GET", "authSMS.php?phone=" + number + "&tkey=" + key + "&otp=" + code);
    }
    std::string sent_code(const std::string& number)
    {
        const std::string phone = "+" + number.substr(3);
        return server.db().value("SELECT code FROM sms_codes WHERE phone = ?", {phone}).get<std::string>();
    }
    std::int64_t wrong_guesses(const char* secret)
    {
        return integer_in(server.db().value("SELECT SUM(wrong) FROM slowed_guesses WHERE secret = ?", {secret}, 0));
    }

    std::string as(const std::string& who) { return people[who].token; }
    std::string id_of(const std::string& who) { return std::to_string(people[who].id); }

    LocalServer server;
    std::map<std::string, Person> people;
    std::int64_t alliance = 0;
    double now = 1'800'000'000;
};

// Every operation and endpoint, sent by a member of an alliance with what is missing, of the wrong kind or absurd:
// the server may refuse, but it must still be there to answer the next learner.
TEST_F(HostileLearner, NoMessageStopsTheServer)
{
    server.db().run("UPDATE players SET cash = 1000000, stars = 100 WHERE id = ?", {people["ben"].id});
    for (const Json& object : {Json{{"cash", 50000}}, Json{{"stars", 2}}, Json::object()})
        game_data("setGameData.php", "ben",
                  {{"payload_type", "alliance"},
                   {"payload_subtype", "donate"},
                   {"payload_id", alliance},
                   {"payload_object", object}});
    for (const Json& object : {Json{{"target_user", people["ana"].id}, {"qty", 1}}, Json::object()})
        game_data("setGameData.php", "ben",
                  {{"payload_type", "social_gift"}, {"payload_subtype", "send"}, {"payload_object", object}});
    EXPECT_EQ(server.db().value("SELECT COUNT(*) FROM alliance_donations"), 2) << "a kind not named is none of it";

    const std::vector<Json> objects = {
        nullptr,
        Json::object(),
        Json::array({1}),
        "text",
        {{"cash", nullptr}, {"stars", "2"}, {"type", 5}},
        {{"target_user", people["ben"].id}, {"target_user_id", "x"}, {"qty", Json::array()}},
    };
    for (const Feature::Parts& feature : Feature::all()) {
        for (const GameDataOperation& operation : feature.game_data) {
            for (const Json& object : objects) {
                Json message{
                    {"payload_type", operation.type}, {"payload_subtype", operation.subtype}, {"payload_id", alliance}};
                if (!object.is_null()) message["payload_object"] = object;
                const bool read = operation.subtype.starts_with("get") || operation.type == "leaderboard";
                game_data(read ? "getGameData.php" : "setGameData.php", "ana", message);
                game_data(read ? "setGameData.php" : "getGameData.php", "ben", message);
            }
        }
        for (const Endpoint& endpoint : feature.endpoints) {
            for (const std::string& fields :
                 {std::string(), "id=" + id_of("ana"), "id=" + id_of("ana") + "&type=x&uid=-1&e=&p="})
                send("POST", endpoint.name, fields, as("ana"));
        }
    }
    EXPECT_TRUE(send("GET", "getTime.php").is_object());
}

namespace table {

/// The fields that the handlers read from a query or a form.
const std::vector<std::string> fields = {"id",
                                         "type",
                                         "p",
                                         "oid",
                                         "mg",
                                         "e",
                                         "tkey",
                                         "sp",
                                         "phone",
                                         "mod",
                                         "mg_no",
                                         "data",
                                         "users",
                                         "s",
                                         "reason",
                                         "pkey",
                                         "otp",
                                         "timestamp",
                                         "pn",
                                         "n",
                                         "message_id",
                                         "device_group_code",
                                         "user_id",
                                         "token",
                                         "status",
                                         "score",
                                         "level",
                                         "index",
                                         "gs",
                                         "fc",
                                         "xp",
                                         "words_data",
                                         "vp",
                                         "visited_id",
                                         "val_string",
                                         "time",
                                         "text",
                                         "stt_type",
                                         "spp",
                                         "shared_words_data",
                                         "shared_learned_cat",
                                         "result",
                                         "rate",
                                         "qty",
                                         "qid",
                                         "pass",
                                         "param",
                                         "only_friend",
                                         "o_pwd",
                                         "o_email",
                                         "near",
                                         "name",
                                         "n_pwd",
                                         "n_email",
                                         "mgid",
                                         "learned_cat",
                                         "lcode",
                                         "is_correct",
                                         "isGuest",
                                         "hour_decay",
                                         "g",
                                         "force",
                                         "fjson",
                                         "expected",
                                         "events",
                                         "email",
                                         "djson",
                                         "diff_level",
                                         "current_cat",
                                         "code",
                                         "catdiff",
                                         "cash",
                                         "ach_val",
                                         "ach_timestamp",
                                         "ach_id"};

/// And those of a game-data message's object.
const std::vector<std::string> payload_fields = {"content",        "icon",    "id",   "info",  "is_private",  "n",
                                                 "name",           "page",    "qty",  "query", "target_user", "type",
                                                 "target_user_id", "user_id", "cash", "stars", "text"};

/// Those that carry a town's layout or a game's records, which may be some tens of kilobytes.
const std::set<std::string> bulk_fields = {"sp",         "data",   "djson", "fjson", "words_data", "shared_words_data",
                                           "val_string", "events", "users"};

/// Far longer than any text that no layout or record holds, and than a town's layout.
const std::string long_text(4 << 10, '9');
const std::string huge_text(longest_layout + 1024, '9');
constexpr const char* oversized = "oversized";

/// What each field holds in one row of the table: missing, of the wrong kind, absurd and oversized.
const std::vector<std::string> refused_shapes = {"", "x", "-1", "99999999999999999999"};
/// Every text oversized among numbers that a handler takes, so that a check of the numbers leaves the texts' own
/// untried.
constexpr const char* oversized_among_ones = "oversized among ones";
const std::vector<std::string> shapes = {
    "", "x", "[1]", "-1", "1e308", "99999999999999999999", oversized, oversized_among_ones};

std::string value_of(const std::string& field, const std::string& shape)
{
    if (shape == oversized) return bulk_fields.contains(field) ? huge_text : long_text;
    if (shape == oversized_among_ones) return bulk_fields.contains(field) ? huge_text : "1";
    return shape;
}

/// In a message, the value as its own kind: "[1]" a list, "-1" and "1e308" numbers.
Json json_of(const std::string& field, const std::string& shape)
{
    const Json parsed = decode_json(shape);
    return parsed.is_array() || parsed.is_number() ? parsed : Json(value_of(field, shape));
}

/// What a refused request may still change: the tallies that slow a guesser and limit what is issued.
const std::set<std::string> tallies = {"slowed_guesses", "issued"};

} // namespace table

/// The router's own list of endpoints and game-data operations, so that a new one is in the table by itself, and
/// what each row sends.
class EndpointTable : public HostileLearner {
protected:
    /// Every table but the tallies, row by row.
    Json stored()
    {
        Json tables = Json::object();
        for (const Json& name : server.db().column("SELECT name FROM sqlite_master WHERE type = 'table'")) {
            if (!table::tallies.contains(name.get<std::string>()))
                tables[name.get<std::string>()] = server.db().rows("SELECT * FROM " + name.get<std::string>());
        }
        return tables;
    }

    /// Where a table or a column keeps what was sent oversized: "table.column".
    std::set<std::string> keeping_oversized()
    {
        std::set<std::string> found;
        const Json kept = stored();
        for (const auto& [name, rows] : kept.items())
            for (const Json& row : rows)
                for (const auto& [column, value] : row.items())
                    if (value.is_string() &&
                        value.get<std::string>().find(table::long_text.substr(0, 3000)) != std::string::npos)
                        found.insert(name + "." + column);
        return found;
    }

    /// An endpoint's request, naming Ana, with every other field in the shape. Her id stays hers: a request that names
    /// nobody is refused before its handler is asked, which would leave the handler's checks untried.
    Json send_to(const Endpoint& endpoint, const std::string& shape, const std::string& token)
    {
        std::string fields = "id=" + id_of("ana");
        if (!shape.empty())
            for (const std::string& field : table::fields)
                if (field != "id") fields += "&" + field + "=" + table::value_of(field, shape);
        return send("POST", endpoint.name.ends_with('/') ? endpoint.name + "x" : endpoint.name, fields, token);
    }

    /// An operation's message, of Ana's, with every field of its object in the shape.
    Json send_to(const char* endpoint, const GameDataOperation& operation, const std::string& shape,
                 const std::string& token)
    {
        Json object = Json::object();
        if (!shape.empty())
            for (const std::string& field : table::payload_fields) object[field] = table::json_of(field, shape);
        const Json message{{"payload_type", operation.type},
                           {"payload_subtype", operation.subtype},
                           {"user_id", people["ana"].id},
                           {"payload_id", shape.empty() ? Json(alliance) : table::json_of("id", shape)},
                           {"payload_object", object}};
        return send("POST", endpoint, "message=" + url_encode(message.dump()), token);
    }

    static constexpr std::array<const char*, 2> game_data_endpoints{"getGameData.php", "setGameData.php"};
};

// Each endpoint and operation, sent without a token and with Ben's for what only Ana may do, with its fields missing,
// of the wrong kind and absurd: it is refused, and nothing in the store changes.
TEST_F(EndpointTable, WithoutTheRightTokenNothingIsTakenOrChanged)
{
    const Json refused = server_error("token is not valid.");
    const auto is_hers = [](Access access, const std::string& token) {
        return access == Access::open || (!token.empty() && access != Access::owner);
    };
    for (const Feature::Parts& feature : Feature::all()) {
        for (const Endpoint& endpoint : feature.endpoints) {
            for (const std::string& token : {std::string(), as("ben")}) {
                if (is_hers(endpoint.access, token)) continue;
                const Json before = stored();
                for (const std::string& shape : table::refused_shapes)
                    EXPECT_EQ(send_to(endpoint, shape, token), refused) << endpoint.name;
                EXPECT_EQ(stored(), before) << endpoint.name << (token.empty() ? " without a token" : " as Ben");
            }
        }
        for (const GameDataOperation& operation : feature.game_data) {
            for (const std::string& token : {std::string(), as("ben")}) {
                if (is_hers(operation.access, token)) continue;
                const Json before = stored();
                for (const char* endpoint : game_data_endpoints)
                    for (const std::string& shape : table::refused_shapes)
                        EXPECT_EQ(send_to(endpoint, operation, shape, token), refused)
                            << operation.type << '/' << operation.subtype;
                EXPECT_EQ(stored(), before)
                    << operation.type << '/' << operation.subtype << (token.empty() ? " without a token" : " as Ben");
            }
        }
    }
}

// Each endpoint and operation, sent with Ana's own token (made again for each, as a request of hers may revoke it),
// with its fields missing, of the wrong kind, absurd and oversized: no handler fails, nothing oversized is kept, and
// the server goes on serving.
TEST_F(EndpointTable, HerOwnFailsNoHandlerAndKeepsNothingOversized)
{
    for (const Feature::Parts& feature : Feature::all()) {
        for (const Endpoint& endpoint : feature.endpoints) {
            if (endpoint.name.starts_with("test/")) continue; // Fails on purpose, for the tests of failures.
            for (const std::string& shape : table::shapes)
                send_to(endpoint, shape, server.issue_token(people["ana"].id));
        }
        for (const GameDataOperation& operation : feature.game_data)
            for (const char* endpoint : game_data_endpoints)
                for (const std::string& shape : table::shapes)
                    send_to(endpoint, operation, shape, server.issue_token(people["ana"].id));
    }
    EXPECT_THAT(server.faults(), testing::IsEmpty());
    EXPECT_THAT(keeping_oversized(), testing::IsEmpty());
    EXPECT_TRUE(send("GET", "getTime.php").contains("time")) << "the server goes on serving";
}

// An hour of guesses at a seat's four-digit password, one a second, has fewer than a hundred weighed and reaches
// neither the password nor the seat; its learner, who mistypes it twice after the guessing, waits a minute or two
// and gets in.
TEST_F(HostileLearner, ASeatsPasswordIsNotGuessedInAnHour)
{
    make_school_seat(server.db(), "mia@school.example", "0420");
    const auto link = [&](const std::string& who, const std::string& password) {
        return send("GET", "setAccountSchool.php?e=mia%40school.example&p=" + password, "", as(who))["bDone"];
    };
    for (int guess = 0; guess < 3600; ++guess, ++now)
        if (guess != 420) link("ben", fmt::format("{:04}", guess));
    EXPECT_EQ(server.db().value("SELECT player FROM school_seats"), 0);
    EXPECT_LT(wrong_guesses("school seat"), 100);

    now += 60 * 60;
    EXPECT_EQ(link("ana", "0421"), 0);
    EXPECT_EQ(link("ana", "042"), 0);
    EXPECT_LE(seconds_until([&] { return link("ana", "0420") == 1; }), 2 * 60);
    EXPECT_EQ(server.db().value("SELECT player FROM school_seats"), people["ana"].id);
}

// Ben asks for a code to Ana's number while she is typing hers, and has ten wrong codes weighed; then ten wrong
// passwords of the seat she is linking. Neither locks her out: her code is still the one she was sent, under her key,
// and she gets in with each of her secrets within five seconds.
TEST_F(HostileLearner, AClassmatesGuessesDoNotLockTheOwnerOut)
{
    const std::string number = "%2B441234567891";
    server.db().run("UPDATE players SET phone = '+441234567891', phone_key = 'anas key' WHERE id = ?",
                    {people["ana"].id});
    const Json hers = ask_code(number);
    const std::string code = sent_code(number);
    const Json his = ask_code(number);
    EXPECT_EQ(his["done"], 1);
    EXPECT_EQ(his["key"], hers["key"]) << "the code she is typing is sent again, not replaced";
    EXPECT_EQ(sent_code(number), code);
    const std::string key = hers["key"].get<std::string>();
    for (int guess = 0; wrong_guesses("phone code") < 10 && guess < 1000; ++guess, ++now) {
        const std::string wrong = fmt::format("{:04}", guess);
        if (wrong == code) continue;
        EXPECT_EQ(check_code(number, key, wrong)["done"], 0);
    }
    EXPECT_LE(seconds_until([&] { return check_code(number, key, code)["done"] == 1; }), 5);

    make_school_seat(server.db(), "mia@school.example", "0420");
    const auto link = [&](const std::string& who, const std::string& password) {
        return send("GET", "setAccountSchool.php?e=mia%40school.example&p=" + password, "", as(who))["bDone"];
    };
    for (int guess = 0; wrong_guesses("school seat") < 10 && guess < 1000; ++guess, ++now)
        EXPECT_EQ(link("ben", fmt::format("{:04}", 1000 + guess)), 0);
    EXPECT_LE(seconds_until([&] { return link("ana", "0420") == 1; }), 5);

    // A guesser who went on, with nobody to take the right secret, would need more than a year for every four digits.
    for (const GuessLimit& limit : {phone_codes, seat_passwords}) {
        std::int64_t seconds = 0;
        for (std::int64_t wrong = 0; wrong < 10'000; ++wrong) seconds += wait_after(limit, wrong);
        EXPECT_GT(seconds, 365 * 24 * 60 * 60) << limit.secret;
    }
}

// Ben goes on guessing from his computer, once a second for hours, at Ana's number's code, at the password of the seat
// she links and at class codes. Each time she comes to type hers at her own computer, her first try is taken, and so is
// her class's code: his waits are his alone.
TEST_F(HostileLearner, AGuesserWhoGoesOnKeepsOnlyHimselfWaiting)
{
    const std::string his_computer = "192.168.1.12";
    const std::string her_computer = "192.168.1.7";
    const std::string number = "%2B441234567891";
    server.db().run("UPDATE players SET phone = '+441234567891', phone_key = 'anas key' WHERE id = ?",
                    {people["ana"].id});
    make_school_seat(server.db(), "mia@school.example", "0420");
    const std::string group = make_device_group(server.db());
    const auto link = [&](const std::string& who, const std::string& password, const std::string& computer) {
        return send("GET", "setAccountSchool.php?e=mia%40school.example&p=" + password, "", as(who), computer)["bDone"];
    };
    const auto members = [&](const std::string& code, const std::string& computer) {
        return send("GET", "deviceGroup/deviceGroupGetStudent.php?device_group_code=" + code, "", "",
                    computer)["bDone"];
    };
    int guess = 0;
    std::string key;
    const auto guess_for = [&](int seconds) {
        for (int second = 0; second < seconds; ++second, ++guess, ++now) {
            if (guess % 600 == 0)
                key = send("GET", "generateSMSKey.php?phone=" + number, "", "", his_computer).value("key", key);
            send("GET", fmt::format("authSMS.php?phone={}&tkey={}&otp={:04}", number, key, 5000 + guess % 5000), "", "",
                 his_computer);
            link("ben", fmt::format("{:04}", 5000 + guess % 5000), his_computer);
            members(fmt::format("GUESS{:04}", guess), his_computer);
        }
    };
    for (int hour = 0; hour < 3; ++hour) {
        guess_for(60 * 60);
        EXPECT_GT(wrong_guesses("phone code"), 5);
        const Json hers = send("GET", "generateSMSKey.php?phone=" + number, "", "", her_computer);
        EXPECT_EQ(send("GET",
                       "authSMS.php?phone=" + number + "&tkey=" + hers["key"].get<std::string>() +
                           "&otp=" + sent_code(number),
                       "", "", her_computer)["done"],
                  1)
            << "hour " << hour;
        EXPECT_EQ(members(group, her_computer), 1) << "hour " << hour;
        EXPECT_EQ(members(group, his_computer), 0) << "his own computer waits";
    }
    EXPECT_EQ(link("ana", "0420", her_computer), 1);
    EXPECT_EQ(server.db().value("SELECT player FROM school_seats"), people["ana"].id);
}

// One computer for a class: its teacher makes thirty accounts in a row, and thirty learners with numbers sign in,
// each asking for her code twice. None of it meets a limit. A learner who goes on making accounts or asking for codes
// there does, and an hour later the computer may again; one number has six new codes an hour, as each is spent.
TEST_F(HostileLearner, CodesAndAccountsAreLimitedAboveAClasssUse)
{
    const auto make = [&](int learner) {
        return send("GET", fmt::format("addUser.php?e=learner{}%40school.example&p=digest&g=0", learner));
    };
    const auto sign_in = [&](const std::string& number) {
        const std::string key = ask_code(number)["key"].get<std::string>();
        ++now;
        if (ask_code(number)["key"] != key) return false;
        const Json checked = check_code(number, key, sent_code(number));
        if (checked["done"] != 1) return false;
        const std::string permanent = checked["key"].get<std::string>();
        send("GET", "setSMSLink.php?phone=" + number + "&pkey=" + permanent + "&type=change");
        return send("POST", "tryLoginService.php", "type=phone&phone=" + number + "&p=" + permanent)["login"] == 1;
    };
    for (int learner = 0; learner < 30; ++learner) EXPECT_EQ(make(learner)["bFail"], false) << learner;
    for (int learner = 0; learner < 30; ++learner) {
        server.db().run("INSERT INTO players (phone) VALUES (?)", {fmt::format("+44200000{:04}", learner)});
        EXPECT_TRUE(sign_in(fmt::format("%2B44200000{:04}", learner))) << learner;
    }

    for (int number = 0; number < 40; ++number)
        EXPECT_EQ(ask_code(fmt::format("%2B44300000{:04}", number))["done"], 1) << number;
    EXPECT_EQ(ask_code("%2B443000009999")["errType"], "noSMS");
    for (int learner = 30; learner < 60; ++learner) EXPECT_EQ(make(learner)["bFail"], false) << learner;
    EXPECT_EQ(make(60)["bFail"], true);

    now += 60 * 60 + 1;
    EXPECT_EQ(make(60)["bFail"], false);
    const std::string number = "%2B443000009999";
    for (int code = 0; code < 6; ++code) {
        const Json sent = ask_code(number);
        ASSERT_EQ(sent["done"], 1) << code;
        EXPECT_EQ(check_code(number, sent["key"].get<std::string>(), sent_code(number))["done"], 1) << code;
    }
    EXPECT_EQ(ask_code(number)["errType"], "noSMS");
}

// Ben's number has an account. For an hour a learner asks for codes and guesses at them, a new code whenever one has
// run out; fewer than a hundred of her guesses are weighed. Ben himself signs in with his phone later, and his account
// is his still.
TEST_F(HostileLearner, APhoneAccountIsNotTakenByGuessingItsCodes)
{
    const std::string number = "phone=%2B441234567890";
    server.db().run("UPDATE players SET phone = '+441234567890', phone_key = 'bens key' WHERE id = ?",
                    {people["ben"].id});
    const auto ask_code = [&] { return send("GET", "generateSMSKey.php?" + number)["key"].get<std::string>(); };
    const auto check = [&](const std::string& key, const std::string& code) {
        return send("GET", "authSMS.php?" + number + "&tkey=" + key + "&otp=" + code);
    };
    const auto sent_code = [&] { return server.db().value("SELECT code FROM sms_codes").get<std::string>(); };
    const auto sign_in = [&](const std::string& key) {
        const Json linked = send("GET", "setSMSLink.php?" + number + "&pkey=" + key + "&type=change");
        const Json login = send("POST", "tryLoginService.php", "type=phone&" + number + "&p=" + key);
        return linked["done"] == 1 && login["login"] == 1;
    };

    std::string key = ask_code();
    for (int guess = 0; guess < 3000; ++guess, ++now) {
        if (fmt::format("{:04}", guess) == sent_code()) continue;
        const Json reply = check(key, fmt::format("{:04}", guess));
        if (reply["errType"] == "dataNoFound") key = ask_code();
        ASSERT_NE(reply["done"], 1) << "a wrong code was taken at the " << guess << "th try";
    }
    EXPECT_LT(wrong_guesses("phone code"), 100);
    EXPECT_EQ(server.db().value("SELECT phone_key FROM players WHERE id = ?", {people["ben"].id}), "bens key");

    now += 60 * 60;
    key = ask_code();
    const Json proved = check(key, sent_code());
    ASSERT_EQ(proved["done"], 1) << proved.dump();
    EXPECT_TRUE(sign_in(proved["key"]));
}

// Ben puts Ana's address on his own account, as a Google login's link would: the address stays hers, and she still
// signs in with it. His own new address he may link, forced over his password with that password.
TEST_F(HostileLearner, AnAddressIsNotSquatted)
{
    for (const char* force : {"0", "1"}) {
        const Json squat = send(
            "GET", "setUNAPLink.php?id=" + id_of("ben") + "&e=ana%40example.com&p=mine&force=" + force, "", as("ben"));
        EXPECT_EQ(squat["bDone"], 0) << force;
    }
    EXPECT_EQ(log_in("ana@example.com", "digest%20of%20ana@example.com")["login"], 1);
    EXPECT_EQ(log_in("ana@example.com", "mine")["login"], -1);
    EXPECT_EQ(send("GET",
                   "setUNAPLink.php?id=" + id_of("ben") +
                       "&e=ben2%40example.com&p=his&force=1&o_pwd=digest%20of%20ben%40example.com",
                   "", as("ben"))["bDone"],
              1);
    EXPECT_EQ(log_in("ben2@example.com", "his")["login"], 1);
}

// One child reports Ben again and again, from her account, from guests and from registered accounts made a moment
// before; Ben may still chat. Three registered classmates whose accounts are a day old bar him for a day.
TEST_F(HostileLearner, OneChildCannotBarAnotherFromTheChat)
{
    const auto report = [&](const std::string& who) {
        send("GET", "reportPlayer.php?id=" + id_of(who) + "&oid=" + id_of("ben") + "&reason=1", "", as(who));
    };
    const auto banned = [&] {
        return server.db().value("SELECT until > ? FROM chat_bans WHERE user_id = ?", {now, people["ben"].id}, 0) == 1;
    };
    const auto join = [&](const std::string& who, bool guest) {
        server.db().run("INSERT INTO players (email, password, is_guest) VALUES (?, 'x', ?)", {who, guest ? 1 : 0});
        people[who].id = server.db().value("SELECT id FROM players WHERE email = ?", {who}).get<UserId>();
        people[who].token = log_in(who, "x").value("sToken", "");
    };
    for (int time = 0; time < 5; ++time) report("ana");
    for (const char* guest : {"guest1", "guest2", "guest3", "guest4"}) {
        join(guest, true);
        report(guest);
    }
    for (int account = 0; account < 3; ++account) {
        const std::string name = fmt::format("ana{}", account);
        const Json made = send("GET", "addUser.php?e=" + name + "%40school.example&p=x&g=0");
        ASSERT_FALSE(made.value("bFail", true)) << made.dump();
        people[name] = {.id = made["iUserID"].get<UserId>(), .token = made["sToken"].get<std::string>()};
        report(name);
    }
    EXPECT_FALSE(banned());

    join("cai", false);
    report("cai");
    EXPECT_FALSE(banned());
    join("dan", false);
    report("dan");
    EXPECT_TRUE(banned());
}

// Ben works out friend codes from the ids that follow his, as the ids of a class do, and asks for a friend's reward
// with each: none is anybody's. Ana's own code, which she gives him, still makes them friends, and pays once. Nor does
// an address tell him whose account has it.
TEST_F(HostileLearner, AccountsAreNotListedByCodeOrAddress)
{
    const auto request = [&](const std::string& code) {
        return send("GET", "setFriendRequest.php?id=" + id_of("ben") + "&fc=" + code, "", as("ben"));
    };
    int rewards = 0;
    for (UserId id = people["ana"].id - 5; id < people["ana"].id + 20; ++id)
        rewards += request(fmt::format("{:06X}", id * 7'368'787 % 0x1000000))["instant_reward"].get<int>() +
                   request(fmt::format("{:06X}", id))["instant_reward"].get<int>();
    EXPECT_EQ(rewards, 0);

    const std::string code = send("GET", "getFriendCode.php?id=" + id_of("ana"), "", as("ana"))["friend_code"];
    EXPECT_EQ(send("GET", "getFriendCode.php?id=" + id_of("ana"), "", as("ana"))["friend_code"], code);
    EXPECT_NE(send("GET", "getFriendCode.php?id=" + id_of("ben"), "", as("ben"))["friend_code"], code);
    EXPECT_EQ(send("GET", "checkFriendCode.php?code=" + code, "", as("ben"))["message"], "User Found");
    EXPECT_EQ(request(code)["instant_reward"], 1);

    const Json hers = send("GET", "isAccountEmail.php?e=ana%40example.com", "", as("ben"));
    EXPECT_NE(hers["id"], -1) << "taken";
    EXPECT_NE(hers["id"], people["ana"].id);
    EXPECT_EQ(send("GET", "isAccountEmail.php?e=ben%40example.com", "", as("ben"))["id"], people["ben"].id);
    EXPECT_EQ(send("GET", "isAccountEmail.php?e=nobody%40example.com", "", as("ben"))["id"], -1);
}

// Ana makes accounts of her own to type her friend code, and takes each as a friend: she is paid for ten a day, not
// for each, and the next day for ten more; every friendship is made all the same. One of them types the codes of a
// dozen classmates: ten pay, and the request that would pay an eleventh is not sent. A code used again pays nobody.
TEST_F(HostileLearner, FriendCodesPayAFewTimesADay)
{
    const std::string code = send("GET", "getFriendCode.php?id=" + id_of("ana"), "", as("ana"))["friend_code"];
    const auto make = [&](const std::string& name) {
        const Json made = send("GET", "addUser.php?e=" + name + "%40home.example&p=x&g=0");
        ASSERT_FALSE(made.value("bFail", true)) << made.dump();
        people[name] = {.id = made["iUserID"].get<UserId>(), .token = made["sToken"].get<std::string>()};
    };
    const auto ask_by_code = [&](const std::string& who, const std::string& typed) {
        return send("GET", "setFriendRequest.php?id=" + id_of(who) + "&fc=" + typed, "", as(who));
    };
    const auto owners_rewards = [&] {
        return integer_in(server.db().value("SELECT COUNT(*) FROM inbox WHERE user_id = ? AND content LIKE '1-%-1'",
                                            {people["ana"].id}));
    };
    const auto friends_of_ana = [&] {
        return integer_in(server.db().value("SELECT COUNT(*) FROM friends WHERE one = ?", {people["ana"].id}));
    };
    for (int day = 0; day < 2; ++day) {
        for (int account = 0; account < 15; ++account) {
            const std::string name = fmt::format("ana{}_{}", day, account);
            make(name);
            EXPECT_EQ(ask_by_code(name, code)["instant_reward"], 1) << name;
            send("GET", "setAcceptRequest.php?id=" + id_of("ana") + "&oid=" + id_of(name) + "&s=1", "", as("ana"));
        }
        EXPECT_EQ(owners_rewards(), 10 * (day + 1));
        EXPECT_EQ(friends_of_ana(), 15 * (day + 1));
        now += 24 * 60 * 60;
    }

    make("harvester");
    int paid = 0;
    for (int classmate = 0; classmate < 12; ++classmate) {
        const std::string name = fmt::format("classmate{}", classmate);
        make(name);
        const std::string theirs = send("GET", "getFriendCode.php?id=" + id_of(name), "", as(name))["friend_code"];
        const Json asked = ask_by_code("harvester", theirs);
        paid += asked["instant_reward"].get<int>();
        EXPECT_EQ(asked["done"], classmate < 10 ? 1 : 0) << asked.dump();
    }
    EXPECT_EQ(paid, 10);
    EXPECT_EQ(integer_in(
                  server.db().value("SELECT COUNT(*) FROM friend_requests WHERE sender = ?", {people["harvester"].id})),
              10);

    send("GET", "deleteFriend.php?id=" + id_of("ana") + "&oid=" + id_of("ana0_0"), "", as("ana"));
    EXPECT_EQ(ask_by_code("ana0_0", code)["instant_reward"], 0);
    send("GET", "setAcceptRequest.php?id=" + id_of("ana") + "&oid=" + id_of("ana0_0") + "&s=1", "", as("ana"));
    EXPECT_EQ(owners_rewards(), 20);
}

// Ana floods the chats, reports and asks for friends as fast as she can send: each stops at a child's fastest pace, a
// class's worth of friend requests goes through, and the window that passes lets her go on.
TEST_F(HostileLearner, FloodsStopAboveAChildsPace)
{
    const auto post = [&] {
        return send("POST", "chat/post_chat.php", "id=" + id_of("ana") + "&text=Hello", as("ana"))["done"] == 1;
    };
    const auto post_to_alliance = [&] {
        return game_data("setGameData.php", "ana",
                         {{"payload_type", "alliance_chat"},
                          {"payload_subtype", "create"},
                          {"payload_object", {{"alliance_id", alliance}, {"message", "Hello"}}}})["bDone"] == 1;
    };
    int posted = 0;
    for (int message = 0; message < 1000; ++message) posted += (message % 2 == 0 ? post() : post_to_alliance()) ? 1 : 0;
    EXPECT_EQ(posted, chat_messages_by_sender.most);
    EXPECT_EQ(server.db().value("SELECT COUNT(*) FROM chat", {}), chat_messages_by_sender.most / 2);
    now += chat_messages_by_sender.window + 1;
    EXPECT_TRUE(post());
    EXPECT_TRUE(send("POST", "chat/post_chat.php", "id=" + id_of("ben") + "&text=Hello", as("ben"))["done"] == 1);

    for (int classmate = 0; classmate < 120; ++classmate)
        server.db().run("INSERT INTO players (email, password) VALUES (?, 'x')", {fmt::format("c{}", classmate)});
    const auto classmate = [&](int which) {
        return std::to_string(
            server.db().value("SELECT id FROM players WHERE email = ?", {fmt::format("c{}", which)}).get<UserId>());
    };
    int asked = 0;
    int reported = 0;
    for (int which = 0; which < 120; ++which) {
        const Json request =
            send("GET", "setFriendRequest.php?id=" + id_of("ana") + "&oid=" + classmate(which), "", as("ana"));
        asked += request["done"] == 1 ? 1 : 0;
        if (which == 30) {
            EXPECT_EQ(asked, 31) << "a class's requests all go through";
        }
        send("GET", "reportPlayer.php?id=" + id_of("ana") + "&oid=" + classmate(which) + "&reason=1", "", as("ana"));
    }
    reported = integer_in(server.db().value("SELECT COUNT(*) FROM reports", {}));
    EXPECT_EQ(asked, friend_requests_by_sender.most);
    EXPECT_EQ(reported, reports_by_reporter.most);
}

// Ana makes accounts by the bulk upload that a device sends for the learners it made offline, with no token: they
// count with those she makes one by one, and those beyond an hour's share wait for the next hour. Purses that no
// game holds and records longer than any are not kept, though the rest of the learner is; and the accounts are new,
// so that their reports bar nobody from the chat.
TEST_F(HostileLearner, TheBulkUploadMakesAccountsAsAnyOtherIsMade)
{
    const auto upload = [&](int first, int count, const Json& data = Json::object()) {
        Json batch{{"New_Users", Json::array()}};
        for (int learner = first; learner < first + count; ++learner)
            batch["New_Users"].push_back({{"User_Email", fmt::format("offline{}@school.example", learner)},
                                          {"User_Password", "x"},
                                          {"Data", data}});
        const Json reply = send("POST", "bulkUpdateData.php", batch.dump(), "", "10.0.0.7");
        return reply.contains("newUserID") ? reply["newUserID"].size() : 0;
    };
    EXPECT_EQ(send("GET", "addUser.php?e=one%40school.example&p=x&g=0", "", "", "10.0.0.7").value("bFail", true),
              false);
    EXPECT_EQ(upload(0, 2'000), 59u) << "with the one made alone, an hour's share";
    now += 60 * 60;
    EXPECT_EQ(upload(59, 11), 11u);

    const auto stored = [&](const char* column) {
        return server.db().value(
            fmt::format("SELECT {} FROM players WHERE email = 'offline100@school.example'", column));
    };
    for (const char* figure : {"nan", "inf", "-5", "1e999", "12abc", "0x10"}) {
        upload(100, 1,
               {{"Game_Data",
                 {{"Player_Cash", figure},
                  {"Player_XP", figure},
                  {"Player_Special", figure},
                  {"Player_Level", figure},
                  {"MG_Completeness_Data", std::string(longest_records + 1, '1')},
                  {"Chat_Name", "Cai"}}}});
        EXPECT_EQ(stored("cash"), 0) << figure;
        EXPECT_EQ(stored("xp"), 0) << figure;
        EXPECT_EQ(stored("stars"), 0) << figure;
        EXPECT_EQ(stored("level"), 1) << figure;
        EXPECT_EQ(stored("mg_progress"), "") << figure;
        EXPECT_EQ(stored("chat_name"), "Cai") << figure;
    }
    upload(100, 1, {{"Game_Data", {{"Player_Cash", "1200.5"}, {"Player_Level", "7"}}}});
    EXPECT_EQ(stored("cash"), 1200.5);
    EXPECT_EQ(stored("level"), 7);

    for (int learner = 0; learner < 3; ++learner) {
        const std::string email = fmt::format("offline{}@school.example", learner);
        const Json login = log_in(email, "x");
        const std::string token = login.value("sToken", "");
        const std::string me = login["iUID"].dump();
        send("GET", "setPlayerIsGuest.php?id=" + me + "&isGuest=0", "", token);
        EXPECT_EQ(send("GET", "reportPlayer.php?id=" + me + "&oid=" + id_of("ben") + "&reason=1", "", token)["bDone"],
                  1);
    }
    EXPECT_EQ(server.db().value("SELECT COUNT(*) FROM chat_bans WHERE user_id = ?", {people["ben"].id}), 0);

    // Learners made by the teacher, or by phone, have no password; the one by phone has no address either. An upload
    // that sends none names neither.
    server.db().run("INSERT INTO players (email, password, cash) VALUES ('pia@school.example', '', 777)");
    server.db().run("INSERT INTO players (email, password, cash, phone) VALUES ('', '', 555, '+447700900123')");
    for (const char* email : {"pia@school.example", ""}) {
        const Json learner{
            {"User_Email", email}, {"User_Password", ""}, {"Data", {{"Game_Data", {{"Player_Cash", "0"}}}}}};
        const Json reply = send("POST", "bulkUpdateData.php", Json{{"New_Users", {learner}}}.dump());
        EXPECT_FALSE(reply.contains("newUserID") && !reply["newUserID"].empty()) << email;
    }
    EXPECT_EQ(server.db().value("SELECT cash FROM players WHERE email = 'pia@school.example'"), 777);
    EXPECT_EQ(server.db().value("SELECT cash FROM players WHERE phone = '+447700900123'"), 555);
}

// Ana asks for the cards of millions of players at once, and her achievements, her records and her device's log as
// millions of entries: each is refused before it is weighed, and what a game sends is taken.
TEST_F(HostileLearner, NoRequestCostsMoreThanARealOne)
{
    const auto ids = [&](std::size_t count) {
        std::string list = id_of("ben");
        for (std::size_t more = 1; more < count; ++more) list += "," + id_of("ben");
        return list;
    };
    EXPECT_EQ(send("POST", "getPlayerCacheData.php", "id=" + ids(most_items), as("ana"))["sChatName"], "ben");
    EXPECT_FALSE(send("POST", "getPlayerCacheData.php", "id=" + ids(most_items + 1), as("ana")).contains("sChatName"));

    std::string achievements;
    for (int number = 1; number <= 50; ++number) achievements += fmt::format("{}{}-1", number == 1 ? "" : ",", number);
    EXPECT_EQ(
        send("POST", "post_ach_all.php", "id=" + id_of("ana") + "&val_string=" + achievements, as("ana"))["bDone"], 1);
    EXPECT_EQ(send("POST", "post_ach_all.php", "id=" + id_of("ana") + "&val_string=" + achievements + ",1-2",
                   as("ana"))["bDone"],
              0);

    const std::string records = "id=" + id_of("ana") + "&mod=1&mg=3&catdiff=1&words_data=";
    EXPECT_EQ(send("POST", "setQRDataNew.php", records + "abc", as("ana"))["bDone"], 1);
    EXPECT_EQ(send("POST", "setQRDataNew.php", records + std::string(longest_records + 1, 'a'), as("ana"))["bDone"], 0);
    EXPECT_EQ(
        send("POST", "setQRDataNew.php", "id=" + id_of("ana") + "&mod=1000000&mg=3&words_data=abc", as("ana"))["bDone"],
        0);
    EXPECT_EQ(server.db().value("SELECT COUNT(*) FROM recycler_games"), 1);

    Json log = Json::object();
    const Json event{{"user_id", id_of("ana")}, {"event_name", "MG_Enter"}, {"data", "MG_Index = 3"}};
    log["E1"] = event.dump();
    log["E2"] = Json{{"user_id", id_of("ben")}, {"event_name", "MG_Enter"}, {"data", std::string(1 << 20, 'a')}}.dump();
    EXPECT_EQ(send("POST", "setEventHistory.php", "events=" + url_encode(log.dump()), as("ana"))["bDone"], 1);
    EXPECT_EQ(server.db().value("SELECT COUNT(*) FROM events"), 1) << "the oversized event is left out";
    for (int entry = 0; entry <= 10'000; ++entry) log[fmt::format("E{}", entry)] = event.dump();
    EXPECT_EQ(send("POST", "setEventHistory.php", "events=" + url_encode(log.dump()), as("ana"))["bDone"], 0);
}

// Ana sends each request that keeps something of hers with something new every time: the server keeps the newest or
// the first of them, as many as a learner has, and no more.
TEST_F(HostileLearner, WhatALearnerKeepsIsBounded)
{
    const auto count = [&](const std::string& query) {
        return integer_in(server.db().value(query, {people["ana"].id}));
    };
    for (int request = 0; request < 80; ++request) {
        HttpRequest keyed{.method = "GET", .url = "http://127.0.0.1/getTime.php"};
        keyed.headers = {{"auth-token", as("ana")}, {std::string(request_key_header), std::to_string(request)}};
        server.handle(keyed, now);
    }
    EXPECT_EQ(integer_in(server.db().value("SELECT COUNT(*) FROM taken_requests WHERE token = ?", {as("ana")})), 64);
    for (int request = 0; request < 80; ++request) {
        HttpRequest made_up{.method = "GET", .url = "http://127.0.0.1/getTime.php"};
        made_up.headers = {{"auth-token", "made up " + std::to_string(request)},
                           {std::string(request_key_header), std::to_string(request)}};
        server.handle(made_up, now);
    }
    EXPECT_LE(integer_in(server.db().value("SELECT COUNT(*) FROM taken_requests WHERE token <> ?", {as("ana")})), 64)
        << "made-up tokens share the answers kept of requests without one";
    for (int login = 0; login < 15; ++login) log_in("ana@example.com", "digest%20of%20ana@example.com");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tokens WHERE user_id = ?"), 11) << "her token, and ten that were replaced";
    people["ana"].token = log_in("ana@example.com", "digest%20of%20ana@example.com").value("sToken", "");

    const std::string ana = "id=" + id_of("ana");
    for (int pair = 0; pair < 201; ++pair)
        send("POST", "setQRDataNew.php",
             fmt::format("{}&mod={}&mg={}&words_data=a", ana, pair / 100 + 1, pair % 100 + 1), as("ana"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM recycler_games WHERE user_id = ?"), 200);
    const std::string full(longest_records, 'x');
    int filled = 0;
    for (int game = 1; game <= 20; ++game) {
        std::string records = fmt::format("{}&mod=1&mg={}", ana, game);
        for (const char* text : {"catdiff", "current_cat", "learned_cat", "words_data"})
            records += fmt::format("&{}={}", text, full);
        filled += send("POST", "setQRDataNew.php", records, as("ana"))["bDone"] == 1 ? 1 : 0;
    }
    EXPECT_GT(filled, 0);
    EXPECT_LE(count("SELECT SUM(length(words) + length(learned) + length(current) + length(difficulty)) FROM "
                    "recycler_games WHERE user_id = ?"),
              most_kept_of_a_learner)
        << "her games' records, each full";
    Json progress{{"id", people["ana"].id}, {"data", Json::object()}};
    for (int game = 0; game < 100; ++game) progress["data"][fmt::format("g{}", game)] = {{"played", 1}};
    for (const int round : {0, 1}) {
        HttpRequest post{.method = "POST", .url = "http://127.0.0.1/setMGsQRProgress.php", .body = progress.dump()};
        post.headers = {{"Content-Type", "application/json"}, {"auth-token", as("ana")}};
        server.handle(post, now);
        progress["data"] = {{fmt::format("h{}", round), {{"played", 1}}}};
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM recycler_progress WHERE user_id = ?"), 100);

    std::string marks;
    for (int mark = 0; mark <= 10'000; ++mark) marks += mark == 0 ? "1-0-1-0-0" : ",1-0-1-0-0";
    send("POST", "set_player_mg_data.php", ana + "&mg=3&data=" + marks, as("ana"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM topic_marks WHERE user_id = ?"), 10'000);
    send("POST", "set_player_mg_data.php", ana + "&mg=5&type=1&data=5-1-30-1700000000-10-0," + std::string(65, '1'),
         as("ana"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM play_sessions WHERE user_id = ?"), 1) << "a session is some forty letters";
    send("POST", "set_player_mg_data.php", ana + "&mg=5&type=2&data=5-0-1,5-1-1,5-6-1,5-99999-1", as("ana"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM play_counts WHERE user_id = ?"), 1) << "the difficulties run from 1 to 5";
    send("GET", "getTime.php?lang=" + std::string(1000, 'x'), "", as("ana"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM languages WHERE user_id = ? AND length(lang) > 16"), 0);
    server.db().run("INSERT INTO players (email) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                    "i < 25) SELECT 'town' || i || '@example.com' FROM n");
    for (const Json& owner : server.db().column("SELECT id FROM players WHERE email LIKE 'town%'"))
        send("GET", "getPlayerColors.php?id=" + owner.dump(), "", as("ana"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM shown_colours WHERE visitor = ?"), 20) << "the towns she was shown lately";

    const Json games{{"1000", {{"times_finished", 1}}}, {"2", {{"times_finished", -9'000'000'000'000'000'000}}}};
    send("POST", "setFavoriteGames.php", ana + "&data=" + url_encode(games.dump()), as("ana"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM games_finished WHERE user_id = ?"), 0);
    const Json log{{"E1", Json{{"event_name", "MG_Enter"}, {"data", {"a", "b"}}}.dump()}};
    send("POST", "setEventHistory.php", "events=" + url_encode(log.dump()), as("ana"));
    EXPECT_EQ(server.db().value("SELECT COUNT(*) FROM events"), 0);
}

// Ana sends what the server adds up, or adds to her store or a classmate's inbox, as fast as she can: each stops at
// the pace of a child who plays her fastest, and the window that passes lets her go on.
TEST_F(HostileLearner, WhatIsAddedStopsAtAChildsPace)
{
    const std::string ana = "id=" + id_of("ana") + "&";
    const struct {
        std::string request;
        const IssueLimit& limit;
        const char* done;
    } added[] = {
        {"setPlayerScore.php?" + ana + "mg_no=1&score=10&timestamp=", scores_by_player, "bDone"},
        {"setSTTLog.php?" + ana + "mgid=1&qid=1&expected=cat&result=cat&is_correct=1&time=", spoken_answers_by_player,
         "bDone"},
        {"setRewards.php?" + ana + "reason=game&type=cash&qty=", rewards_by_player, "bDone"},
        {"setUserRating.php?" + ana + "rate=5&at=", ratings_by_player, "done"},
        {"setChallengeMultiplayer.php?" + ana + "oid=" + id_of("ben") + "&mg=4&n=", challenges_by_sender, "done"},
    };
    for (const auto& [request, limit, done] : added) {
        int taken = 0;
        for (int sent = 0; sent <= limit.most; ++sent)
            taken += send("GET", request + std::to_string(sent), "", as("ana"))[done] == 1 ? 1 : 0;
        EXPECT_EQ(taken, limit.most) << request;
        now += static_cast<double>(limit.window) + 1;
        EXPECT_EQ(send("GET", request + "again", "", as("ana"))[done], 1) << request;
    }
}

// A score as large as the numbers go would have every board add it up beyond them: it is refused, and the boards
// go on showing every learner's place.
TEST_F(HostileLearner, NoScoreBreaksTheBoards)
{
    const std::string score = "setPlayerScore.php?id=" + id_of("ana") + "&mg_no=1&score=";
    EXPECT_EQ(send("GET", score + "9223372036854775807&timestamp=1", "", as("ana"))["bDone"], 0);
    EXPECT_EQ(send("GET", score + "9223372036854775807&timestamp=2", "", as("ana"))["bDone"], 0);
    EXPECT_EQ(send("GET", score + "1000000&timestamp=3", "", as("ana"))["bDone"], 1);
    EXPECT_EQ(send("GET", score + "1000000&timestamp=4", "", as("ana"))["bDone"], 1);
    EXPECT_EQ(send("GET", "getPlayerRanks.php?id=" + id_of("ben"), "", as("ben"))["rtype"], 39);
    EXPECT_EQ(send("GET", "getPlayerRanks.php?id=" + id_of("ana"), "", as("ana"))["grade_list"], R"({"1":1})");
}

// Ana founds an alliance, leaves it and founds another, for the chests of its first missions, and joins and leaves
// Ben's to fill his inbox: each stops at a few a day, and the next day she may go on.
TEST_F(HostileLearner, AlliancesAreFoundedAndJoinedAFewADay)
{
    const auto alliance = [&](const std::string& who, const char* subtype, Json payload, std::int64_t id = 0) {
        Json message{{"payload_type", "alliance"}, {"payload_subtype", subtype}, {"payload_object", payload}};
        if (id != 0) message["payload_id"] = id;
        return game_data("setGameData.php", who, message);
    };
    alliance("ana", "leave", Json::object(), this->alliance);
    alliance("ben", "leave", Json::object(), this->alliance);
    const Json bens = alliance("ben", "create", {{"name", "Ben's Band"}, {"info", "We play."}});
    ASSERT_TRUE(bens.value("bDone", false)) << bens.dump();
    const std::int64_t band = bens["alliance"]["alliance_id"];

    int founded = 0;
    for (int day = 0; day < 2; ++day) {
        for (int tries = 0; tries < 5; ++tries) {
            const Json made =
                alliance("ana", "create", {{"name", fmt::format("Owls {} {}", day, tries)}, {"info", "We read."}});
            if (!made.value("bDone", false)) continue;
            ++founded;
            alliance("ana", "leave", Json::object(), made["alliance"]["alliance_id"].get<std::int64_t>());
        }
        EXPECT_EQ(founded, alliances_founded_by_player.most * (day + 1) - 1) << "with the Owl Club, founded before";
        now += 24 * 60 * 60;
    }
    int joined = 0;
    for (int tries = 0; tries < 30; ++tries) {
        joined += alliance("ana", "join", Json::object(), band).value("bDone", false) ? 1 : 0;
        alliance("ana", "leave", Json::object(), band);
    }
    EXPECT_EQ(joined, alliances_joined_by_player.most);
}

// Ana, who founded the Owl Club, names Ben its admin and unnames him, and invites a hundred and one classmates, as
// fast as she can: each stops at a child's pace, and Ben's inbox keeps his newest thousand messages.
TEST_F(HostileLearner, AnAlliancesNewsComesAtAChildsPace)
{
    const auto act = [&](const char* type, const char* subtype, std::int64_t id, const Json& payload = Json::object()) {
        const Json message{
            {"payload_type", type}, {"payload_subtype", subtype}, {"payload_id", id}, {"payload_object", payload}};
        return game_data("setGameData.php", "ana", message).value("bDone", false);
    };
    const std::int64_t ben =
        integer_in(server.db().value("SELECT id FROM alliance_members WHERE user_id = ?", {people["ben"].id}));
    int changed = 0;
    for (int change = 0; change < 2 * rank_changes_by_founder.most; ++change)
        changed += act("alliance_member", change % 2 == 0 ? "upgrade_admin" : "downgrade_admin", ben) ? 1 : 0;
    EXPECT_EQ(changed, rank_changes_by_founder.most);

    server.db().run("INSERT INTO players (email) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                    "i < ?) SELECT 'guest' || i || '@example.com' FROM n",
                    {invitations_by_sender.most + 1});
    int invited = 0;
    for (const Json& guest : server.db().column("SELECT id FROM players WHERE email LIKE 'guest%'"))
        invited += act("alliance", "invite", alliance, {{"target_user_id", guest}}) ? 1 : 0;
    EXPECT_EQ(invited, invitations_by_sender.most);

    server.db().run(
        "INSERT INTO inbox (user_id, type, content) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
        "FROM n WHERE i < 1100) SELECT ?, 1, 'news' FROM n",
        {people["ben"].id});
    now += 60 * 60 + 1;
    EXPECT_TRUE(act("alliance_member", "upgrade_admin", ben));
    EXPECT_EQ(server.db().value("SELECT COUNT(*) FROM inbox WHERE user_id = ?", {people["ben"].id}), 1000);
}

// Ben unfriends and follows Ana, who is no friend of his: the answer tells him whether he is among her friends and
// followers, but not who else is.
TEST_F(HostileLearner, WhomAnotherPlaysWithIsHerOwn)
{
    server.db().run("INSERT INTO players (email, password) VALUES ('cai@example.com', 'x')");
    const UserId cai = server.db().value("SELECT id FROM players WHERE email = 'cai@example.com'").get<UserId>();
    server.db().run("INSERT INTO friends VALUES (?1, ?2, 0), (?2, ?1, 0)", {people["ana"].id, cai});
    server.db().run("INSERT INTO follows VALUES (?, ?, 0)", {cai, people["ana"].id});
    const std::string about_ana = "?id=" + id_of("ben") + "&oid=" + id_of("ana");
    const Json unfriended = send("GET", "deleteFriend.php" + about_ana, "", as("ben"));
    EXPECT_EQ(unfriended["iCountO"], 1);
    EXPECT_EQ(unfriended["dFriendsO"], "[]");
    const Json followed = send("GET", "setFollowing.php" + about_ana, "", as("ben"));
    EXPECT_EQ(followed["iCountO"], 2);
    EXPECT_EQ(followed["dFollowedO"], "[" + id_of("ben") + "]");
}

// Ana asks the server to listen to minutes of speech, to score a thousand hearings, and to say a word of a thousand
// letters, each of which would hold every classmate's requests: each is refused before the engines are asked, and a
// real answer's score is given.
TEST_F(HostileLearner, SpeechIsAsLongAsAnAnswer)
{
    const std::vector<std::int16_t> cat = decode_clip(read_file(speech_clips / "cat.wav").value_or("")).value().samples;
    const auto listen = [&](std::size_t times) {
        std::vector<std::int16_t> said;
        for (std::size_t time = 0; time < times; ++time) said.insert(said.end(), cat.begin(), cat.end());
        const Json speech{{"audio", {{"content", encode_samples(said)}}},
                          {"config", {{"speechContexts", {{{"phrases", {"cat"}}}}}}}};
        HttpRequest request{.method = "POST", .url = "http://127.0.0.1/getSTTCloud.php", .body = speech.dump()};
        request.headers = {{"Content-Type", "application/json"}, {"auth-token", as("ana")}};
        return decode_json(server.handle(request, now).body)["bDone"];
    };
    EXPECT_EQ(listen(1), 1);
    EXPECT_EQ(listen(50), 0) << "half a minute of cats";
    int heard = 1;
    for (int recording = 1; recording <= recordings_by_player.most; ++recording) heard += listen(1) == 1 ? 1 : 0;
    EXPECT_EQ(heard, recordings_by_player.most) << "a minute's recordings";
    now += static_cast<double>(recordings_by_player.window) + 1;
    EXPECT_EQ(listen(1), 1);

    const auto ask = [&](const char* engine, const Json& payload) {
        return game_data("getGameData.php", "ana",
                         {{"payload_type", engine}, {"payload_subtype", "get"}, {"payload_object", payload}});
    };
    EXPECT_EQ(ask("tts", {{"text", std::string(1000, 'w')}})["bFound"], 0);
    const Json spoken = ask("tts", {{"text", "cat"}});
    EXPECT_EQ(spoken["bFound"], 1);
    EXPECT_EQ(spoken["rtype"], 59);
    const Json many = Json(std::vector<std::string>(1000, "cat"));
    EXPECT_EQ(ask("stt", {{"target_string", "cat"}, {"result_array", many}})["bFound"], 0);
    EXPECT_EQ(ask("stt", {{"target_string", "cat"}, {"result_array", {"cat", "hat"}}})["bFound"], 1);
}

// The ear takes seconds over a long recording heard freely, and the voice a second over a long text; meanwhile a
// classmate's request is answered.
TEST_F(HostileLearner, SlowSpeechHoldsUpNoOtherRequest)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<std::int16_t> cat = decode_clip(read_file(speech_clips / "cat.wav").value_or("")).value().samples;
    std::vector<std::int16_t> said;
    for (int time = 0; time < 20; ++time) said.insert(said.end(), cat.begin(), cat.end());
    std::string text;
    while (text.size() + 24 < longest_spoken_text) text += "the cat sat on the mat. ";
    const Json message{{"payload_type", "tts"},
                       {"payload_subtype", "get"},
                       {"user_id", people["ana"].id},
                       {"payload_object", {{"text", text}}}};
    const std::vector<HttpRequest> slow = {
        {.method = "POST",
         .url = "http://127.0.0.1/getSTTCloud.php",
         .headers = {{"Content-Type", "application/json"}, {"auth-token", as("ana")}},
         .body = Json{{"audio", {{"content", encode_samples(said)}}}}.dump()},
        {.method = "POST",
         .url = "http://127.0.0.1/getGameData.php",
         .headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"auth-token", as("ana")}},
         .body = "message=" + message.dump()},
    };
    for (const HttpRequest& request : slow) {
        SCOPED_TRACE(request.url);
        // When the answer leaves the server, before the test reads it.
        std::atomic<Clock::time_point> answered_at;
        std::jthread asking([&] {
            const Outcome outcome = server.handle(request, now);
            answered_at = Clock::now();
            EXPECT_EQ(decode_json(outcome.body).value("bDone", decode_json(outcome.body).value("bFound", 0)), 1);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(send("GET", "getTime.php", "", as("ben")).contains("time"));
        const Clock::time_point time_at = Clock::now();
        asking.join();
        EXPECT_TRUE(time_at < answered_at.load()) << "a classmate was answered only after the speech";
    }
}

// Ana searches for alliances and players by a part of a name, and by a megabyte of letters: no name holds that, so
// nothing is found, at once, and the store is not asked for a pattern it cannot take.
TEST_F(HostileLearner, ASearchIsNoLongerThanAName)
{
    const auto search = [&](const char* type, const std::string& query) {
        return game_data(
            "getGameData.php", "ana",
            {{"payload_type", type}, {"payload_subtype", "search"}, {"payload_object", {{"query", query}}}});
    };
    EXPECT_EQ(search("alliance", "owl")["alliances"].size(), 1u);
    EXPECT_EQ(search("user", "be")["users"], id_of("ben"));
    const std::string huge(1 << 20, 'o');
    const Json no_alliance = search("alliance", huge);
    EXPECT_EQ(no_alliance["bFound"], true);
    EXPECT_EQ(no_alliance.value("alliances", Json()), Json::array());
    EXPECT_EQ(search("user", huge)["users"], "");
    EXPECT_THAT(server.faults(), testing::IsEmpty());
}

// The server keeps the latest requests for the tests to read, but not a learner's flood of large ones.
TEST_F(HostileLearner, LargeRequestsAreNotAllKept)
{
    const std::string large = "s=" + std::string(8 << 20, 'x');
    for (int request = 0; request < 12; ++request) send("POST", "getTime.php", large);
    send("GET", "getTime.php");
    const std::vector<Request> kept = server.received();
    EXPECT_LT(kept.size(), 12u);
    EXPECT_EQ(kept.back().endpoint, "getTime.php");
}

} // namespace
} // namespace wb::local
