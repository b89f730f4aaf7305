#pragma once

#include "runtime/draw_text.hpp"

#include <string>

namespace wb {

/// A text broken into lines once, as a whole, so that no word jumps while it is being typed out.
class BubbleText {
public:
    /// Wraps it to the room and shrinks it until it fits. Cheap while nothing changes.
    void fit(const std::string& text, Vec2 room, Font font, double largest_size);
    Vec2 size() const { return extent; }

    /// Draws its first characters.
    void draw(Vec2 top_left, int shown, Colour colour, double alpha) const;

private:
    struct Request {
        std::string text;
        Vec2 room;
        Font font = Font::interface;
        double size = 0;

        friend bool operator==(const Request&, const Request&) = default;
    };

    Request fitted;
    std::string lines;
    TextStyle style;
    Vec2 extent;
};

/// A white bubble whose tail points at the speaker, from its top edge when flipped. It grows out of the tail.
void draw_speech_bubble(Rect area, Vec2 speaker, bool flipped, double scale, double alpha);

} // namespace wb
