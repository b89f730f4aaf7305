/*
 * Keeps sockets that the game knows by number, all run on the game's own thread. Connecting,
 * reading and writing are only started here; their outcome comes from Asio handlers, which
 * progress runs, and reaches the game as events that poll hands over. A connection goes from
 * connect into a chain of reads, while sends queue up and are written one at a time. Each handler
 * holds its Stream by shared_ptr, so close can drop the number at once. The game has to keep
 * calling poll, since it also enforces the deadlines.
 */
#include "platform/tcp.hpp"

#include <asio.hpp>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>

namespace wb {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t read_chunk = 4096;

/// One socket and what is under way on it.
struct Stream {
    explicit Stream(asio::io_context& context) : socket(context), resolver(context) {}

    asio::ip::tcp::socket socket;
    asio::ip::tcp::resolver resolver;
    bool connecting = false;
    bool is_connected = false;
    Clock::duration timeout = std::chrono::seconds(5);
    Clock::time_point deadline; ///< Of the connect, or of the write under way.
    // The front string is the buffer of the write under way. A deque leaves it in place when more
    // are added at the back; a vector could move it.
    std::deque<std::string> outgoing;
    bool writing = false;
    int answers_due = 0;
    std::array<char, read_chunk> buffer{};
};

/// Asio on the game's thread: `poll` runs whatever handlers are ready and never waits.
class AsioTcp final : public Tcp {
public:
    int open() override
    {
        // Numbers start at 1 and are not reused, so a late handler of a closed stream cannot
        // report under a newer one's number.
        const int number = ++last_number;
        streams.emplace(number, std::make_shared<Stream>(context));
        return number;
    }

    void connect(int number, const std::string& host, int port, double timeout_seconds) override
    {
        const auto stream = find(number);
        if (!stream || stream->connecting) return;
        if (stream->is_connected) return report(number, TcpEvent::Kind::connected);
        stream->connecting = true;
        stream->timeout = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout_seconds));
        // One deadline covers both the name lookup and the connect, so a slow lookup leaves less
        // time for the rest.
        stream->deadline = Clock::now() + stream->timeout;
        stream->resolver.async_resolve(
            host, std::to_string(port), [this, number, stream](std::error_code error, auto endpoints) {
                // After a timeout or a close `connecting` is already false, and fail_connect then
                // returns without a second report.
                if (error || !stream->connecting) return fail_connect(number, *stream);
                asio::async_connect(stream->socket, endpoints, [this, number, stream](std::error_code failed, auto) {
                    if (failed || !stream->connecting) return fail_connect(number, *stream);
                    stream->connecting = false;
                    stream->is_connected = true;
                    stream->socket.set_option(asio::ip::tcp::no_delay(true));
                    report(number, TcpEvent::Kind::connected);
                    read(number, stream);
                });
            });
    }

    bool send(int number, std::string bytes, bool answer_due) override
    {
        const auto stream = find(number);
        if (!stream || !stream->is_connected) return false;
        stream->outgoing.push_back(std::move(bytes));
        if (answer_due) ++stream->answers_due;
        write(number, stream);
        return true;
    }

    bool connected(int number) const override
    {
        const auto found = streams.find(number);
        return found != streams.end() && found->second->is_connected;
    }

    bool linked() const override
    {
        return std::ranges::any_of(streams, [](const auto& stream) { return stream.second->is_connected; });
    }

    void close(int number) override
    {
        const auto found = streams.find(number);
        if (found == streams.end()) return;
        shut(*found->second);
        streams.erase(found);
    }

    void progress() override
    {
        // The context stops when it runs out of work, and a stopped context runs no more handlers
        // until restart.
        context.poll();
        context.restart();
    }

    std::vector<TcpEvent> poll() override
    {
        progress();
        const Clock::time_point now = Clock::now();
        // Handlers ran just before, so a stream that finished in time is no longer waiting. A
        // connect past its deadline is reported as failed, a write past it as a lost connection.
        for (auto& [number, stream] : streams) {
            const bool waiting = stream->connecting || stream->writing;
            if (!waiting || now < stream->deadline) continue;
            if (stream->connecting) {
                fail_connect(number, *stream);
            } else {
                shut(*stream);
                report(number, TcpEvent::Kind::disconnected);
            }
        }
        return std::exchange(events, {});
    }

    bool busy() const override
    {
        for (const auto& [number, stream] : streams)
            if (stream->connecting || stream->writing || (stream->is_connected && stream->answers_due > 0)) return true;
        return false;
    }

    ~AsioTcp() override
    {
        // Closing cancels what is under way; the poll then runs the cancelled handlers that are
        // ready while the members they use still exist.
        for (auto& [number, stream] : streams) shut(*stream);
        context.poll();
    }

private:
    std::shared_ptr<Stream> find(int number) const
    {
        const auto found = streams.find(number);
        return found == streams.end() ? nullptr : found->second;
    }

    void report(int number, TcpEvent::Kind kind, std::string bytes = {})
    {
        if (!streams.contains(number)) return; // Closed by the game, which hears nothing more of it.
        events.push_back({number, kind, std::move(bytes)});
    }

    void fail_connect(int number, Stream& stream)
    {
        if (!stream.connecting) return;
        stream.connecting = false;
        std::error_code ignored;
        stream.resolver.cancel();
        stream.socket.close(ignored);
        report(number, TcpEvent::Kind::connect_failed);
    }

    // With the flags down, handlers that come back cancelled have nothing to report: lose and
    // fail_connect return at once.
    static void shut(Stream& stream)
    {
        std::error_code ignored;
        stream.connecting = stream.is_connected = stream.writing = false;
        stream.outgoing.clear();
        stream.answers_due = 0;
        stream.resolver.cancel();
        stream.socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        stream.socket.close(ignored);
    }

    void lose(int number, Stream& stream)
    {
        if (!stream.is_connected) return;
        shut(stream);
        report(number, TcpEvent::Kind::disconnected);
    }

    void read(int number, const std::shared_ptr<Stream>& stream)
    {
        stream->socket.async_read_some(
            asio::buffer(stream->buffer), [this, number, stream](std::error_code error, std::size_t size) {
                if (error) return lose(number, *stream);
                // Any bytes received count as the answer to everything asked so far: with three
                // answers due, one chunk brings the count to 0.
                stream->answers_due = 0;
                report(number, TcpEvent::Kind::received, std::string(stream->buffer.data(), size));
                read(number, stream);
            });
    }

    void write(int number, const std::shared_ptr<Stream>& stream)
    {
        if (stream->writing || stream->outgoing.empty()) return;
        stream->writing = true;
        // Each queued string gets the full timeout anew, from when its own write starts.
        stream->deadline = Clock::now() + stream->timeout;
        asio::async_write(stream->socket, asio::buffer(stream->outgoing.front()),
                          [this, number, stream](std::error_code error, std::size_t) {
                              stream->writing = false;
                              if (error) return lose(number, *stream);
                              // A shut may have emptied the queue before this handler ran, hence
                              // the test.
                              if (!stream->outgoing.empty()) stream->outgoing.pop_front();
                              write(number, stream);
                          });
    }

    asio::io_context context;
    std::map<int, std::shared_ptr<Stream>> streams;
    std::vector<TcpEvent> events;
    int last_number = 0;
};

} // namespace

std::unique_ptr<Tcp> make_asio_tcp()
{
    return std::make_unique<AsioTcp>();
}

} // namespace wb
