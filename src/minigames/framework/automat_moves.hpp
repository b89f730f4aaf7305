#pragma once

#include "runtime/ref.hpp"
#include "ui/fwd.hpp"

#include <string>
#include <type_traits>
#include <vector>

// What the auto-play harness's players of the games share: each looks at its game's window and makes the move a
// learner who knows the answers would, through the same taps and keys, and says what is to be said into the
// microphone. A game names its player in its traits (`automat_move`).
namespace wb {

/// Taps the instances one after another, that many frames apart; false when there is none to tap.
bool tap_in_turn(Object& owner, const std::vector<Ref<>>& targets, int spacing);

/// Taps the button if it takes a tap now; false when it does not.
bool tap_if_ready(const Ref<btn_parent>& button);

/// Says the words beside the microphone, through the same path as the room's sound, for the recogniser to hear.
void say_aloud(const std::string& words);

/// Opens the microphone with the button and says the words into it.
bool answer_aloud(const Ref<btn_parent>& microphone, const std::string& words);

namespace detail {
template <class Move>
struct played_window;
template <class Window, class... Rest>
struct played_window<bool (*)(Window&, Rest...)> {
    using type = Window;
};
} // namespace detail

/// A player of one game's window in the form the traits keep, `.automat_move = automat_move<scp_automat_mg1>`: the
/// player takes the window as its own type, and the listener it last talked to at length if it talks at length.
template <auto move>
bool automat_move(Object& window, Ref<>& spoken_to)
{
    using Window = typename detail::played_window<decltype(move)>::type;
    if constexpr (std::is_invocable_v<decltype(move), Window&, Ref<>&>)
        return move(static_cast<Window&>(window), spoken_to);
    else
        return move(static_cast<Window&>(window));
}

} // namespace wb
