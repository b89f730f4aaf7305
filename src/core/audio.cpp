/*
 * Starts sound effects subject to the option and a minimum gap, and records whether a microphone
 * is present.
 */
#include "core/audio.hpp"

#include "core/globals.hpp"
#include "platform/platform.hpp"
#include "platform/speech/microphone.hpp"
#include "platform/speech/services.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"

namespace wb {
namespace {

struct RecentEffects {
    std::map<std::string_view, Seconds> started;
};

} // namespace

PlayingSound fxPlay(const Sound& sound, const EffectOptions& options)
{
    if (!global().fx) return {};
    const auto [last, is_first] = state<RecentEffects>().started.try_emplace(sound.name);
    // A skipped effect leaves the stamp alone. With a gap of 0.1 s, requests at 0, 0.06 and 0.12 s
    // play the first and the third.
    if (!is_first && uptime() - last->second < options.min_gap) return {};
    last->second = uptime();
    return play_sound(sound, {.loop = options.loop, .gain = options.gain, .pitch = options.pitch});
}

void detect_microphone()
{
    global().has_record_audio = !platform().speech->microphones->names().empty();
}

} // namespace wb
