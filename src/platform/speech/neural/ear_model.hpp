#pragma once

#include "platform/speech/neural/hearing.hpp"
#include "platform/speech/neural/model_hub.hpp"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace wb {

/// The model that the neural ear listens with, by default the hub's.
inline constexpr const char* default_ear_model = "openai/whisper-tiny";

/// What choosing this instead of a model makes the ear listen with: PocketSphinx alone.
inline constexpr const char* no_ear_model = "pocketsphinx";

/// Finds the neural ear's model, in the hub's cache or a folder she named, fetches it from the hub when it is in
/// neither, and loads it, all on a thread of its own, so that nothing waits for it but a verdict asked for meanwhile.
class EarModel {
public:
    enum class State {
        unprepared, ///< Nothing has been asked of it yet.
        fetching,   ///< From the hub: the progress says how far.
        loading,
        ready,
        unavailable, ///< `why` says why; the ear listens without it.
    };

    struct Status {
        State state = State::unprepared;
        FetchProgress progress;
        Fetched why = Fetched::ready; ///< When unavailable: `ready` for a model that could not be loaded.
        std::string model;            ///< Its name, or the folder.
    };

    explicit EarModel(ModelHub hub);
    EarModel(const EarModel&) = delete;
    EarModel& operator=(const EarModel&) = delete;
    /// Stops a fetch under way.
    ~EarModel();

    /// A model's name on the hub, a folder holding one, `no_ear_model`, or "" for the default. Takes effect at the
    /// next prepare, unless the model is already in use.
    void choose(const std::string& model_or_folder);

    /// Starts finding, fetching and loading the chosen model; it does nothing once started.
    void prepare();

    Status status() const;

    /// The model, if it is ready or becomes so within the wait.
    std::shared_ptr<SpeechNetwork> model(std::chrono::milliseconds wait);

private:
    void find_fetch_and_load(std::string choice);

    ModelHub hub;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::string choice;
    Status now;
    std::shared_ptr<SpeechNetwork> loaded;
    std::atomic<bool> stopping = false;
    std::thread worker;
};

} // namespace wb
