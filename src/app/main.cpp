#include "app/game_loop.hpp"
#include "app/start_up.hpp"
#include "platform/display.hpp"
#include "platform/home_folder.hpp"
#include "platform/log.hpp"

#include <CLI/CLI.hpp>
#include <malloc.h>

namespace wb {
namespace {

void play(const std::filesystem::path& folder, const LaunchOptions& options)
{
    const HomeFolder home(folder.empty() ? default_home_folder() : folder);
    log_to_file(home.path() / "wordborough.log");
    run_game_loop(open_desktop(home.path(), options), options, start_room);
}

} // namespace
} // namespace wb

int main(int argc, char** argv)
{
    // Pictures decode on many threads at once, and a heap for each of them would keep what they freed: a town of a
    // thousand objects came to 25 MB more.
    mallopt(M_ARENA_MAX, 2);
    using Profile = wb::LaunchOptions::Profile;
    std::string home;
    std::string device = "pc";
    wb::LaunchOptions options;

    CLI::App command_line("Wordborough: learn English and build your town.", "wordborough");
    command_line.add_option("--home", home, "The folder for saves and settings")->type_name("DIR");
    command_line.add_option("--server", options.server, "The game's server; without one it plays offline")
        ->type_name("URL")
        ->check([](const std::string& url) { return wb::is_web_address(url) ? "" : "it must be an http(s) address"; });
    command_line.add_option("--session-server", options.session_server, "The duels' server, on this machine")
        ->type_name("HOST:PORT");
    command_line.add_option("--device", device, "Behave as on this kind of device")
        ->check(CLI::IsMember({"pc", "phone"}));
    command_line.add_flag("--test-lab", options.test_lab,
                          "Started by a device test lab: play the town's notifications in a loop, when the DEBUG "
                          "section of Options.ini allows the developer tools");
    command_line.add_flag("--automat", options.automat,
                          "Play the accounts of Automat.xml by themselves, when the DEBUG section of Options.ini "
                          "allows the developer tools");
    CLI11_PARSE(command_line, argc, argv);
    options.device = device == "phone" ? Profile::phone : Profile::pc;

    try {
        wb::play(home, options);
    } catch (const std::exception& error) {
        wb::show_fatal_error(error.what());
        return 1;
    }
}
