#pragma once

#include "runtime/draw.hpp"

#include <span>
#include <string>

namespace wb {

// What the boards of the word games are made of.

enum class Outcome { open = -1, lost = 0, won = 1 };

/// A tick, a cross or an empty place.
void draw_outcome(Vec2 centre, Outcome outcome, const Look& look = {});

/// A pill with one mark for each round. The round at `current` has a ring.
void draw_round_marks(Vec2 centre, std::span<const Outcome> rounds, int current);

/// A square card in one of the kit's tones. An empty picture leaves it blank.
void draw_picture_card(Vec2 centre, double size, const Sprite& picture, int tone);

/// A dial 140 wide whose coloured part and hand show the share of the time that is left.
void draw_clock(Vec2 centre, double share_left);

/// A ribbon with large letters, for a round's title or a verdict.
void draw_banner(Rect area, std::string_view text, int tone, Colour letters = colour::white);
std::string round_title(int round);

/// A line that tells the learner what to do, readable on any scene.
void draw_prompt(Vec2 centre, std::string_view text, double max_width = 760);

/// A hand that taps, with its fingertip at the point.
void draw_tapping_hand(Vec2 tip);

/// From 0 to 1 and back, over and over.
double throb(double seconds_each_way);

} // namespace wb
