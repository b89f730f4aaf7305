#include "local_server/loopback_server.hpp"

#include "local_server/local_server.hpp"

#include "platform/errands.hpp"

#include <httplib.h>

#include <functional>
#include <memory>

namespace wb::local {
namespace {

constexpr const char* loopback = "127.0.0.1";
constexpr std::size_t max_request_bytes = 16 << 20;
constexpr std::chrono::duration<double> longest_silence = std::chrono::minutes(2);

/// A class on loopback opens a handful of connections at a time; a learner who holds hundreds open, or trickles a
/// request in, must not keep the others waiting behind hers. Each connection has a thread of its own, up to this many,
/// and one that falls silent mid-request, or before it, is closed.
constexpr std::size_t most_connection_threads = 2048;
constexpr std::chrono::seconds longest_pause{2};

double wall_clock()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

/// Promises a body and closes the connection instead.
void break_off(httplib::Response& response)
{
    response.set_content_provider(1, "application/json",
                                  [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

/// Runs each task on an idle thread, or on a new one while there are fewer than the most.
class ConnectionThreads : public httplib::TaskQueue {
public:
    ~ConnectionThreads() override { shutdown(); }

    void enqueue(std::function<void()> task) override { workers->hand_over(std::move(task)); }

    /// Waits for the tasks handed over so far.
    void shutdown() override { workers.reset(); }

private:
    std::unique_ptr<Workers> workers = std::make_unique<Workers>(static_cast<int>(most_connection_threads));
};

} // namespace

struct LoopbackServer::Listener {
    explicit Listener(LocalServer& server) : server(server) {}

    void serve(const httplib::Request& request, std::string body, httplib::Response& response)
    {
        const Outcome outcome = server.handle({.method = request.method,
                                               .url = "http://" + request.get_header_value("Host") + request.target,
                                               .headers = {request.headers.begin(), request.headers.end()},
                                               .body = std::move(body)},
                                              wall_clock(), request.remote_addr);
        pause(outcome.kind == Outcome::stay_silent ? longest_silence : outcome.delay);
        if (outcome.kind != Outcome::answer) return break_off(response);
        response.status = outcome.code;
        response.set_content(outcome.body, outcome.content_type);
    }

    void pause(std::chrono::duration<double> span)
    {
        std::unique_lock lock(mutex);
        woken.wait_for(lock, span, [this] { return stopping; });
    }

    LocalServer& server;
    httplib::Server http;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable woken;
    bool stopping = false;
};

LoopbackServer::LoopbackServer(LocalServer& server, int port) : listener(std::make_unique<Listener>(server))
{
    Listener& self = *listener;
    httplib::Server& http = self.http;
    http.new_task_queue = [] { return new ConnectionThreads; };
    http.set_read_timeout(longest_pause);
    http.set_keep_alive_timeout(longest_pause.count());
    http.set_payload_max_length(max_request_bytes);
    http.set_tcp_nodelay(true);

    // The library leaves the body of a GET unread, where it would pass for the next request on the connection.
    http.set_keep_alive_max_count(1);

    // Without the library's SO_REUSEPORT, so that a second server on the port is refused.
    socket_t listening = INVALID_SOCKET;
    http.set_socket_options([&listening](socket_t socket) {
        const int on = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        listening = socket;
    });

    http.Get(".*", [&self](const httplib::Request& request, httplib::Response& response) {
        self.serve(request, request.body, response);
    });

    // Read here, because the library refuses forms beyond 8 kB when it parses them itself.
    http.Post(".*", [&self](const httplib::Request& request, httplib::Response& response,
                            const httplib::ContentReader& read) {
        if (request.is_multipart_form_data()) return break_off(response);
        std::string body;
        const bool complete = read([&](const char* bytes, std::size_t size) {
            body.append(bytes, size);
            return true;
        });
        if (complete) self.serve(request, std::move(body), response);
    });

    const int bound = port == 0 ? http.bind_to_any_port(loopback) : (http.bind_to_port(loopback, port) ? port : -1);
    if (bound < 0) throw std::runtime_error("cannot listen on port " + std::to_string(port));
    // The library's backlog of five turns away, for a second or more, the connections that come in a burst.
    ::listen(listening, SOMAXCONN);
    address = std::string("http://") + loopback + ':' + std::to_string(bound) + '/';

    self.thread = std::thread([&http] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
}

LoopbackServer::~LoopbackServer()
{
    {
        const std::scoped_lock lock(listener->mutex);
        listener->stopping = true;
    }
    listener->woken.notify_all();
    listener->http.stop();
    listener->thread.join();
}

} // namespace wb::local
