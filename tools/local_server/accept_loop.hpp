#pragma once

#include <asio.hpp>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace wb {

/// Takes connections on a listening socket for as long as it is open, on its executor: a connection that cannot be
/// taken, for whatever reason (the process is out of files, say), never stops the next one, which is tried again a
/// moment later. The first failure of a run is told on the standard error, as "NAME: a connection could not be taken".
class AcceptLoop {
public:
    using Take = std::function<void(asio::ip::tcp::socket)>;

    AcceptLoop(asio::ip::tcp::acceptor& acceptor, std::string name, std::chrono::milliseconds retry, Take take)
        : acceptor(acceptor), retry_timer(acceptor.get_executor()), name(std::move(name)), retry(retry),
          take(std::move(take))
    {
    }

    void start()
    {
        acceptor.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
            if (!acceptor.is_open()) return;
            if (error) return try_again(error);
            failing = false;
            take(std::move(socket));
            start();
        });
    }

private:
    void try_again(const std::error_code& error)
    {
        // Once for a run of failures, which may come every retry while the process is out of files.
        if (!std::exchange(failing, true))
            std::fprintf(stderr, "%s: a connection could not be taken (%s), trying again\n", name.c_str(),
                         error.message().c_str());
        retry_timer.expires_after(retry);
        retry_timer.async_wait([this](std::error_code waited) {
            if (!waited) start();
        });
    }

    asio::ip::tcp::acceptor& acceptor;
    asio::steady_timer retry_timer;
    std::string name;
    std::chrono::milliseconds retry;
    Take take;
    bool failing = false;
};

} // namespace wb
