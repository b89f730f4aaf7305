/*
 * Takes each request through one path: it is logged, may be spoilt on purpose for a test, and is
 * otherwise answered by its handler inside a database transaction. One mutex guards the store, the
 * clock and all the lists, and the public methods take it while the helpers expect it held. Slow
 * work that needs no store is handed back by the handler and run with the mutex released. Answers
 * to requests that carry a key are kept for a while, so that a repeated request is not carried out
 * twice.
 */
#include "local_server/local_server.hpp"

#include "local_server/handlers/challenges.hpp"

#include "local_server/router.hpp"

#include <algorithm>
#include <iostream>

namespace wb::local {
namespace {

constexpr std::size_t max_history = 5000;
/// A learner who sends large requests one after another must not fill the memory: 5,000 of 16 MB would keep 80 GB.
constexpr std::size_t max_history_bytes = 64 << 20;

// Added when a request arrives and subtracted when it is dropped, so it must give the same number
// both times: leave alone what it counts in a logged request, or `history_bytes` drifts.
std::size_t size_of(const Request& request)
{
    std::size_t size = request.body.size() + request.endpoint.size();
    for (const auto& [name, value] : request.fields) size += name.size() + value.size();
    return size;
}

constexpr const char* own_schema = R"(
    CREATE TABLE IF NOT EXISTS tokens (token TEXT PRIMARY KEY, user_id INTEGER, superseded INTEGER DEFAULT 0);
    CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT);
    CREATE TABLE IF NOT EXISTS languages (user_id INTEGER PRIMARY KEY, lang TEXT);
    CREATE TABLE IF NOT EXISTS taken_requests (token TEXT, key TEXT, code INTEGER, content_type TEXT, body TEXT,
                                               at INTEGER, PRIMARY KEY (token, key));
    CREATE INDEX IF NOT EXISTS taken_requests_by_age ON taken_requests (at);
)";

/// A client sends a request again within seconds of losing its answer; what the server answered is kept that long.
constexpr std::int64_t kept_answer_seconds = 600;
/// Bigger answers are downloads, which change nothing and may as well be served again.
constexpr std::size_t largest_kept_answer = 1 << 20;

/// Answers kept for one token, the newest: a game has a handful of requests under way, and sends one again within
/// moments of losing its answer. Those of requests that came with no valid token share the same number.
constexpr int most_kept_answers = 64;

/// A request's key is a random id of some dozen characters.
constexpr std::size_t longest_request_key = 128;

// An empty folder gives an empty path, and no folder is created.
std::filesystem::path store_file(const std::filesystem::path& data_folder)
{
    if (data_folder.empty()) return {};
    std::filesystem::create_directories(data_folder);
    return data_folder / "server.sqlite";
}

Outcome outcome_of(const Json& reply, int code)
{
    // Text that is not valid UTF-8 gets replacement characters; by default the JSON library would
    // throw here.
    if (!reply.is_binary()) return {.code = code, .body = reply.dump(-1, ' ', false, Json::error_handler_t::replace)};
    const auto& bytes = reply.get_binary();
    return {.code = code, .content_type = "application/octet-stream", .body = {bytes.begin(), bytes.end()}};
}

// Keeps the length and spoils the second half: {"a":12} becomes {"a"<<<<, which no longer parses.
void garble(std::string& body)
{
    std::fill(body.begin() + std::ssize(body) / 2, body.end(), '<');
}

} // namespace

LocalServer::LocalServer(const std::filesystem::path& data_folder)
    : store(std::make_unique<Database>(store_file(data_folder)))
{
    // The handlers expect their tables to exist, so all schemas run before the first request. They
    // run again at each start on a kept store, and so must do no harm when repeated.
    store->run_script(own_schema);
    for (const Feature::Parts& feature : Feature::all()) store->run_script(feature.schema);
}

LocalServer::~LocalServer() = default;

Outcome LocalServer::handle(const HttpRequest& sent, double unix_time, const std::string& caller)
{
    // A lock that can be released halfway, for the work done apart.
    std::unique_lock lock(mutex);
    // Time never runs backwards for the handlers, even if a caller passes an earlier one.
    clock = std::max(clock, unix_time);
    Request& request = history.emplace_back(Request::from(sent));
    request.caller = caller;
    history_bytes += size_of(request);
    // The newest request stays even if it alone exceeds the byte limit, because it is the one
    // being handled.
    while (history.size() > max_history || (history.size() > 1 && history_bytes > max_history_bytes)) {
        history_bytes -= size_of(history.front());
        history.pop_front();
    }

    // Comes after the logging, so that refused and dropped requests are still found in `received`.
    const Mischief mischief = take_mischief(request);
    if (mischief.kind == Mischief::refuse) return {.kind = Outcome::fail, .delay = mischief.delay};
    if (mischief.kind == Mischief::drop) return {.kind = Outcome::stay_silent};

    const bool from_a_learner = token_owner(*store, request.header("auth-token")) != 0;
    std::function<Json()> apart;
    // A scripted reply takes the handler's place: nothing is read from the store for it and
    // nothing is changed.
    Outcome outcome = mischief.reply ? Outcome{.body = *mischief.reply} : answer(request, apart);
    if (apart) {
        // Other requests are served while the work runs. The mutex has to be free here also
        // because a failure in that work locks it to note the fault.
        lock.unlock();
        outcome = answer_apart(request, apart);
        lock.lock();
    }
    outcome.from_a_learner = from_a_learner;
    outcome.delay = mischief.delay;
    // The handler has run and its changes are committed; only the answer is lost. A request sent
    // again with the same key then gets the kept answer, which the garbling below does not touch
    // either.
    if (mischief.kind == Mischief::lose_reply) outcome.kind = Outcome::fail;
    if (mischief.kind == Mischief::garble) garble(outcome.body);
    return outcome;
}

// Tries the route's name, then the endpoint, then "*", and uses up one turn of the first that has
// any left. An entry with `times` 2 spoils two requests; after that it is passed over, and a more
// general one may apply.
Mischief LocalServer::take_mischief(const Request& request)
{
    for (const std::string& name : {route_name(request), request.endpoint, std::string("*")}) {
        const auto entry = mischiefs.find(name);
        if (entry == mischiefs.end() || entry->second.times <= 0) continue;
        --entry->second.times;
        return entry->second;
    }
    return {};
}

/// The token that a request's kept answer belongs to: its own while it is valid, else none, as a made-up one would
/// keep answers of its own.
std::string LocalServer::keeper_of(const Request& request)
{
    const std::string token = request.header("auth-token");
    return token_owner(*store, token) != 0 ? token : "";
}

// Nothing is found for a request without a key or with one too long, which is then handled afresh
// each time.
std::optional<Outcome> LocalServer::answer_taken(const Request& request)
{
    const std::string key = request.header(request_key_header);
    if (key.empty() || key.size() > longest_request_key) return std::nullopt;
    const Json taken = store->row("SELECT code, content_type, body FROM taken_requests WHERE token = ? AND key = ?",
                                  {keeper_of(request), key});
    if (taken.is_null()) return std::nullopt;
    return Outcome{.code = static_cast<int>(integer_in(taken["code"])),
                   .content_type = taken["content_type"].get<std::string>(),
                   .body = taken["body"].get<std::string>()};
}

void LocalServer::keep_answer(const Request& request, const Outcome& outcome)
{
    const std::string key = request.header(request_key_header);
    if (key.empty() || key.size() > longest_request_key || outcome.body.size() > largest_kept_answer) return;
    const auto now = static_cast<std::int64_t>(clock);
    const std::string keeper = keeper_of(request);
    // With the clock at 10,000, answers from before 9,400 go.
    store->run("DELETE FROM taken_requests WHERE at < ?", {now - kept_answer_seconds});
    store->run("INSERT OR REPLACE INTO taken_requests VALUES (?, ?, ?, ?, ?, ?)",
               {keeper, key, outcome.code, outcome.content_type, outcome.body, now});
    // The row just written has the highest rowid, so it is among the 64 that stay.
    store->run("DELETE FROM taken_requests WHERE token = ?1 AND rowid NOT IN (SELECT rowid FROM taken_requests WHERE "
               "token = ?1 ORDER BY rowid DESC LIMIT ?2)",
               {keeper, most_kept_answers});
}

// Runs without the mutex, so the work must use only what it took along, not the store or this
// object's members. Its answer is not kept: the same request sent again does the work again.
Outcome LocalServer::answer_apart(const Request& request, const std::function<Json()>& work)
{
    try {
        return outcome_of(work(), 200);
    } catch (const std::exception& error) {
        const std::scoped_lock lock(mutex);
        std::cerr << "local server: " << handler_faults.emplace_back(route_name(request) + ": " + error.what()) << '\n';
        return outcome_of({{"rtype", 998}, {"value", "internal error."}}, 500);
    }
}

Outcome LocalServer::answer(const Request& request, std::function<Json()>& apart)
{
    // A request sent again, after its answer was lost, is answered as it was the first time and changes nothing more.
    // The token is part of the key, so that nobody else's answer can be had by naming its key.
    if (std::optional<Outcome> taken = answer_taken(request)) return std::move(*taken);

    Call call{request, *store, static_cast<std::int64_t>(clock)};
    store->run_script("BEGIN");
    try {
        // No value means that no endpoint matched; a null reply comes from a handler that has no
        // answer or has left work to do apart.
        const std::optional<Json> reply = route(call);
        if (call.apart) {
            // What the handler wrote before handing over its work is kept even if that work fails
            // later. The empty outcome returned here is replaced by the caller.
            store->run_script("COMMIT");
            apart = std::move(call.apart);
            return {};
        }
        Outcome outcome = outcome_of({{"rtype", 0}, {"value", "not found."}}, 404);
        if (reply && !reply->is_null()) outcome = outcome_of(*reply, 200);
        // Kept before the commit, so that the changes and the answer that reports them are stored
        // together or not at all. Binary replies are left out.
        if (outcome.content_type == "application/json") keep_answer(request, outcome);
        store->run_script("COMMIT");
        if (reply && !reply->is_null()) return outcome;

        const std::string name = route_name(request);
        // Each name is listed once, and only if no endpoint matched; a null reply also gives a 404
        // but is not listed.
        if (!reply && std::ranges::find(unknown, name) == unknown.end()) unknown.push_back(name);
        return outcome;
    } catch (const std::exception& error) {
        // Undoes all that the handler wrote. No answer is kept either, so the request can be sent
        // again and is tried anew.
        store->run_script("ROLLBACK");
        std::cerr << "local server: " << handler_faults.emplace_back(route_name(request) + ": " + error.what()) << '\n';
        return outcome_of({{"rtype", 998}, {"value", "internal error."}}, 500);
    }
}

// Replaces what was set for the same name, including the turns it had left.
void LocalServer::misbehave(const std::string& endpoint, Mischief mischief)
{
    const std::scoped_lock lock(mutex);
    mischiefs[endpoint] = std::move(mischief);
}

void LocalServer::behave(const std::string& endpoint)
{
    const std::scoped_lock lock(mutex);
    mischiefs.erase(endpoint);
}

// Copies in order of arrival, limited to what the history still holds.
std::vector<Request> LocalServer::received(const std::string& endpoint) const
{
    const std::scoped_lock lock(mutex);
    std::vector<Request> found;
    std::ranges::copy_if(history, std::back_inserter(found), [&](const Request& request) {
        return endpoint == "*" || endpoint == request.endpoint || endpoint == route_name(request);
    });
    return found;
}

std::vector<std::string> LocalServer::faults() const
{
    const std::scoped_lock lock(mutex);
    return handler_faults;
}

std::vector<std::string> LocalServer::unknown_endpoints() const
{
    const std::scoped_lock lock(mutex);
    return unknown;
}

void LocalServer::set(const std::string& key, const std::string& value)
{
    const std::scoped_lock lock(mutex);
    store->run("INSERT OR REPLACE INTO settings VALUES (?, ?)", {key, value});
}

void LocalServer::publish(const std::string& name, const std::string& bytes)
{
    const std::scoped_lock lock(mutex);
    store->run("INSERT OR REPLACE INTO files VALUES (?, ?)", {name, bytes});
}

std::optional<LocalServer::TokenHolder> LocalServer::token_holder(const std::string& token)
{
    const std::scoped_lock lock(mutex);
    const UserId owner = token_owner(*store, token);
    if (owner == 0) return std::nullopt;
    const Json card = store->row("SELECT chat_name, avatar FROM players WHERE id = ?", {owner});
    // A valid token whose player has no row still has a holder, with an empty name and avatar 0;
    // only an unknown token gives nothing.
    if (card.is_null()) return TokenHolder{owner, "", 0};
    return TokenHolder{owner, card["chat_name"].is_string() ? card["chat_name"].get<std::string>() : "",
                       card["avatar"].is_number() ? card["avatar"].get<int>() : 0};
}

std::optional<LocalServer::OpenChallenge> LocalServer::open_challenge(std::int64_t id)
{
    const std::scoped_lock lock(mutex);
    const std::optional<Challenge> challenge = find_challenge(*store, id);
    // Measured by the latest time a request brought, not by the system's clock. One that expires
    // at 500 is open at 499 and closed at 500.
    if (!challenge || challenge->expires_at <= static_cast<std::int64_t>(clock)) return std::nullopt;
    return OpenChallenge{challenge->challenger, challenge->challengee, challenge->game};
}

std::string LocalServer::issue_token(std::int64_t user_id)
{
    const std::scoped_lock lock(mutex);
    // Made with an empty request and no time, just to issue the token through the same method that
    // handlers have.
    return Call{{}, *store}.issue_token(user_id);
}

} // namespace wb::local
