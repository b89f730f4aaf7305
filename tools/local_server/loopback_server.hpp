#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace wb::local {

class LocalServer;

/// What the loopback server holds open, and for how long. A class of thirty on one computer never meets them: each
/// game sends a handful of requests at a time, whole at once, and takes its answer.
struct LoopbackLimits {
    /// Connections open at once; a new one beyond them closes the oldest of those that are still sending their request
    /// or still taking their answer: only those whose answer is being made are kept.
    std::size_t most_connections = 512;
    /// A request arrives whole within this time of its connection's opening, or the connection is closed; a learner who
    /// trickles one in a line a second holds her connection no longer than one who sends nothing.
    std::chrono::milliseconds whole_request = std::chrono::seconds(10);
    /// An answer is taken whole within this time of its sending, or the connection is closed: a learner who reads
    /// nothing holds her connection no longer than one who sends nothing.
    std::chrono::milliseconds whole_answer = std::chrono::seconds(10);
    /// What the requests still being sent may hold in all, each up to its 16 MiB; beyond it the oldest of them is
    /// closed. A class's requests are kilobytes, and its largest uploads some megabytes. The whole requests not yet
    /// answered hold as much again at most: a large one beyond it is answered 503, to be sent again later.
    std::size_t most_held_bytes = 256 << 20;
    /// A connection that falls silent this long before its request is whole is closed.
    std::chrono::milliseconds longest_pause = std::chrono::seconds(2);
    /// A connection that could not be taken (the process is out of files, say) is tried again so much later.
    std::chrono::milliseconds accept_retry = std::chrono::milliseconds(100);
    /// Requests handled at once; the others wait for a thread, their connections open. The store answers one request
    /// at a time, but the recordings that wait for the ear, and the texts that wait for the voice, each keep a thread:
    /// they are at most 40 (handlers/speech.cpp), and the others are left for every other request.
    int handlers = 48;
};

/// Serves a LocalServer over real HTTP on 127.0.0.1, from threads of its own, for as long as it lives: one request on
/// each connection, which it then closes.
class LoopbackServer {
public:
    /// Port 0 takes any free one. Throws when the port cannot be had.
    explicit LoopbackServer(LocalServer& server, int port = 0, LoopbackLimits limits = {});
    ~LoopbackServer();

    const std::string& url() const { return address; }

private:
    struct Inside;
    std::unique_ptr<Inside> inside;
    std::string address;
};

} // namespace wb::local
