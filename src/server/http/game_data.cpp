/*
 * Turns one game-data operation into a JSON text, sent as the single field "message" to
 * getGameData.php or setGameData.php. The public functions differ only in the endpoint and in
 * whether they bring a payload object. The payload type and subtype settle the rest: the form of
 * the user id, the language and the HTTP method.
 */
#include "server/http/game_data.hpp"

#include "core/globals.hpp"
#include "player/_player.hpp"
#include "server/http/requests.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

bool is(const GameDataMessage& message, std::string_view type, std::string_view subtype)
{
    return message.payload_type == type && message.payload_subtype == subtype;
}

bool carries_language(const GameDataMessage& message)
{
    const std::string& type = message.payload_type;
    return type != "tts" && type != "stt" && message.payload_subtype != "leaderboard" &&
           !is(message, "alliance_mission", "update") && !is(message, "user_mission", "update");
}

// The method depends on the operation alone, not on whether it was called as a read or as a
// change.
bool goes_as_get(const GameDataMessage& message)
{
    return is(message, "alliance", "user_feed") || is(message, "alliance_join", "accept") ||
           is(message, "alliance_join", "reject");
}

std::string encoded(const GameDataMessage& message, const Json& payload_object)
{
    // Without a player the message goes out with user id 0.
    const UserId user_id = exists<_player>() ? the<_player>().iUID : 0;
    Json json{
        {"user_id", user_id}, {"payload_type", message.payload_type}, {"payload_subtype", message.payload_subtype}};
    // This operation sends the id as text, so user 42 becomes "42" instead of 42.
    if (is(message, "alliance", "mine")) json["user_id"] = std::to_string(user_id);
    if (message.payload_id) json["payload_id"] = *message.payload_id;
    // This must follow the line above, as it replaces an id that the caller may have given.
    if (message.payload_type == "tts") json["payload_id"] = "";
    if (carries_language(message)) json["lang"] = global().lang;
    if (!message.client_level.empty()) json["client_level"] = message.client_level;
    // A null payload leaves the key out altogether; the overloads without a payload rely on this
    // by passing nullptr.
    if (!payload_object.is_null()) json["payload_object"] = payload_object;
    return json_text(json);
}

void send(const ReplyTo& reply_to, std::string_view api, const GameDataMessage& message, const Json& payload_object)
{
    const QueryFields fields{{"message", encoded(message, payload_object)}};
    if (goes_as_get(message))
        scp_http_request(reply_to, api, fields);
    else
        scp_http_request_post(reply_to, api, fields);
}

} // namespace

void get_game_data(const ReplyTo& reply_to, const GameDataMessage& message)
{
    get_game_data(reply_to, message, nullptr);
}

void get_game_data(const ReplyTo& reply_to, const GameDataMessage& message, const Json& payload_object)
{
    send(reply_to, "getGameData.php", message, payload_object);
}

void set_game_data(const ReplyTo& reply_to, const GameDataMessage& message)
{
    set_game_data(reply_to, message, nullptr);
}

void set_game_data(const ReplyTo& reply_to, const GameDataMessage& message, const Json& payload_object)
{
    send(reply_to, "setGameData.php", message, payload_object);
}

} // namespace wb
