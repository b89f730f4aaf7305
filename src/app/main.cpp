/*
 * Reads the command line and then either fetches the listening model or plays the game. The parsed
 * options travel in one LaunchOptions, which play() hands to the desktop and to the game loop.
 * Fetching returns before a window or home folder is opened, and its result becomes the exit code.
 * Exceptions that leave play() are shown as a fatal error and end the program with 1.
 */
#include "app/game_loop.hpp"
#include "app/start_up.hpp"
#include "platform/display.hpp"
#include "platform/home_folder.hpp"
#include "platform/log.hpp"
#include "platform/speech/neural/ear_model.hpp"

#include <CLI/CLI.hpp>
#include <malloc.h>

#include <cstdio>

namespace wb {
namespace {

/// Fetches the listening model into the hub's cache, drawing a bar on the terminal as it comes.
int fetch_speech_model(std::string model)
{
    // An empty name stands for the default model, so this comes before the tests below.
    if (model.empty()) model = default_ear_model;
    // There is nothing to download when no model is wanted or when the name is a folder on this
    // machine, and both count as success.
    if (model == no_ear_model || std::filesystem::is_directory(model)) return 0;
    const ModelHub hub = ModelHub::from_environment();
    // Starts below the lowest share, so that a share of 0 is drawn too, and stays negative when no
    // bar was drawn.
    int shown = -1;
    const FetchResult fetched =
        fetch_model(hub, model, speech_network_files(model), [&](const FetchProgress& progress) {
            // Without a known total there is no share to work out, and the division below would be
            // by zero.
            if (progress.total == 0) return;
            // Counts in half percents, so the line is redrawn at most about 200 times however
            // often progress is reported. With 30 of 120 MB the share is 50, which fills 50 * 40 /
            // 200 = 10 of the 40 places.
            const auto share = static_cast<int>(200 * progress.received / progress.total);
            if (share == shown) return;
            shown = share;
            constexpr int width = 40;
            const int filled = share * width / 200;
            std::fprintf(stderr, "\rThe listening model %s [%s%s] %.0f / %.0f MB", model.c_str(),
                         std::string(static_cast<std::size_t>(filled), '#').c_str(),
                         std::string(static_cast<std::size_t>(width - filled), '.').c_str(), progress.received / 1e6,
                         progress.total / 1e6);
        });
    // The bar rewrites its own line with a carriage return, so a drawn bar needs a line break
    // before other messages.
    if (shown >= 0) std::fprintf(stderr, "\n");
    switch (fetched.outcome) {
    case Fetched::ready: return 0;
    // Being offline is no error here, because the game can still listen with PocketSphinx: a
    // script that calls this sees exit code 0.
    case Fetched::offline:
    case Fetched::unreachable:
        std::fprintf(stderr,
                     "The listening model %s can't be fetched offline: the game will listen with PocketSphinx\n",
                     model.c_str());
        return 0;
    case Fetched::unknown: std::fprintf(stderr, "The model hub has no model %s\n", model.c_str()); return 1;
    case Fetched::corrupt:
        std::fprintf(stderr, "What arrived of %s does not have the hash the hub names; nothing was kept\n",
                     model.c_str());
        return 1;
    case Fetched::unwritable:
        std::fprintf(stderr, "The Hugging Face cache in %s can't be written\n", hub.cache.c_str());
        return 1;
    case Fetched::stopped: return 1;
    }
    // Reached only if the outcome is none of the listed values.
    return 1;
}

void play(const std::filesystem::path& folder, const LaunchOptions& options)
{
    // An empty folder means that --home was not given. The object is a local of play(), so it
    // lasts until the game loop returns.
    const HomeFolder home(folder.empty() ? default_home_folder() : folder);
    // Set before the desktop is opened, so the log file is already chosen when the window and the
    // sound start.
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
    // CLI11 takes an empty string from a check as approval and other text as the error to print.
    command_line.add_option("--server", options.server, "The game's server; without one it plays offline")
        ->type_name("URL")
        ->check([](const std::string& url) { return wb::is_web_address(url) ? "" : "it must be an http(s) address"; });
    command_line.add_option("--session-server", options.session_server, "The duels' server, on this machine")
        ->type_name("HOST:PORT");
    command_line.add_option("--device", device, "Behave as on this kind of device")
        ->check(CLI::IsMember({"pc", "phone"}));
    command_line
        .add_option("--speech-model", options.speech_model,
                    "The listening model: its name on the model hub, a folder that holds one, or \"pocketsphinx\" "
                    "for none")
        ->type_name("NAME|DIR");
    command_line.add_flag("--test-lab", options.test_lab,
                          "Started by a device test lab: play the town's notifications in a loop, when the DEBUG "
                          "section of Options.ini allows the developer tools");
    command_line.add_flag("--automat", options.automat,
                          "Play the accounts of Automat.xml by themselves, when the DEBUG section of Options.ini "
                          "allows the developer tools");
    bool fetch_only = false;
    command_line.add_flag("--fetch-speech-model", fetch_only,
                          "Fetch the listening model into the Hugging Face cache, with a progress bar, and start "
                          "nothing");
    // The macro returns from main by itself on a bad option and after --help, so the lines below
    // see checked values only.
    CLI11_PARSE(command_line, argc, argv);
    if (fetch_only) return wb::fetch_speech_model(options.speech_model);
    // IsMember has let through "pc" and "phone" alone, so whatever is not a phone is a PC.
    options.device = device == "phone" ? Profile::phone : Profile::pc;

    try {
        wb::play(home, options);
    } catch (const std::exception& error) {
        wb::show_fatal_error(error.what());
        return 1;
    }
}
