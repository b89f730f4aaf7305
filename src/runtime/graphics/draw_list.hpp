#pragma once

#include "platform/display.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace wb {

/// What was drawn, in order, as the display was given it: a frame's picture of the window, or what would be drawn on a
/// surface.
struct DrawList {
    struct Command {
        Texture* texture = nullptr;
        std::uint64_t version = 0; ///< Of the texture when it was drawn.
        BlendMode blend = BlendMode::normal;
        std::optional<PixelBox> clip;
        std::size_t vertices_end = 0; ///< Where its vertices and indices end in the shared lists.
        std::size_t indices_end = 0;

        friend bool operator==(const Command&, const Command&) = default;
    };

    int width = 0; ///< Of the picture, in pixels.
    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    bool operator==(const DrawList& other) const;
    void clear();
    bool uses(const Texture* texture) const;

    /// The pixels that its drawing can reach, with one to spare for smoothing; none when it draws nothing.
    std::optional<PixelBox> bounds() const;
};

} // namespace wb
