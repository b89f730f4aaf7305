/*
 * Plays a learner's moves by tapping buttons and feeding speech to the microphone, with each move
 * checking first that it can be made.
 */
#include "minigames/framework/automat_moves.hpp"

#include "runtime/finger.hpp"
#include "runtime/log.hpp"
#include "runtime/object.hpp"
#include "speech/engines.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {

bool tap_in_turn(Object& owner, const std::vector<Ref<>>& targets, int spacing)
{
    for (int turn = 0; turn < std::ssize(targets); ++turn) {
        // With spacing 10, three targets are tapped at frames 1, 11 and 21. Each is checked again
        // when its turn comes, as it may be gone by then.
        owner.after(Frames{1 + spacing * turn}, [target = targets[turn]] {
            if (target) tap_with_finger(*target);
        });
    }
    return !targets.empty();
}

bool tap_if_ready(const Ref<btn_parent>& button)
{
    if (!button || !button->can_click) return false;
    return tap_with_finger(*button);
}

void say_aloud(const std::string& words)
{
    log_info("Automat saying the answer");
    SpeechServices& speech = speech_engines();
    speech.microphones->hear_next(words, *speech.synthesiser);
}

bool answer_aloud(const Ref<btn_parent>& microphone, const std::string& words)
{
    if (!microphone || !microphone->can_click || words.empty()) return false;
    // The words are handed over before the tap, so they are waiting when the microphone opens.
    say_aloud(words);
    return tap_with_finger(*microphone);
}

} // namespace wb
