#include "local_server/database.hpp"
#include "local_server/handlers/device_groups.hpp"
#include "local_server/local_server.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

// A device group's members are handed only to whoever names their group, and a device adds only accounts it holds.
namespace wb::local {
namespace {

Json get(LocalServer& server, const std::string& path, const std::string& body = "")
{
    HttpRequest request{.url = "http://host/" + path};
    if (!body.empty()) {
        request.method = "POST";
        request.body = body;
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    }
    return decode_json(server.handle(request, 0).body);
}

TEST(DeviceGroupAccess, AMemberGoesOnlyToHerGroupAndNeverWithHerDigest)
{
    LocalServer server;
    const std::string ours = make_device_group(server.db());
    const std::string theirs = make_device_group(server.db());
    const UserId mia = server.db().insert("INSERT INTO players (email, password, chat_name) VALUES (?, ?, ?)",
                                          {"mia@example.com", "digest-of-mia", "Mia"});
    add_to_device_group(server.db(), ours, mia);

    const std::string path = "getDownloadUserData.php?user_id=" + std::to_string(mia);
    // A wrong code, or none, hands out nothing of hers: no key to sign her in, not her address.
    for (const std::string& wrong :
         {path, path + "&device_group_code=" + theirs, path + "&device_group_code=NOSUCH1"}) {
        const Json refused = get(server, wrong);
        EXPECT_EQ(refused["bFound"], false) << wrong;
        EXPECT_FALSE(refused.contains("Game_Data")) << wrong;
        EXPECT_EQ(refused.dump().find("mia@example.com"), std::string::npos) << wrong;
    }
    EXPECT_EQ(get(server, "deviceGroup/deviceGroupGetStudent.php?device_group_code=NOSUCH1")["bDone"], 0);

    const Json download = get(server, path + "&device_group_code=" + ours);
    ASSERT_EQ(download["bFound"], true);
    const std::string key = download["Game_Data"]["User_Password"];
    EXPECT_NE(key, "digest-of-mia");
    EXPECT_EQ(download.dump().find("digest-of-mia"), std::string::npos);
    // The key the device was given signs her in.
    EXPECT_EQ(get(server, "tryLoginUNAP.php?e=mia%40example.com&p=" + key)["login"], 1);
    EXPECT_EQ(get(server, "tryLoginUNAP.php?e=mia%40example.com&p=device-guess")["login"], -1);
}

// The code is written on the class's board, so what a download hands out must sign her in nowhere but on that tablet.
struct DeviceKeys : testing::Test {
    LocalServer server;
    const std::string code = make_device_group(server.db());

    std::string download(UserId member)
    {
        const Json reply =
            get(server, "getDownloadUserData.php?user_id=" + std::to_string(member) + "&device_group_code=" + code);
        return reply["bFound"] == true ? reply["Game_Data"]["User_Password"].get<std::string>() : "";
    }
    Json log_in(const std::string& email, const std::string& key)
    {
        return get(server, "tryLoginUNAP.php?e=" + email + "&p=" + key);
    }
};

TEST_F(DeviceKeys, APhoneLearnerGetsADeviceKeyAndNeitherHerNumberNorHerPhonesKey)
{
    const UserId asha = server.db().insert("INSERT INTO players (phone, phone_key, chat_name) VALUES (?, ?, ?)",
                                           {"+919876543210", "permanent-of-asha", "Asha"});
    add_to_device_group(server.db(), code, asha);
    const Json reply =
        get(server, "getDownloadUserData.php?user_id=" + std::to_string(asha) + "&device_group_code=" + code);
    ASSERT_EQ(reply["bFound"], true);
    EXPECT_EQ(reply.dump().find("9876543210"), std::string::npos);
    EXPECT_EQ(reply.dump().find("permanent-of-asha"), std::string::npos);
    EXPECT_TRUE(reply["Game_Data"]["Phone_Number"].is_null());
    EXPECT_TRUE(reply["Game_Data"]["Phone_Key"].is_null());

    // The tablet signs her in with its key and the address she has, which is none, and learns no number there.
    const std::string key = reply["Game_Data"]["User_Password"];
    const Json login = log_in("", key);
    EXPECT_EQ(login["login"], 1);
    EXPECT_EQ(login["iUID"], asha);
    EXPECT_EQ(login["sPhoneNumber"], "");
    EXPECT_EQ(log_in("someone%40example.com", key)["login"], 0);
    EXPECT_EQ(log_in("", "device-guess")["login"], 0);
}

TEST_F(DeviceKeys, OnlyTheLatestDownloadsKeyOpensAndAWithdrawnOneNever)
{
    const UserId mia = make_group_member(server.db(), code, "mia@school.example", "Mia", 100);
    const std::string first = download(mia);
    const std::string second = download(mia);
    ASSERT_NE(first, second);
    EXPECT_EQ(log_in("mia%40school.example", first)["login"], -1);
    const Json login = log_in("mia%40school.example", second);
    ASSERT_EQ(login["login"], 1);

    // Her teacher withdraws it: it opens nothing, and the session it opened is over.
    EXPECT_EQ(withdraw_device_keys(server.db(), mia), 1);
    EXPECT_EQ(log_in("mia%40school.example", second)["login"], -1);
    EXPECT_EQ(token_owner(server.db(), login["sToken"]), 0);

    // She leaves the class: the key of the download before is withdrawn too, and she is no longer handed out.
    const std::string third = download(mia);
    remove_from_device_group(server.db(), code, mia);
    EXPECT_EQ(log_in("mia%40school.example", third)["login"], -1);
    EXPECT_EQ(download(mia), "");
    EXPECT_THROW(remove_from_device_group(server.db(), code, mia), std::runtime_error);
}

// A class code has eight letters of 26, but nobody may try them by the thousand: after twenty wrong ones, from
// anybody, each more makes the next code wait a little, a right one too. A class that comes after a classmate's
// guessing waits seconds, however long she guessed, and never a quarter of an hour.
TEST(DeviceGroupAccess, WrongClassCodesAreSlowedDownForEveryClassAtTheirComputer)
{
    LocalServer server;
    const std::string code = make_device_group(server.db());
    std::int64_t now = 1000;
    const auto members = [&](const std::string& tried) {
        HttpRequest request{.url = "http://host/deviceGroup/deviceGroupGetStudent.php?device_group_code=" + tried};
        return decode_json(server.handle(request, static_cast<double>(now)).body)["bDone"];
    };
    EXPECT_EQ(members(code), 1);
    for (int guess = 0; guess < 21; ++guess) EXPECT_EQ(members(fmt::format("GUESS{:03}", guess)), 0);
    EXPECT_EQ(members(code), 0) << "within the second of the twenty-first";
    EXPECT_EQ(get(server, "getDownloadUserData.php?user_id=1001&device_group_code=" + code)["bFound"], false);
    ++now;
    EXPECT_EQ(members(code), 1);

    // An hour of wrong codes, one a second: few are weighed, and the class then waits ten seconds at most.
    for (int guess = 0; guess < 3600; ++guess, ++now) members(fmt::format("MORE{:04}", guess));
    const Json weighed = server.db().value("SELECT wrong FROM slowed_guesses WHERE secret = 'class code'");
    EXPECT_LT(integer_in(weighed), 20 + 400);
    int waited = 0;
    while (members(code) != 1 && waited <= 60) ++now, ++waited;
    EXPECT_LE(waited, 10);
}

TEST(DeviceGroupAccess, ADeviceAddsOnlyAnAccountWhoseSecretItHolds)
{
    LocalServer server;
    const std::string code = make_device_group(server.db());
    const UserId ben =
        server.db().insert("INSERT INTO players (email, password) VALUES (?, ?)", {"ben@example.com", "digest-of-ben"});
    const std::string id = std::to_string(ben);
    const auto add = [&](const std::string& form) {
        return get(server, "deviceGroup/deviceGroupAddStudent.php", form)["bDone"];
    };
    EXPECT_EQ(add("user_id=" + id + "&device_group_code=" + code), 0);
    EXPECT_EQ(add("user_id=" + id + "&device_group_code=" + code + "&pass=wrong"), 0);
    EXPECT_EQ(add("user_id=" + id + "&device_group_code=NOSUCH1&pass=digest-of-ben"), 0);
    EXPECT_EQ(server.db().value("SELECT count(*) FROM device_group_members"), 0);
    EXPECT_EQ(add("user_id=" + id + "&device_group_code=" + code + "&pass=digest-of-ben"), 1);
    EXPECT_EQ(server.db().value("SELECT user_id FROM device_group_members"), ben);
}

} // namespace
} // namespace wb::local
