/*
 * Sends login and sign-up requests straight to LocalServer::handle, with no socket between, and
 * checks the JSON that comes back. Tokens are signed here with the same function and key that the
 * server is set up with, so a test can vary the signer, the service or the identity one at a time.
 */
#include "local_server/database.hpp"
#include "local_server/handlers/service_tokens.hpp"
#include "local_server/local_server.hpp"
#include "platform/http.hpp"
#include "runtime/services.hpp"

#include <gtest/gtest.h>

// A Facebook or Google id is taken only inside a token that the service signed.
namespace wb::local {
namespace {

constexpr const char* key = "the services' key";

Json get(LocalServer& server, const std::string& path)
{
    return decode_json(server.handle({.url = "http://host/" + path}, 0).body);
}

std::string token(std::string_view signer, std::string_view service, const ServiceIdentity& user)
{
    // Encoded because callers paste the result into a query string as it is.
    return url_encode(sign_service_token(signer, service, user));
}

TEST(ServiceTokens, OnlyATokenThatTheServiceSignedOpensOrMakesAnAccount)
{
    LocalServer server;
    server.set(service_token_key, key);
    server.db().run("INSERT INTO players (email, google_id, facebook_id) VALUES ('mia@example.com', 'g-1', 'f-1')");
    const ServiceIdentity mia{"g-1", "mia@example.com"};

    // In these replies login is 1 when the identity has an account, 0 when the token is good but
    // no account has its id, and -1 when the request is refused.
    EXPECT_EQ(get(server, "tryLoginService.php?id=g-1&type=google&token=" + token(key, "google", mia))["login"], 1);
    // Mia's row holds both g-1 and f-1, so a -1 here can't come from an unknown id.
    const struct {
        const char* what;
        std::string path;
    } refused[] = {
        {"a bare Google id", "tryLoginService.php?id=g-1&type=google"},
        {"a bare Facebook id", "tryLoginService.php?id=f-1"},
        {"another signer", "tryLoginService.php?id=g-1&type=google&token=" + token("guess", "google", mia)},
        {"the other service", "tryLoginService.php?id=g-1&type=google&token=" + token(key, "facebook", mia)},
    };
    for (const auto& attempt : refused) EXPECT_EQ(get(server, attempt.path)["login"], -1) << attempt.what;

    const ServiceIdentity ben{"g-2", "ben@example.com"};
    EXPECT_EQ(get(server, "tryLoginService.php?id=g-2&type=google&token=" + token(key, "google", ben))["login"], 0);
    EXPECT_TRUE(get(server, "addUser.php?e=ben%40example.com&gs=g-2")["bFail"].get<bool>());
    // The token is genuine but names g-2, while gs asks for g-3.
    EXPECT_TRUE(
        get(server, "addUser.php?e=ben%40example.com&gs=g-3&token=" + token(key, "google", ben))["bFail"].get<bool>());
    EXPECT_FALSE(
        get(server, "addUser.php?e=ben%40example.com&gs=g-2&token=" + token(key, "google", ben))["bFail"].get<bool>());
    // One row shows that the refused sign-ups left nothing under g-2.
    EXPECT_EQ(server.db().value("SELECT count(*) FROM players WHERE google_id = 'g-2'"), 1);
}

TEST(ServiceTokens, WithoutAKeyNoTokenIsGood)
{
    LocalServer server;
    // The account exists, so only the token can be the reason for -1.
    server.db().run("INSERT INTO players (email, google_id) VALUES ('mia@example.com', 'g-1')");
    const std::string forged = token("", "google", {"g-1", "mia@example.com"});
    EXPECT_EQ(get(server, "tryLoginService.php?id=g-1&type=google&token=" + forged)["login"], -1);
}

} // namespace
} // namespace wb::local
