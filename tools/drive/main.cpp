/*
 * The command line of the driver: `main` turns flags into options, and `play` loads the scripts,
 * prepares a server if asked and runs everything in one `Driver`. Failures travel as exceptions up
 * to `main`, which prints the message and returns 1.
 */
#include "drive/driver.hpp"
#include "drive/local_connection.hpp"
#include "local_server/local_server.hpp"
#include "platform/files.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/values.hpp"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

namespace wb {
namespace {

std::string read_script(const std::string& name)
{
    const std::optional<std::string> script = read_file(name);
    if (!script) throw DriveError("the script cannot be read");
    return *script;
}

/// Standard input is played line by line as it comes, so that a script may be written while it plays. Several scripts
/// play one after the other in the one game, each going on from where the one before left it.
void play(const std::vector<std::string>& names, DriverOptions options, bool with_shots)
{
    // "-" is accepted only as the sole name; in any longer list it throws below.
    const bool from_input = names == std::vector<std::string>{"-"};
    std::vector<std::string> scripts;
    for (const std::string& name : names) {
        if (name == "-" && !from_input) throw DriveError("standard input cannot follow or lead other scripts");
        try {
            // All scripts are read before the game starts, so a missing file fails before anything
            // is played. For standard input an empty text holds the place, which makes the loop
            // below run once.
            scripts.push_back(from_input ? std::string() : read_script(name));
        } catch (const DriveError& error) {
            throw DriveError(name + ": " + error.what());
        }
    }
    // Pictures are switched on only if some script contains "shot ", since drawing them costs
    // time. Standard input cannot be searched in advance, so it counts as taking them.
    const bool takes_shots = from_input || std::ranges::any_of(scripts, [](const std::string& text) {
                                 return contains_text(text, "shot ");
                             });
    if (with_shots && takes_shots) options.shots = ".";
    // The store lies beside the saves, so that a home folder can be played again.
    std::optional<local::LocalServer> server;
    // `server` is declared before `drive` and so destroyed after it, which the reference kept by
    // `connected_to` relies on. An empty home is passed on as empty, because joining it would give
    // a relative "local-server" folder.
    if (options.server == "local") {
        server.emplace(options.home.empty() ? options.home : options.home / "local-server");
        options = connected_to(*server, std::move(options));
    } else if (!options.server.empty()) {
        // A server of its own keeps the real calendar, and dates missions, gifts and rewards by it.
        options.calendar = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
    Driver drive(std::move(options));
    for (std::size_t index = 0; index < scripts.size(); ++index) {
        try {
            if (from_input)
                drive.run_script(std::cin, std::cout);
            else
                drive.run_script(scripts[index]);
        } catch (const DriveError& error) {
            // The message gets the script's name in front; an error from standard input therefore
            // begins with "-: ".
            throw DriveError(names[index] + ": " + error.what());
        }
    }
    // The game ends before the server's faults are read, so that those caused by its last requests
    // count as well. Only the first is reported.
    drive.game().end();
    if (server && !server->faults().empty()) throw DriveError("the local server failed: " + server->faults().front());
}

} // namespace
} // namespace wb

int main(int argc, char** argv)
{
    using Profile = wb::LaunchOptions::Profile;
    wb::DriverOptions options;
    std::string device = "pc";
    std::vector<std::string> scripts;
    bool no_shots = false;

    CLI::App command_line("Plays Wordborough without a window, from a script. See docs/testing.md.", "drive");
    command_line.add_option("--home", options.home, "The folder for saves; a fresh one unless given")->type_name("DIR");
    command_line.add_option("--server", options.server, "The server's URL, or \"local\"")->type_name("URL|local");
    command_line.add_option("--session-server", options.session_server, "The duels' server")->type_name("HOST:PORT");
    command_line.add_option("--device", device, "The kind of device")->check(CLI::IsMember({"pc", "phone"}));
    command_line.add_option("--seed", options.seed, "Seeds the game's chance and the monkey");
    command_line.add_flag("--test-lab", options.test_lab, "Start as a device test lab does, in its loop mode");
    command_line.add_flag("--automat", options.automat, "Let the auto-play harness play the accounts of Automat.xml");
    command_line.add_flag("--real-time", options.real_time, "Keep to the wall clock throughout, linked or not");
    command_line.add_flag("--no-shots", no_shots, "Pass over the script's screenshots");
    command_line.add_option("scripts", scripts, "The scripts, played in turn, or - for standard input")->required();
    // On bad arguments or a call for help this macro prints the text and returns from `main`
    // itself, with the parser's own exit code.
    CLI11_PARSE(command_line, argc, argv);
    // The check on the option lets only "pc" and "phone" through, so whatever is not "phone" here
    // is "pc".
    options.device = device == "phone" ? Profile::phone : Profile::pc;
    // Naming a session server is enough to keep the clock to real time while linked; there is no
    // flag for it.
    options.real_time_while_linked = !options.session_server.empty();

    try {
        wb::play(scripts, std::move(options), !no_shots);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
