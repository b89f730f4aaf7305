#include "session_server/session_server.hpp"

#include "runtime/services.hpp"

#include <algorithm>

namespace wb::session {
namespace {

constexpr std::string_view offline_message = "The other user is offline. Please try again";

/// Nobody plays more duels at once: a learner's oldest sessions beyond these are forgotten as she begins another,
/// so that no flood of rematches grows the server without bound.
constexpr std::size_t most_sessions_of_a_player = 8;

/// A session is forgotten, records and all, once every one of its players has been gone for so long, counted from
/// when the last of them lost her connection: a player's game that loses its link connects again within half a minute
/// (five tries of at most 5 s, after which the bot plays on), and one that sleeps is let go only after the listener's
/// longest silence, and finds its duel if it wakes within ten minutes after that.
constexpr std::chrono::minutes sessions_kept_after_all_left{10};

/// Acceptances whose answers are kept for a repeat of them, the newest: a repeat comes within moments of its answer.
constexpr std::size_t most_acceptances_kept = 1000;

/// A record is a player's moves of a round, some hundreds of bytes. The answer that reads a session holds three of
/// them, and a game reads an answer of 1 MiB at most: a record is kept when it takes 128 KiB at most in an answer, as
/// it is escaped there, so that no player can make her opponent's game lose their duel's answers.
constexpr std::size_t longest_record = 128 << 10;

bool fits_an_answer(const std::string& record)
{
    return record.size() <= longest_record &&
           Json(record).dump(-1, ' ', false, Json::error_handler_t::replace).size() <= longest_record;
}

Json answer(std::string_view module, std::string_view type, int done)
{
    return {{"module", module}, {"type", type}, {"done", done}};
}

std::map<std::string, std::string> fields_of(std::string_view message)
{
    std::map<std::string, std::string> fields;
    while (!message.empty()) {
        const std::size_t end = std::min(message.find('&'), message.size());
        const std::string_view pair = message.substr(0, end);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos)
            fields.emplace(url_decode(pair.substr(0, equals)), url_decode(pair.substr(equals + 1)));
        else if (!pair.empty())
            fields.emplace(url_decode(pair), "");
        message.remove_prefix(std::min(end + 1, message.size()));
    }
    return fields;
}

std::string field(const std::map<std::string, std::string>& fields, const std::string& key)
{
    const auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

/// A whole number, or nothing for a text that is none.
std::optional<std::int64_t> number(const std::map<std::string, std::string>& fields, const std::string& key)
{
    const std::string text = field(fields, key);
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::size_t used = 0;
    try {
        const std::int64_t value = std::stoll(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

SessionServer::SessionServer(TokenCheck check, ChallengeCheck challenges, Now now)
    : check_token(std::move(check)), check_challenge(std::move(challenges)),
      clock(now ? std::move(now) : Now([] { return std::chrono::steady_clock::now(); }))
{
}

std::vector<Outgoing> SessionServer::handle(ClientId client, std::string_view message)
{
    const Fields fields = fields_of(message);
    const std::string module = field(fields, "module");
    if (module == "ping") return {};
    if (module == "auth" && field(fields, "type") == "login") return login(client, fields);
    const auto found = logins.find(client);
    if (found == logins.end()) return {{client, answer("auth", "request", 0)}};
    const UserId user = found->second.id;
    if (!still_signed_in(client, user)) return {{client, answer("auth", "request", 0)}};
    if (module == "auth" && field(fields, "type") == "logout") return logout(client);
    if (module == "matchmaking") return matchmaking(client, user, fields);
    if (module == "session") return session(client, user, fields);
    if (module == "challenge" && field(fields, "type") == "request") return challenge(client, user, fields);
    Json unknown = answer(module, field(fields, "type"), 0);
    unknown["message"] = "Unknown request";
    return {{client, unknown}};
}

void SessionServer::disconnected(ClientId client)
{
    logout(client);
}

std::vector<Outgoing> SessionServer::login(ClientId client, const Fields& fields)
{
    const std::optional<Player> player = check_token(field(fields, "token"));
    if (!player) {
        Json refused = answer("auth", "login", 0);
        refused["message"] = "The token is not valid";
        return {{client, refused}};
    }
    // A connection that someone else had logged in on speaks for her no more.
    if (const auto before = logins.find(client); before != logins.end() && before->second.id != player->id)
        sign_out(client, before->second.id);
    const auto [at, added] = logins.insert_or_assign(client, *player);
    login_tokens[client] = field(fields, "token");
    const bool again = !added && at->second.id == player->id;
    known[player->id] = *player;
    away_since.erase(player->id);
    std::vector<Outgoing> out{{client, answer("auth", "login", again ? -1 : 1)}};
    if (const auto held = held_for.find(player->id); held != held_for.end()) {
        out.push_back({client, held->second});
        held_for.erase(held);
    }
    return out;
}

std::vector<Outgoing> SessionServer::logout(ClientId client)
{
    const auto found = logins.find(client);
    if (found == logins.end()) return {{client, answer("auth", "logout", 0)}};
    sign_out(client, found->second.id);
    return {{client, answer("auth", "logout", 1)}};
}

std::vector<Outgoing> SessionServer::matchmaking(ClientId client, UserId user, const Fields& fields)
{
    const std::string type = field(fields, "type");
    if (type == "findgame") return find_game(client, user, fields);
    if (type == "lastrequest") return last_request(client, user, fields);
    if (type == "rematch") return rematch(client, user, fields);
    return {{client, answer("matchmaking", type, 0)}};
}

std::vector<Outgoing> SessionServer::find_game(ClientId client, UserId user, const Fields& fields)
{
    const std::optional<std::int64_t> game = number(fields, "gameid");
    if (!game) return {{client, answer("matchmaking", "request", 0)}};
    if (const auto running = searches.find(user); running != searches.end() && running->second.found == 0)
        return {{client, answer("matchmaking", "request", -1)}};
    const Search search{static_cast<int>(*game), field(fields, "difficulty"), field(fields, "version")};
    searches[user] = search;
    std::vector<Outgoing> out{{client, answer("matchmaking", "request", 1)}};

    // The longest waiting learner of the same game and version, at the same difficulty if there is one.
    auto partner = searches.end();
    for (auto other = searches.begin(); other != searches.end(); ++other) {
        const Search& waiting = other->second;
        if (other->first == user || waiting.found != 0 || waiting.game != search.game ||
            waiting.version != search.version || !is_online(other->first))
            continue;
        if (partner == searches.end() ||
            (waiting.difficulty == search.difficulty && partner->second.difficulty != search.difficulty))
            partner = other;
    }
    if (partner == searches.end()) return out;

    const std::int64_t id = new_session(search.game, {partner->first, user});
    partner->second.found = searches[user].found = id;
    Json made = answer("matchmaking", "findgame", 1);
    made["users"] = players_of(games.at(id));
    made["session"] = id;
    for (const UserId player : games.at(id).players)
        for (const ClientId to : clients_of(player)) out.push_back({to, made});
    return out;
}

std::vector<Outgoing> SessionServer::last_request(ClientId client, UserId user, const Fields&)
{
    Json state = answer("matchmaking", "lastrequest", 1);
    const auto search = searches.find(user);
    const bool found = search != searches.end() && search->second.found != 0;
    state["status"] = found;
    if (found) {
        state["users"] = players_of(games.at(search->second.found));
        state["session"] = search->second.found;
    } else {
        state["message"] = search == searches.end() ? "No search" : "Searching";
    }
    return {{client, state}};
}

std::vector<Outgoing> SessionServer::rematch(ClientId client, UserId user, const Fields& fields)
{
    const std::string subtype = field(fields, "subtype");
    Json reply = answer("matchmaking", "rematch", 1);
    reply["subtype"] = subtype;
    if (subtype == "request") {
        const auto old = games.find(number(fields, "old_session_id").value_or(0));
        const bool plays = old != games.end() && std::ranges::count(old->second.players, user) == 1;
        if (!plays || old->second.players.size() != 2) {
            reply["done"] = 0;
            reply["message"] = "No such session";
            return {{client, reply}};
        }
        const UserId opponent = old->second.players[0] == user ? old->second.players[1] : old->second.players[0];
        if (!is_online(opponent)) {
            reply["done"] = 0;
            reply["message"] = offline_message;
            return {{client, reply}};
        }
        const int game = old->second.game;
        std::vector<std::int64_t> unanswered;
        for (const auto& [earlier, offer] : offers)
            if (offer.requester == user && offer.responder == opponent) unanswered.push_back(earlier);
        // A game offers a rematch once after a duel, and sends the line again only when its link dropped: while the
        // learner's offer is open, a request that names no session begun after it is answered with that offer, and
        // the opponent, who heard of it, hears nothing more. Ids grow, so only a duel played since makes a new one.
        if (!unanswered.empty() && unanswered.back() >= old->first) {
            reply["session_id"] = unanswered.back();
            reply["is_valid"] = 1;
            return {{client, reply}};
        }
        // A new offer takes the place of the learner's earlier ones to the same opponent that were never answered.
        for (const std::int64_t earlier : unanswered) forget_session(earlier);
        const std::int64_t id = new_session(game, {user, opponent});
        offers[id] = {user, opponent};
        reply["session_id"] = id;
        Json offered = reply;
        reply["is_valid"] = 1;
        offered["user_id_requester"] = user;
        std::vector<Outgoing> out{{client, reply}};
        for (const ClientId to : clients_of(opponent)) out.push_back({to, offered});
        return out;
    }
    const std::int64_t id = number(fields, "rematch_session_id").value_or(0);
    const auto offer = offers.find(id);
    if ((subtype != "accept" && subtype != "reject") || offer == offers.end() || offer->second.responder != user) {
        reply["done"] = 0;
        reply["message"] = "No such offer";
        return {{client, reply}};
    }
    const Offer agreed = offer->second;
    offers.erase(offer);
    std::vector<Outgoing> out;
    if (subtype == "accept") {
        reply["session_id"] = id;
        reply["host_user_id"] = agreed.requester;
        for (const UserId player : {agreed.requester, agreed.responder})
            for (const ClientId to : clients_of(player)) out.push_back({to, reply});
        return out;
    }
    games.erase(id);
    for (const ClientId to : clients_of(agreed.requester)) out.push_back({to, reply});
    reply["is_valid"] = 1;
    out.push_back({client, reply});
    return out;
}

std::vector<Outgoing> SessionServer::session(ClientId client, UserId user, const Fields& fields)
{
    const std::string type = field(fields, "type");
    Json reply = answer("session", type, 1);
    const auto game = games.find(number(fields, "session_id").value_or(0));
    if (game == games.end() || std::ranges::count(game->second.players, user) == 0 ||
        (type != "getData" && type != "setData")) {
        reply["done"] = 0;
        reply["message"] = "Not a session of this player";
        return {{client, reply}};
    }
    Session& shared = game->second;
    if (type == "setData") {
        const std::string kind = field(fields, "dataType");
        if (!fits_an_answer(field(fields, "data"))) {
            reply["done"] = 0;
        } else if (kind == "personal") {
            shared.records[user] = field(fields, "data");
            ++shared.writes;
        } else if (kind == "session") {
            shared.public_record = field(fields, "data");
        } else {
            reply["done"] = 0;
        }
        return {{client, reply}};
    }
    Json users = Json::array();
    for (const UserId player : shared.players) {
        const auto record = shared.records.find(player);
        users.push_back({{"User_ID", player},
                         {"Online_Status", is_online(player) ? 1 : 0},
                         {"Data", record == shared.records.end() ? "" : record->second}});
    }
    reply["userData"] = std::move(users);
    reply["sessionData"] = shared.public_record;
    return {{client, reply}};
}

std::int64_t SessionServer::new_session(int game, std::vector<UserId> players)
{
    forget_deserted_sessions();
    const std::int64_t id = ++last_session;
    for (const UserId player : players) {
        std::vector<std::int64_t> own;
        for (const auto& [other, session] : games)
            if (std::ranges::count(session.players, player) != 0) own.push_back(other);
        while (own.size() >= most_sessions_of_a_player) {
            forget_session(own.front());
            own.erase(own.begin());
        }
    }
    games[id] = {.game = game, .players = std::move(players)};
    return id;
}

/// With its rematch offer, and the searches that found it.
void SessionServer::forget_session(std::int64_t id)
{
    games.erase(id);
    offers.erase(id);
    std::erase_if(searches, [id](const auto& search) { return search.second.found == id; });
}

/// The sessions whose players have all been away for longer than a session is kept. Only a new session grows what the
/// server holds, so each new one first looks for them. A player away for so long is forgotten too: a player of whom
/// nothing is known, such as a challenger who never came, counts as long gone.
void SessionServer::forget_deserted_sessions()
{
    const Instant now = clock();
    std::erase_if(away_since, [now](const auto& away) { return now - away.second >= sessions_kept_after_all_left; });
    std::set<UserId> online;
    for (const auto& [client, player] : logins) online.insert(player.id);
    std::vector<std::int64_t> deserted;
    for (const auto& [id, session] : games)
        if (std::ranges::none_of(session.players,
                                 [&](UserId player) { return online.contains(player) || away_since.contains(player); }))
            deserted.push_back(id);
    for (const std::int64_t id : deserted) forget_session(id);
}

/// A connection speaks for its player only while the token it logged in with does: a login elsewhere ends it.
bool SessionServer::still_signed_in(ClientId client, UserId user)
{
    const std::optional<Player> holder = check_token(login_tokens[client]);
    if (holder && holder->id == user) return true;
    sign_out(client, user);
    return false;
}

/// The connection speaks for its player no more: once she has none left, she stops searching and is away from now.
void SessionServer::sign_out(ClientId client, UserId user)
{
    logins.erase(client);
    login_tokens.erase(client);
    if (is_online(user)) return;
    searches.erase(user);
    away_since[user] = clock();
}

/// The challenged player accepts a challenge that is still open: both get one session, the challenger as its host.
/// Anything else, or an acceptance that came before, is refused with status 0.
std::vector<Outgoing> SessionServer::challenge(ClientId client, UserId user, const Fields& fields)
{
    Json reply = answer("challenge", "request", 1);
    const std::optional<std::int64_t> id = number(fields, "id");
    reply["challengeID"] = id.value_or(0);
    reply["status"] = 0;
    const std::optional<ChallengeInfo> open = id && check_challenge ? check_challenge(*id) : std::nullopt;
    if (field(fields, "status") != "1" || !open || open->challengee != user) return {{client, reply}};
    // The same acceptance again, when its answer was lost on the way: the same session.
    if (const auto before = accepted_challenges.find(*id); before != accepted_challenges.end())
        return {{client, before->second}};
    const std::int64_t session = new_session(open->game, {open->challenger, user});
    reply["status"] = 1;
    reply["sessionID"] = session;
    reply["users"] = players_of(games.at(session));
    accepted_challenges[*id] = reply;
    while (accepted_challenges.size() > most_acceptances_kept) accepted_challenges.erase(accepted_challenges.begin());
    std::vector<Outgoing> out{{client, reply}};
    const std::vector<ClientId> challenger = clients_of(open->challenger);
    for (const ClientId to : challenger) out.push_back({to, reply});
    // A challenger whose connection dropped hears it as soon as she is back.
    if (challenger.empty()) held_for[open->challenger] = reply;
    return out;
}

Json SessionServer::players_of(const Session& game) const
{
    Json players = Json::array();
    for (const UserId player : game.players) {
        const auto card = known.find(player);
        players.push_back({{"User_ID", player},
                           {"Is_Bot", 0},
                           {"Chat_Name", card == known.end() ? "" : card->second.chat_name},
                           {"Icon_Index", card == known.end() ? 0 : card->second.icon},
                           {"Is_Host", player == game.players.front() ? 1 : 0}});
    }
    return players;
}

std::vector<ClientId> SessionServer::clients_of(UserId user) const
{
    std::vector<ClientId> clients;
    for (const auto& [client, player] : logins)
        if (player.id == user) clients.push_back(client);
    return clients;
}

bool SessionServer::is_online(UserId user) const
{
    return !clients_of(user).empty();
}

} // namespace wb::session
