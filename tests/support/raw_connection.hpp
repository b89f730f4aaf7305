#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace wb {

/// A raw TCP connection to a server on 127.0.0.1, for a test that speaks to it as a hostile client would; closed
/// with it.
class RawConnection {
public:
    /// With a receive buffer of its own size, to be a peer that takes its answer slowly or not at all; `from` is the
    /// address of this machine that it sends from.
    explicit RawConnection(int port, int receive_buffer = 0, const char* from = nullptr)
        : socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        if (receive_buffer > 0) ::setsockopt(socket, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
        if (from) {
            sockaddr_in source{.sin_family = AF_INET};
            inet_pton(AF_INET, from, &source.sin_addr);
            ::bind(socket, reinterpret_cast<sockaddr*>(&source), sizeof source);
        }
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        connected = ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(socket); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    /// Whether all of it was sent.
    bool say(const std::string& text)
    {
        return ::send(socket, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }

    /// What comes back before the server closes the connection (and then `closed` is set) or the time is up.
    std::string answer(std::chrono::milliseconds patience)
    {
        std::string heard;
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (char bytes[4096];;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd ready{.fd = socket, .events = POLLIN};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return heard;
            const ssize_t got = ::recv(socket, bytes, sizeof bytes, 0);
            if (got <= 0) {
                closed = true;
                return heard;
            }
            heard.append(bytes, static_cast<std::size_t>(got));
        }
    }

    bool connected = false;
    bool closed = false; ///< By the server, as `answer` found.

private:
    int socket;
};

} // namespace wb
