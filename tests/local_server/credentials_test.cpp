#include "local_server/database.hpp"
#include "local_server/handlers/device_groups.hpp"
#include "local_server/handlers/service_tokens.hpp"
#include "local_server/local_server.hpp"
#include "platform/http.hpp"
#include "runtime/services.hpp"

#include <gtest/gtest.h>

// How an account signs in changes only with what signs it in now. A class's code is written on the board, so the
// device key that it brings signs a learner in but changes neither her password nor her address nor her links; and a
// number is an account's only once its code was checked.
namespace wb::local {
namespace {

constexpr const char* service_key = "the services' key";
constexpr const char* bens_number = "+441234567890";
constexpr const char* ashas_number = "+919876543210";

/// Mia signed up by e-mail, and her tablet put her into her class's group. Ben, her classmate, typed the class's code
/// on his own tablet and brought her onto it, which gave his tablet a device key of hers.
class CredentialChanges : public testing::Test {
protected:
    CredentialChanges()
    {
        server.set(service_token_key, service_key);
        add_to_device_group(server.db(), code, mia);
        Json download = get("getDownloadUserData.php?user_id=" + hers() + "&device_group_code=" + code);
        key = download["Game_Data"]["User_Password"].get<std::string>();
    }

    Json get(const std::string& path, const std::string& token = "")
    {
        HttpRequest request{.url = "http://127.0.0.1/" + path};
        if (!token.empty()) request.headers["auth-token"] = token;
        return decode_json(server.handle(request, now).body);
    }

    std::string hers() const { return std::to_string(mia); }

    /// The token of a login with her address, or "" when the secret does not open it.
    std::string sign_in(const std::string& secret)
    {
        return get("tryLoginUNAP.php?e=mia%40example.com&p=" + url_encode(secret)).value("sToken", "");
    }

    struct CheckedCode {
        std::string form; ///< "tkey=...&otp=...", with which a request proves the number.
        std::string key;  ///< The permanent key that it earned.
    };

    /// A code sent to the number and typed back, as its owner does.
    CheckedCode checked_code(const std::string& number)
    {
        const std::string phone = "phone=" + url_encode(number);
        const std::string tkey = get("generateSMSKey.php?" + phone)["key"];
        const std::string otp = server.db().value("SELECT code FROM sms_codes WHERE phone = ?", {number});
        const Json checked = get("authSMS.php?" + phone + "&tkey=" + tkey + "&otp=" + otp);
        return {"tkey=" + tkey + "&otp=" + otp, checked.value("key", "")};
    }

    Json column(const std::string& name)
    {
        return server.db().value("SELECT " + name + " FROM players WHERE id = ?", {mia});
    }

    LocalServer server;
    const std::string code = make_device_group(server.db());
    const UserId mia = server.db().insert("INSERT INTO players (email, password, chat_name) VALUES (?, ?, ?)",
                                          {"mia@example.com", "digest-of-mia", "Mia"});
    std::string key;
    double now = 1'800'000'000;
};

// Ben signs in as Mia with the key that his tablet was given, and tries each way to make her account his for good:
// a new password, her address, his Google account or his number. Each is refused, and her own password still opens it.
TEST_F(CredentialChanges, AClassmatesDeviceKeySignsHerInButChangesNothingOfHowSheSignsIn)
{
    const std::string bens = sign_in(key);
    ASSERT_FALSE(bens.empty());
    const std::string id = "id=" + hers();
    ASSERT_EQ(get("setPlayerChatName.php?" + id + "&name=Mia", bens)["bDone"], 1) << "the session plays";

    const std::string his_google = url_encode(sign_service_token(service_key, "google", {"g-ben", "ben@example.com"}));
    const struct {
        const char* what;
        std::string path;
    } attempts[] = {
        {"a forced link", "setUNAPLink.php?" + id + "&e=mia%40example.com&p=bens&force=1"},
        {"a forced link with the key for her password",
         "setUNAPLink.php?" + id + "&e=mia%40example.com&p=bens&force=1&o_pwd=" + key},
        {"the key for her old password", "setReplacePassword.php?" + id + "&o_pwd=" + key + "&n_pwd=bens"},
        {"a new address", "setReplaceEmail.php?" + id + "&o_email=mia%40example.com&n_email=ben%40example.com"},
        {"his Google account", "setServiceLink.php?" + id + "&type=google&s=g-ben&token=" + his_google},
        {"his number",
         "setSMSLink.php?" + id + "&phone=" + url_encode(bens_number) + "&" + checked_code(bens_number).form},
    };
    for (const auto& [what, path] : attempts) {
        Json reply = get(path, bens);
        EXPECT_NE(reply["bDone"], 1) << what;
        EXPECT_NE(reply["done"], 1) << what;
    }
    EXPECT_EQ(column("password"), "digest-of-mia");
    EXPECT_EQ(column("email"), "mia@example.com");
    EXPECT_EQ(column("google_id"), "");
    EXPECT_EQ(column("phone"), "");
    EXPECT_TRUE(sign_in("bens").empty());
    EXPECT_FALSE(sign_in("digest-of-mia").empty());
}

// A token alone, which lives until her next login, changes no password. With her own password, as the game sends it,
// she changes it, links an address by force and changes the address. An account that has no password yet is given
// one without, as the game does after a Google login, but only the first time.
TEST_F(CredentialChanges, HerOwnPasswordChangesHowSheSignsIn)
{
    const std::string id = "id=" + hers();
    const std::string token = sign_in("digest-of-mia");
    EXPECT_EQ(get("setUNAPLink.php?" + id + "&e=mia%40example.com&p=taken&force=1", token)["bDone"], 0);
    EXPECT_EQ(get("setReplacePassword.php?" + id + "&o_pwd=guess&n_pwd=taken", token)["bDone"], 0);
    EXPECT_EQ(column("password"), "digest-of-mia");

    EXPECT_EQ(get("setReplacePassword.php?" + id + "&o_pwd=digest-of-mia&n_pwd=second", token)["bDone"], 1);
    EXPECT_EQ(get("setUNAPLink.php?" + id + "&e=mia%40example.com&p=third&force=1&o_pwd=second", token)["bDone"], 1);
    EXPECT_EQ(column("password"), "third");
    EXPECT_FALSE(sign_in("third").empty());
    EXPECT_EQ(get("setReplaceEmail.php?" + id + "&o_email=mia%40example.com&n_email=mia2%40example.com",
                  sign_in("third"))["bDone"],
              1);

    const UserId leo = server.db().insert("INSERT INTO players (google_id) VALUES ('g-leo')");
    const std::string leos = server.issue_token(leo);
    const std::string link = "setUNAPLink.php?id=" + std::to_string(leo) + "&e=leo%40example.com&force=0&p=";
    EXPECT_EQ(get(link + "first", leos)["bDone"], 1);
    EXPECT_EQ(get(link + "second", leos)["bDone"], 0);
    EXPECT_EQ(server.db().value("SELECT password FROM players WHERE id = ?", {leo}), "first");
}

// Ben makes an account for Asha's number before she has one, with a key of his choosing and then with the key that his
// own number's code earned. Neither is made; Asha, with her code, makes hers and signs in to it.
TEST_F(CredentialChanges, ANumberIsNotTakenBeforeItsOwnerArrives)
{
    const std::string number = "pn=" + url_encode(ashas_number);
    for (const std::string& squatter : {std::string("any-key"), checked_code(bens_number).key})
        EXPECT_EQ(get("addUser.php?" + number + "&p=" + squatter)["bFail"], true) << squatter;
    EXPECT_EQ(server.db().value("SELECT count(*) FROM players WHERE phone = ?", {ashas_number}), 0);

    const std::string ashas = checked_code(ashas_number).key;
    Json made = get("addUser.php?" + number + "&p=" + ashas);
    ASSERT_EQ(made["bFail"], false) << made.dump();
    Json login = get("tryLoginService.php?type=phone&phone=" + url_encode(ashas_number) + "&p=" + ashas);
    EXPECT_EQ(login["login"], 1);
    EXPECT_EQ(login["iUID"], made["iUserID"]);
}

// Asha signed up by phone and has no password to give: a code just sent to her number and checked proves her, once,
// and one checked for another number does not.
TEST_F(CredentialChanges, APhoneLearnerProvesHerselfWithAFreshCode)
{
    Json made = get("addUser.php?pn=" + url_encode(ashas_number) + "&p=" + checked_code(ashas_number).key);
    ASSERT_EQ(made["bFail"], false) << made.dump();
    const std::string token = made["sToken"];
    const std::string change = "setReplacePassword.php?id=" + std::to_string(made["iUserID"].get<UserId>()) + "&n_pwd=";

    EXPECT_EQ(get(change + "bens&" + checked_code(bens_number).form, token)["bDone"], 0);
    const std::string fresh = checked_code(ashas_number).form;
    EXPECT_EQ(get(change + "hers&" + fresh, token)["bDone"], 1);
    EXPECT_EQ(get(change + "again&" + fresh, token)["bDone"], 0) << "the code is spent";
}

} // namespace
} // namespace wb::local
