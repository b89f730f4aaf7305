#include "local_server/database.hpp"
#include "local_server/handlers/device_groups.hpp"
#include "local_server/local_server.hpp"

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
    EXPECT_EQ(get(server, path)["bFound"], false);
    EXPECT_EQ(get(server, path + "&device_group_code=" + theirs)["bFound"], false);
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
