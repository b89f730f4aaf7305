#pragma once

#include "runtime/draw_text.hpp"
#include "runtime/ref.hpp"
#include "runtime/sound.hpp"
#include "screens/tutorial/fwd.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wb {

/// The time of a line that only a tap, a button, a command or a new dialog ends.
inline constexpr Seconds line_waits = 999999s;

/// The buttons that a guide's line may bring: "next", "play" and "ready" lead the dialog on; the topic game's own
/// move its window's steps straight on, whoever made them (`chatter_buttons.hpp`).
enum class ChatterButton { none, next, play, ready, force_next, force_play, help };

/// One line of a dialog. Name what differs, in this order.
struct DialogLine {
    std::string text;  ///< An empty one leaves the line before it on show.
    Seconds time = 5s; ///< Typing comes on top.
    int pose = 0;
    ChatterButton button = ChatterButton::none; ///< A button to make once the line has been shown.
    std::optional<Vec2> button_at;              ///< Beside the guide unless given.
    std::function<void(p_girl&)> command;       ///< Runs once the line has been shown.
};

enum class Bubble { none = 0, small = 1, large = 2, wide = 3, simplified = 4 };
enum class PlaybackType { timed = 1, manual = 2 };

/// The part of a guide's dialog record that a reset puts back.
struct DialogSettings {
    static constexpr int line_by_line = 1;

    Bubble chat = Bubble::none;
    double chat_y = 280;    ///< How far the top of a small bubble is above the guide's middle; negative is below.
    double chat_y_lg = 340; ///< The same for a large or wide one.
    Font m_draw_font = Font::interface;

    bool is_skipable = false;
    int skip_type = line_by_line; ///< With any other kind, a tap on a dialog without typewriter ends it.
    PlaybackType iPlaybackType = PlaybackType::timed;

    bool isTypewriter = true;
    double iTypewriterSpeed = 1; ///< Characters a tick.
    Seconds iTypewriterTime = 0.025s;
    std::optional<Sound> sndTypewriterVoice;
};

/// What a dialog script writes. The fields added here outlast a reset, so a script sets those it depends on.
struct DialogRecord : DialogSettings {
    std::vector<DialogLine> chat_array;
    int chat_pointer = 0;
    bool auto_dismiss = false; ///< The guide leaves when the dialog closes.

    double chat_text_scale = 1;
    bool flip_y = false; ///< The tail is on top, for a bubble below the guide's face.
    Colour f_c = colour::ink;

    bool speech = true; ///< False puts the text in a box across the bottom of the screen.
    double box_w = 830;
    double box_h = 180;
    double box_y = 0;
};

} // namespace wb
