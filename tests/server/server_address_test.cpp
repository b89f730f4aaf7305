/*
 * Runs a table of addresses through usable_server_url, where an empty result means refused: https
 * is taken for a named host, plain http only for this machine.
 */
#include "server/http/server_address.hpp"

#include <gtest/gtest.h>

namespace wb {
namespace {

TEST(ServerAddress, PlainHttpIsTakenOnlyOnThisMachine)
{
    const struct {
        const char* given;
        const char* used;
    } cases[] = {
        {"https://play.example.com/api", "https://play.example.com/api/"},
        {"HTTPS://play.example.com/", "HTTPS://play.example.com/"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"http://127.1.2.3/", "http://127.1.2.3/"},
        {"http://localhost:9000/api/", "http://localhost:9000/api/"},
        {"http://[::1]:9000/", "http://[::1]:9000/"},
        {"", ""},
        {"http://play.example.com/", ""},
        {"http://localhost.example.com/", ""},
        {"http://127.0.0.1.example.com/", ""},
        {"http://128.0.0.1/", ""},
        {"http://127.0.0.256/", ""},
        {"http://127.0.0.1@play.example.com/", ""},
        {"http://play.example.com/?127.0.0.1", ""},
        {"ftp://127.0.0.1/", ""},
        {"play.example.com", ""},
    };
    for (const auto& expected : cases) EXPECT_EQ(usable_server_url(expected.given), expected.used) << expected.given;
}

} // namespace
} // namespace wb
