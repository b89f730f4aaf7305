/*
 * Finds, fetches and loads the speech network on one worker thread, and tells the other threads
 * how far it is. A choice counts only if made before prepare, which starts the worker; status then
 * copies its state, and model waits for it to finish. One mutex guards the choice, the state and
 * the loaded network.
 */
#include "platform/speech/neural/ear_model.hpp"

#include "platform/log.hpp"

#include <fmt/core.h>

namespace wb {

EarModel::EarModel(ModelHub hub) : hub(std::move(hub))
{
}

// The worker uses this object's members, so it must end before they go. The flag reaches only the
// fetch; a load under way is waited for.
EarModel::~EarModel()
{
    stopping = true;
    if (worker.joinable()) worker.join();
}

void EarModel::choose(const std::string& model_or_folder)
{
    const std::scoped_lock lock(mutex);
    choice = model_or_folder;
}

void EarModel::prepare()
{
    const std::scoped_lock lock(mutex);
    // Lets the worker start only once: assigning to a thread that is still joinable would end the
    // program.
    if (now.state != State::unprepared) return;
    const std::string chosen = choice.empty() ? default_ear_model : choice;
    now = {chosen == no_ear_model ? State::unavailable : State::loading, {}, Fetched::ready, chosen};
    if (now.state == State::unavailable) return;
    worker = std::thread([this, chosen] { find_fetch_and_load(chosen); });
}

EarModel::Status EarModel::status() const
{
    const std::scoped_lock lock(mutex);
    return now;
}

std::shared_ptr<SpeechNetwork> EarModel::model(std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex);
    // Returns at once when nothing was prepared or the outcome is known. The result is null unless
    // a network was loaded, so callers must check it.
    changed.wait_for(lock, wait, [this] { return now.state != State::loading && now.state != State::fetching; });
    return loaded;
}

void EarModel::find_fetch_and_load(std::string chosen)
{
    const auto become = [this](State state, Fetched why = Fetched::ready) {
        {
            const std::scoped_lock lock(mutex);
            now.state = state;
            now.why = why;
        }
        // Notified after the lock is released, so that a woken thread can take it.
        changed.notify_all();
    };

    // A folder she named is used as it is; a name is looked for in the hub's cache, then fetched.
    std::filesystem::path folder = chosen;
    std::error_code error;
    // With the error code, a name that is no path gives false instead of an exception, which would
    // end the program on this thread.
    if (!std::filesystem::is_directory(folder, error)) {
        if (const auto cached = cached_model(hub, chosen, speech_network_files(chosen))) {
            folder = *cached;
        } else {
            become(State::fetching);
            const FetchResult fetched = fetch_model(
                hub, chosen, speech_network_files(chosen),
                [this](const FetchProgress& progress) {
                    const std::scoped_lock lock(mutex);
                    now.progress = progress;
                },
                &stopping);
            if (fetched.outcome != Fetched::ready) {
                write_log(LogLevel::warning, fmt::format("The speech model {} could not be fetched ({}): listening "
                                                         "without it",
                                                         chosen, static_cast<int>(fetched.outcome)));
                return become(State::unavailable, fetched.outcome);
            }
            folder = fetched.folder;
            become(State::loading);
        }
    }
    // Loaded without the lock, so that status still answers meanwhile.
    std::shared_ptr<SpeechNetwork> model = load_speech_network(folder);
    if (!model) {
        write_log(LogLevel::warning,
                  fmt::format("The speech model in {} could not be loaded: listening without it", folder.string()));
        return become(State::unavailable);
    }
    {
        // Stored before the state says ready, so that whoever sees ready finds the network.
        const std::scoped_lock lock(mutex);
        loaded = std::move(model);
    }
    write_log(LogLevel::info, fmt::format("The speech model {} is ready", chosen));
    become(State::ready);
}

} // namespace wb
