/*
 * Runs the session server over a local server's store until SIGINT, SIGTERM or SIGHUP arrives. The
 * listener works on its own thread while the main thread sleeps in sigwait(), and leaving the try
 * block tears everything down in reverse order of construction.
 */
#include "local_server/local_server.hpp"
#include "session_server/local_tokens.hpp"
#include "session_server/session_listener.hpp"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    int port = 1337;
    std::filesystem::path data;
    CLI::App app("The session server of live duels, to try Wordborough against. It listens on 127.0.0.1 only, checks "
                 "the tokens that the local server in the same --data folder issued, prints its address and runs "
                 "until it is interrupted.");
    app.add_option("--port", port, "The port; 0 for any free one")->check(CLI::Range(0, 65535));
    app.add_option("--data", data, "The local server's folder, whose tokens it checks")->required();
    CLI11_PARSE(app, argc, argv);

    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&stop_signals, signal);
    // Threads inherit this mask, so it is set before any is started here; otherwise a signal could
    // end the process without running the destructors.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);

    try {
        wb::local::LocalServer tokens(data);
        wb::session::SessionServer server(wb::session::tokens_of(tokens), wb::session::challenges_of(tokens));
        // Declared last and so destroyed first: its destructor still reports disconnections to the
        // server.
        const wb::session::SessionListener listener(server, port);
        std::cout << "127.0.0.1:" << listener.port() << std::endl;
        int received = 0;
        sigwait(&stop_signals, &received);
    } catch (const std::exception& error) {
        std::cerr << "session-server: " << error.what() << '\n';
        return 1;
    }
}
