#pragma once

#include "local_server/request.hpp"
#include "platform/http.hpp"

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

namespace wb::local {

class Database;

/// How an endpoint misbehaves for a test.
struct Mischief {
    enum Kind {
        none,
        refuse,     ///< The connection fails and nothing is stored.
        drop,       ///< Nothing is stored and no answer ever comes.
        lose_reply, ///< The request is carried out, then the connection fails.
        garble,     ///< The request is carried out, but the second half of the answer is damaged.
    };

    Kind kind = none;
    std::chrono::duration<double> delay{};
    std::optional<std::string> reply; ///< Sent instead of asking the handler.
    int times = std::numeric_limits<int>::max();
};

/// What the transport is to do with a request.
struct Outcome {
    enum Kind { answer, fail, stay_silent };

    Kind kind = answer;
    std::chrono::duration<double> delay{};
    int code = 200;
    std::string content_type = "application/json";
    std::string body;
    bool from_a_learner = false; ///< Whether it came with a token that speaks for a learner.
};

/// Stands in for the game's server in tests and trials: it answers every request the game makes from a real store and
/// checks the token. It knows no sockets; InProcessHttp and LoopbackServer carry requests to it. Wherever an endpoint
/// is named, "*" means all and "getGameData.php alliance/mine" means one game-data operation.
class LocalServer {
public:
    /// Keeps its store in the folder, or without one in memory.
    explicit LocalServer(const std::filesystem::path& data_folder = {});
    ~LocalServer();

    /// `unix_time` is the transport's clock; the server's follows it, but never goes back. `caller` is the address
    /// that the request came from, for the limits per caller.
    Outcome handle(const HttpRequest& request, double unix_time, const std::string& caller = "");

    void misbehave(const std::string& endpoint, Mischief mischief);
    void behave(const std::string& endpoint);

    /// The latest requests to the endpoint, oldest first, whatever became of them.
    std::vector<Request> received(const std::string& endpoint = "*") const;

    /// Handlers that threw, and endpoints that nobody serves.
    std::vector<std::string> faults() const;
    std::vector<std::string> unknown_endpoints() const;

    /// Changes what handlers read with Call::setting.
    void set(const std::string& key, const std::string& value);

    /// Serves the bytes as "files/" + name.
    void publish(const std::string& name, const std::string& bytes);

    /// A token as a login would give it.
    std::string issue_token(std::int64_t user_id);

    /// Who holds a valid token: the player's id, chat name and avatar. For the session server of the duels.
    struct TokenHolder {
        std::int64_t id = 0;
        std::string chat_name;
        int avatar = 0;
    };
    std::optional<TokenHolder> token_holder(const std::string& token);

    /// A friend challenge that the challenged player may still accept. For the session server of the duels.
    struct OpenChallenge {
        std::int64_t challenger = 0;
        std::int64_t challengee = 0;
        int game = 0;
    };
    std::optional<OpenChallenge> open_challenge(std::int64_t id);

    /// For a test to arrange and inspect. Not while another thread is making requests.
    Database& db() { return *store; }

private:
    Mischief take_mischief(const Request& request);
    Outcome answer(const Request& request, std::function<Json()>& apart);
    Outcome answer_apart(const Request& request, const std::function<Json()>& work);
    std::string keeper_of(const Request& request);
    std::optional<Outcome> answer_taken(const Request& request);
    void keep_answer(const Request& request, const Outcome& outcome);

    mutable std::mutex mutex;
    std::unique_ptr<Database> store;
    double clock = 0;
    std::map<std::string, Mischief> mischiefs;
    std::deque<Request> history;
    std::size_t history_bytes = 0;
    std::vector<std::string> handler_faults;
    std::vector<std::string> unknown;
};

} // namespace wb::local
