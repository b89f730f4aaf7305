#include "local_server/local_server.hpp"
#include "local_server/loopback_server.hpp"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    int port = 0;
    std::filesystem::path data;
    CLI::App app("A server to try Wordborough against. It listens on 127.0.0.1 only, prints its URL and runs until it "
                 "is interrupted.");
    app.add_option("--port", port, "The port; any free one by default")->check(CLI::Range(0, 65535));
    app.add_option("--data", data, "The folder that keeps its store; without one it forgets everything at the end");
    CLI11_PARSE(app, argc, argv);

    // Blocked before any thread starts, so that only sigwait receives them.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop_signals, signal);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        wb::local::LocalServer server(data);
        const wb::local::LoopbackServer loopback(server, port);
        std::cout << loopback.url() << std::endl;
        int received = 0;
        sigwait(&stop_signals, &received);
    } catch (const std::exception& error) {
        std::cerr << "local-server: " << error.what() << '\n';
        return 1;
    }
}
