#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wb::session {

using Json = nlohmann::json;
using UserId = std::int64_t;
using ClientId = int;

/// Who a login token speaks for, as the game's server issued it.
struct Player {
    UserId id = 0;
    std::string chat_name;
    int icon = 0;
};

/// Tells the player that a token belongs to; nothing for a token that is unknown or superseded.
using TokenCheck = std::function<std::optional<Player>(const std::string& token)>;

/// A friend challenge that its challenged player may still accept.
struct ChallengeInfo {
    UserId challenger = 0;
    UserId challengee = 0;
    int game = 0;
};

/// Tells the open challenge of an id; nothing for one that is unknown or over.
using ChallengeCheck = std::function<std::optional<ChallengeInfo>(std::int64_t id)>;

using Instant = std::chrono::steady_clock::time_point;

/// Tells the time on a clock that never goes back.
using Now = std::function<Instant()>;

/// An answer or a push for one connection.
struct Outgoing {
    ClientId to = 0;
    Json answer;
};

/// A session: its game, its players (the first is host), a record per player and the public record.
struct Session {
    int game = 0;
    std::vector<UserId> players;
    std::map<UserId, std::string> records;
    std::string public_record;
    int writes = 0; ///< Of the players' own records, for a test to count.
};

/// Stands in for the session server of live duels in tests and trials: logins by the game server's token,
/// matchmaking, duel sessions with a record per player and one public record, and rematch offers. It keeps only what
/// the players write, in memory, until a session's players have all been gone for a while, and knows no sockets: a
/// listener carries lines to it.
class SessionServer {
public:
    /// Without a clock of its own it reads the steady clock.
    explicit SessionServer(TokenCheck check_token, ChallengeCheck check_challenge = {}, Now now = {});

    /// One message of a connection, its URL-form text without the line end.
    std::vector<Outgoing> handle(ClientId client, std::string_view message);

    /// The connection is gone: its player goes offline and stops searching.
    void disconnected(ClientId client);

    /// Who has logged in on the connection: 0 for nobody.
    UserId player_on(ClientId client) const
    {
        const auto found = logins.find(client);
        return found == logins.end() ? 0 : found->second.id;
    }

    /// Every session's records, for a test to look at.
    const std::map<std::int64_t, Session>& sessions() const { return games; }

private:
    using Fields = std::map<std::string, std::string>;

    std::vector<Outgoing> login(ClientId client, const Fields& fields);
    std::vector<Outgoing> logout(ClientId client);
    std::vector<Outgoing> matchmaking(ClientId client, UserId user, const Fields& fields);
    std::vector<Outgoing> find_game(ClientId client, UserId user, const Fields& fields);
    std::vector<Outgoing> last_request(ClientId client, UserId user, const Fields& fields);
    std::vector<Outgoing> rematch(ClientId client, UserId user, const Fields& fields);
    std::vector<Outgoing> session(ClientId client, UserId user, const Fields& fields);
    std::vector<Outgoing> challenge(ClientId client, UserId user, const Fields& fields);

    std::int64_t new_session(int game, std::vector<UserId> players);
    void forget_session(std::int64_t id);
    void forget_deserted_sessions();
    bool still_signed_in(ClientId client, UserId user);
    void sign_out(ClientId client, UserId user);
    Json players_of(const Session& game) const;
    std::vector<ClientId> clients_of(UserId user) const;
    bool is_online(UserId user) const;

    /// A player's search for a game, and the session it found.
    struct Search {
        int game = 0;
        std::string difficulty;
        std::string version;
        std::int64_t found = 0;
    };

    /// A rematch that one player offered the other in a reserved session.
    struct Offer {
        UserId requester = 0;
        UserId responder = 0;
    };

    TokenCheck check_token;
    ChallengeCheck check_challenge;
    Now clock;
    std::map<std::int64_t, Json> accepted_challenges; ///< The answer each acceptance had, for a repeat of it.
    std::map<UserId, Json> held_for; ///< A challenger's answer that came while she was away, for her next login.
    std::map<ClientId, Player> logins;
    std::map<ClientId, std::string> login_tokens; ///< Each is checked again at every request.
    std::map<UserId, Player> known;               ///< Everybody who logged in, for the players' lists.
    std::map<UserId, Instant> away_since;         ///< When each player who left lately lost her last connection.
    std::map<UserId, Search> searches;
    std::map<std::int64_t, Session> games;
    std::map<std::int64_t, Offer> offers;
    std::int64_t last_session = 100;
};

} // namespace wb::session
