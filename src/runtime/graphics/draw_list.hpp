#pragma once

#include "platform/display.hpp"

#include <cstdint>
#include <optional>
#include <span>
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

    /// Equal lists put the same pixels on the screen. A corner that stays within its whole pixel counts as unmoved.
    bool operator==(const DrawList& other) const;
    void clear();
    bool uses(const Texture* texture) const;

    /// The pixels that its drawing can reach, with one to spare for smoothing; none when it draws nothing.
    std::optional<PixelBox> bounds() const;

    /// The same for one of its commands, within that command's clip.
    std::optional<PixelBox> bounds_of(std::size_t command) const;

    /// Whether the command draws exactly what the other list's does, to the last fraction of a pixel.
    bool draws_the_same(std::size_t command, const DrawList& other, std::size_t others) const;
    /// The same but for their clips: within both clips the two put the same pixels.
    bool draws_the_same_but_clip(std::size_t command, const DrawList& other, std::size_t others) const;
    /// The same but for their clips and their texture's version: it is drawn at the same place, perhaps changed.
    bool draws_alike(std::size_t command, const DrawList& other, std::size_t others) const;

    /// Where pixels of its texture, in the texture's own pixels, land in the picture, for a command that draws the
    /// texture as one upright rectangle: with a rim for the card's filter, within the command's clip, and empty when
    /// they land nowhere. None for another command.
    std::optional<PixelBox> where_texture_lands(std::size_t command, PixelBox texels, PixelBox texture) const;

    /// The pixels that the command fills wholly with opaque ones, hiding what was drawn there before: when it draws an
    /// opaque texture or a colour, at full strength and with the normal blend, as an upright rectangle. Within its
    /// clip; none for another command.
    std::optional<PixelBox> hides(std::size_t command) const;

    /// A box of the picture, and the first command whose drawing shows there: zero, or one that hides all the box.
    struct Part {
        PixelBox box;
        std::size_t from = 0;

        friend bool operator==(const Part&, const Part&) = default;
    };
    /// The box in parts that don't overlap, each drawn from the last command that hides all of it, so that what lies
    /// under a page sliding over the town is not drawn. The box is cut round a command that hides a good part of it
    /// that many times at most, for each part costs a pass over the commands that reach into it.
    std::vector<Part> parts_shown(PixelBox box, int cuts) const;

    /// The first command whose drawing shows in the picture, of that size: none before the last that fills all of it
    /// with opaque pixels does. Zero when none fills it.
    std::size_t first_shown(PixelBox picture) const;
    /// Forgets the commands before that one.
    void drop_before(std::size_t command);

private:
    std::span<const Vertex> vertices_of(std::size_t command) const;
    std::span<const int> indices_of(std::size_t command) const;
};

/// The smallest box that holds both.
PixelBox united(PixelBox a, PixelBox b);

/// The part of the box within the other, perhaps empty.
PixelBox within(PixelBox box, PixelBox other);

/// The rest of the box, without the hole: at most four boxes that don't overlap.
std::vector<PixelBox> outside(PixelBox box, PixelBox hole);

bool overlap(PixelBox a, PixelBox b);

/// Joins the boxes that overlap, so that no pixel is drawn twice.
std::vector<PixelBox> merged(std::vector<PixelBox> boxes);

/// Where the pixels of the two pictures may differ, in boxes that don't overlap: after only the commands that
/// changed, or that came or went, and of a command clipped anew only what one clip shows of it and the other hides.
/// Given the picture's box, only what lies on it.
std::vector<PixelBox> changes_between(const DrawList& before, const DrawList& after,
                                      std::optional<PixelBox> picture = {});

} // namespace wb
