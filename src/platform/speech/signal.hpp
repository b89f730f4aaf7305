#pragma once

#include "platform/clip.hpp"

#include <span>
#include <utility>

namespace wb {

/// Samples a second of everything that is recorded and recognised.
inline constexpr int speech_rate = 16000;

Clip resampled(const Clip& clip, int rate);

/// The typical pitch in hertz of the voice in a recording; 0 when nothing in it sounds like a voice.
double voice_pitch(std::span<const std::int16_t> samples);

/// Finds where speech begins and ends in a stream from the microphone, by its loudness against the room's.
class Endpointer {
public:
    enum class State { waiting, speaking, ended };

    /// Speech has ended after that long a pause.
    explicit Endpointer(double closing_pause_seconds) : closing_pause(closing_pause_seconds) {}

    State feed(std::span<const std::int16_t> samples);
    State state() const { return progress; }
    double seconds_heard() const;

    /// The speech so far, with a little of the quiet round it.
    Clip speech() const;
    /// Where that lies among the samples heard: the first and the one after the last.
    std::pair<std::size_t, std::size_t> speech_bounds() const;
    /// Whether the quiet kept after the speech has been heard, so that `speech` stays as it is while the pause goes
    /// on, unless she speaks again or the room comes to sound quieter than it did.
    bool speech_is_whole() const;

private:
    void judge(double decibels);

    double closing_pause;
    std::vector<std::int16_t> heard;
    std::vector<double> levels; ///< Of each slice.
    State progress = State::waiting;
    int first_loud = 0;
    int last_loud = 0;
};

} // namespace wb
