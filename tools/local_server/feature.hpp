#pragma once

#include "local_server/database.hpp"
#include "local_server/request.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

// What a file in handlers/ needs. Each defines its handlers and one `const Feature`; handlers/telemetry.cpp is a short
// example.
namespace wb::local {

using UserId = std::int64_t;

/// One request being answered. It runs in a transaction, which an exception undoes.
struct Call : Request {
    Database& db;
    std::int64_t now = 0; ///< Seconds since 1970.

    UserId user = 0; ///< Whose token came with it; 0 without a valid one or with one that a later login superseded.

    Json message; ///< For a game-data operation: the decoded message.

    /// Work that needs nothing of the store, as listening to a recording, which takes seconds: a handler of an endpoint
    /// or an operation that leaves it here is answered with what it returns, worked out once the store is let go, so
    /// that every other request is answered meanwhile. An operation's answer gets its "rtype", "type" and "subtype" as
    /// any other does.
    std::function<Json()> apart;

    /// The game-data message's "payload_id" and "payload_object" (an empty object when absent).
    std::int64_t payload_id() const;
    Json payload() const;

    /// Makes a token for the "auth-token" header.
    std::string issue_token(UserId owner);
    void revoke_tokens(UserId owner);

    /// A value that a test can change with LocalServer::set.
    std::string setting(const std::string& key, const std::string& fallback = "") const;

    /// The language the request names ("lang"), else the one its sender last named, else "en".
    std::string language() const;

    /// The server's English text in language(), when a feature's wordings have it there.
    std::string in_language(const std::string& english) const;
};

/// Keeps the language that a signed-in caller's request names, for the requests that name none.
void remember_language(Call& call);

/// Whose token it is: 0 for one that is unknown or that a later login superseded.
UserId token_owner(Database& db, const std::string& token);

/// Returns the reply, with its "rtype"; null for "not found".
using Handler = Json (*)(Call&);

enum class Access {
    open,      ///< Anybody.
    signed_in, ///< Needs a valid token.
    owner,     ///< Needs the token of the user that the field "id" names.
};

struct Endpoint {
    std::string name; ///< "getTime.php". One that ends in "/" serves everything below it.
    Handler handler = nullptr;
    Access access = Access::owner;
};

/// One operation of "getGameData.php" or "setGameData.php". The message's "user_id" must be the token's owner, unless
/// the operation is open. The server adds "rtype", "type" and "subtype" to what the handler returns.
struct GameDataOperation {
    std::string type;
    std::string subtype;
    int rtype = 0;
    Handler handler = nullptr;
    Access access = Access::owner;
};

/// A text that the server says, as the real server says it in the other languages it serves.
struct Wording {
    std::string english;
    std::map<std::string, std::string> by_language; ///< By language code: "es", "hi".
};

/// Registers a feature's tables and handlers with every server, before main starts.
struct Feature {
    struct Parts {
        const char* schema = ""; ///< CREATE TABLE IF NOT EXISTS statements.
        std::vector<Endpoint> endpoints;
        std::vector<GameDataOperation> game_data;
        std::vector<Wording> wordings; ///< What its replies say that a learner reads.
    };

    explicit Feature(Parts parts);

    static const std::vector<Parts>& all();
};

/// `{"rtype": rtype, "bDone": 1 or 0}`.
Json acknowledgement(int rtype, bool done = true);

/// The reply to a request that cannot be served at all.
Json server_error(const std::string& reason);

/// Returned by a handler to send these bytes instead of JSON.
Json download(const std::string& bytes);

} // namespace wb::local
