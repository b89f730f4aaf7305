#include "platform/speech/signal.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace wb {
namespace {

// Loudness is judged in slices of a hundredth of a second.
constexpr int slices_per_second = 100;
constexpr int slice = speech_rate / slices_per_second;
constexpr double quietest_room = 28;    // Decibels above one step of a sample.
constexpr double speech_over_room = 12; // Decibels.
constexpr double tail_under_peak = 32;  // What is this much softer than the loudest sound is only its echo.
constexpr int slices_to_begin = 6;
/// A sound that is over within the first quarter of a second is the game's own, still on its way out of the speakers
/// when the microphone opened: her answer to a tap begins later, and if it begins at once it goes on beyond.
constexpr int slices_the_game_still_sounds = 25;
constexpr int slices_kept_round = 20;

constexpr int lowest_pitch = 70;
constexpr int highest_pitch = 500;
constexpr int pitch_window = 480;
constexpr double voiced_below = 0.5;
constexpr double repeats_closely_below = 0.15;
constexpr std::size_t least_voiced_windows = 2;

double decibels(std::span<const std::int16_t> samples)
{
    const auto count = static_cast<double>(samples.size());
    const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / count;
    double power = 0;
    for (const double sample : samples) power += (sample - mean) * (sample - mean);
    return 10 * std::log10(1 + power / count);
}

/// The first delay at which the sound nearly repeats itself, or 0. Half a period often repeats the sound fairly well
/// too, above all in a low voice: a delay that repeats it closely wins over an earlier one that merely repeats it.
int period_at(const std::int16_t* start)
{
    double sum_of_differences = 0;
    std::vector<double> relative(speech_rate / lowest_pitch + 1, 1.0);
    for (int delay = 1; delay <= speech_rate / lowest_pitch; ++delay) {
        std::int64_t difference = 0;
        for (int i = 0; i < pitch_window; ++i) {
            const std::int64_t step = start[i] - start[i + delay];
            difference += step * step;
        }
        sum_of_differences += static_cast<double>(difference);
        if (sum_of_differences > 0)
            relative[delay] = static_cast<double>(difference) * delay / std::max(sum_of_differences, 1.0);
    }
    // The bottom of the first dip under the line, or 0.
    const auto first_dip_under = [&](double line) {
        for (int delay = speech_rate / highest_pitch; delay < std::ssize(relative); ++delay) {
            if (relative[delay] >= line) continue;
            while (delay + 1 < std::ssize(relative) && relative[delay + 1] < relative[delay]) ++delay;
            return delay;
        }
        return 0;
    };
    const int close = first_dip_under(repeats_closely_below);
    return close > 0 ? close : first_dip_under(voiced_below);
}

} // namespace

Clip resampled(const Clip& clip, int rate)
{
    if (clip.rate == rate) return clip;
    constexpr int lobes = 12;
    const double step = static_cast<double>(clip.rate) / rate;
    const double width = std::max(step, 1.0); // Going down, the filter widens to keep out what no longer fits.
    const auto sinc = [](double x) { return x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); };

    // The windowed sinc, tabulated: a sine for every pair of samples would be slow.
    constexpr int fineness = 256;
    std::vector<double> weights(lobes * fineness + 2);
    for (int i = 0; i < lobes * fineness; ++i) weights[i] = sinc(1.0 * i / fineness) * sinc(1.0 * i / fineness / lobes);

    Clip result{.rate = rate};
    const auto count = static_cast<int>(clip.samples.size());
    for (double position = 0; position < count; position += step) {
        const int last = std::min(count - 1, static_cast<int>(position + lobes * width));
        double sum = 0;
        for (int i = std::max(0, static_cast<int>(std::ceil(position - lobes * width))); i <= last; ++i)
            sum += clip.samples[i] * weights[static_cast<int>(std::abs(i - position) / width * fineness + 0.5)];
        result.samples.push_back(static_cast<std::int16_t>(std::clamp(sum / width, -32768.0, 32767.0)));
    }
    return result;
}

double voice_pitch(std::span<const std::int16_t> samples)
{
    constexpr std::size_t needed = pitch_window + speech_rate / lowest_pitch;
    const double soft = samples.empty() ? 0 : decibels(samples) - 6;
    std::vector<int> periods;
    for (std::size_t start = 0; start + needed < samples.size(); start += 2 * slice)
        if (decibels(samples.subspan(start, pitch_window)) > soft)
            if (const int period = period_at(&samples[start])) periods.push_back(period);
    if (periods.size() < least_voiced_windows) return 0;
    std::ranges::sort(periods);
    return static_cast<double>(speech_rate) / periods[periods.size() / 2];
}

Endpointer::State Endpointer::feed(std::span<const std::int16_t> samples)
{
    heard.insert(heard.end(), samples.begin(), samples.end());
    while (progress != State::ended && (levels.size() + 1) * slice <= heard.size())
        judge(decibels(std::span(heard).subspan(levels.size() * slice, slice)));
    return progress;
}

void Endpointer::judge(double level)
{
    levels.push_back(level);
    const int now = static_cast<int>(levels.size()) - 1;

    // The room is what the softest tenth sounds like, not counting the dead silence of a device that is starting.
    // Everything is judged anew each time, for a child who starts at once is only told from the room afterwards.
    std::vector<double> sorted;
    std::ranges::copy_if(levels, std::back_inserter(sorted), [](double each) { return each > 0; });
    std::ranges::sort(sorted);
    if (sorted.empty()) return;
    const bool gated = level == 0; // Unless it comes back: some devices mute whatever is not speech.
    const double room = gated ? quietest_room : std::max(quietest_room, sorted[sorted.size() / 10]);
    const double loud = std::max(room + speech_over_room, sorted.back() - tail_under_peak);

    int run = 0;
    int first = -1;
    for (int i = 0; i <= now; ++i) {
        run = levels[i] > loud ? run + 1 : 0;
        if (run >= slices_to_begin && first < 0 && i >= slices_the_game_still_sounds) first = i + 1 - run;
        if (run >= 2 && first >= 0) last_loud = i;
    }
    if (first >= 0) {
        first_loud = first;
        progress = State::speaking;
    }
    if (progress == State::speaking && now - last_loud >= closing_pause * slices_per_second) progress = State::ended;
}

double Endpointer::seconds_heard() const
{
    return static_cast<double>(heard.size()) / speech_rate;
}

Clip Endpointer::speech() const
{
    if (progress == State::waiting) return {};
    const auto [first, end] = speech_bounds();
    return {{heard.begin() + static_cast<std::ptrdiff_t>(first), heard.begin() + static_cast<std::ptrdiff_t>(end)},
            speech_rate};
}

std::pair<std::size_t, std::size_t> Endpointer::speech_bounds() const
{
    if (progress == State::waiting) return {0, 0};
    const int first = std::max(0, first_loud - slices_kept_round) * slice;
    const int end = std::min(static_cast<int>(levels.size()), last_loud + slices_kept_round) * slice;
    return {static_cast<std::size_t>(first), static_cast<std::size_t>(end)};
}

bool Endpointer::speech_is_whole() const
{
    return progress != State::waiting && static_cast<int>(levels.size()) >= last_loud + slices_kept_round;
}

} // namespace wb
