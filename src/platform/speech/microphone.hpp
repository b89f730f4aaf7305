#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class Synthesiser;

/// An open microphone. It closes when it is destroyed.
class Recording {
public:
    virtual ~Recording() = default;

    /// What was heard since the last call, at `speech_rate`.
    virtual std::vector<std::int16_t> read() = 0;
};

class Microphones {
public:
    virtual ~Microphones() = default;

    virtual std::vector<std::string> names() const = 0;

    /// "" is the system's choice. Null when it cannot be opened.
    virtual std::unique_ptr<Recording> record(const std::string& name) = 0;

    /// Has the microphone hear these words next, spoken by the voice beside it, in place of the room while they last:
    /// how the game answers aloud when it plays by itself. A recording that is open hears them at once, else the next.
    virtual void hear_next(const std::string& words, Synthesiser& voice) = 0;
};

std::unique_ptr<Microphones> make_microphones();

} // namespace wb
