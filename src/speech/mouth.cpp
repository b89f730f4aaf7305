/*
 * Speech is synthesised off the game's thread, and update() collects each finished clip and sends
 * it through play(), the same way in as a ready-made clip. Both therefore share one waiting list
 * and sound in the order they arrive there.
 */
#include "speech/mouth.hpp"

namespace wb {
namespace {

constexpr std::size_t longest_queue = 3;

} // namespace

void Mouth::say(Utterance utterance)
{
    synthesis.start(speech_engines().pace,
                    [synthesiser = speech_engines().synthesiser, utterance = std::move(utterance)] {
                        return synthesiser->speak(utterance);
                    });
}

void Mouth::play(Clip clip)
{
    if (clip.samples.empty()) return;
    if (!is_speaking() && delay_list.empty()) {
        sound = play_clip(std::make_shared<const Clip>(std::move(clip)));
        return;
    }
    // With A, B and C waiting, D pushes out C and leaves A, B, D.
    if (delay_list.size() == longest_queue) delay_list.pop_back();
    delay_list.push_back(std::move(clip));
}

void Mouth::stop()
{
    synthesis.abandon();
    delay_list.clear();
    sound.stop();
}

void Mouth::update()
{
    while (std::optional<Clip> clip = synthesis.take()) play(std::move(*clip));
    if (is_speaking() || delay_list.empty()) return;
    sound = play_clip(std::make_shared<const Clip>(std::move(delay_list.front())));
    delay_list.pop_front();
}

} // namespace wb
