/*
 * Draws the shared pieces of the word games' boards in immediate mode: each call paints from its
 * arguments and keeps nothing between frames. The round marks are built from single outcomes, and
 * the tapping hand gets its bounce from the frame counter through throb.
 */
#include "minigames/speaking/board_parts.hpp"

#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "art/word_games.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/time.hpp"
#include "runtime/values.hpp"
#include "ui/drawing/text.hpp"

#include <numbers>
#include <vector>

namespace wb {

namespace {

constexpr double mark_step = 58;
constexpr double dial_radius = 47;
constexpr int dial_corners = 60;
constexpr double hurry_share = 0.17;

} // namespace

void draw_outcome(Vec2 centre, Outcome outcome, const Look& look)
{
    Look marked = look;
    marked.frame = outcome == Outcome::open ? mark::empty : outcome == Outcome::won ? mark::right : mark::wrong;
    draw_sprite(spr::mg_mark, centre.x, centre.y, marked);
}

void draw_round_marks(Vec2 centre, std::span<const Outcome> rounds, int current)
{
    // The marks are spread evenly about the centre. Six rounds give a pill 6 * 58 + 24 = 372 wide,
    // with marks from 145 left of the centre to 145 right of it.
    const int count = static_cast<int>(rounds.size());
    draw_nine_slice(spr::pill, Rect::centred(centre.x, centre.y + 5, count * mark_step + 24, 74));
    for (int round = 0; round < count; ++round) {
        const Vec2 at{centre.x + (round - (count - 1) / 2.0) * mark_step, centre.y};
        // Only a round that is still open gets the ring, drawn first so that the mark lies over
        // it. A `current` outside the span rings nothing.
        if (round == current && rounds[round] == Outcome::open) draw_circle(at, 26, colour::blue);
        draw_outcome(at, rounds[round], {.scale = 0.85});
    }
}

void draw_picture_card(Vec2 centre, double size, const Sprite& picture, int tone)
{
    draw_nine_slice(spr::card, Rect::centred(centre.x, centre.y + 5, size, size + 10), {.frame = tone});
    if (picture) draw_sprite_fitted(picture, Rect::centred(centre.x, centre.y, size * 0.84, size * 0.84));
}

void draw_clock(Vec2 centre, double share_left)
{
    draw_sprite(spr::mg_clock, centre.x, centre.y + 2);
    // A fan from the centre along the rim, starting at the top and running anticlockwise. With a
    // quarter left the last corner points to nine o'clock, so the hand, which ends there, moves
    // clockwise as the share falls.
    std::vector<Vec2> slice{centre};
    for (int corner = 0; corner <= dial_corners; ++corner) {
        const double angle = 2 * std::numbers::pi * share_left * corner / dial_corners;
        slice.push_back(centre + Vec2{-std::sin(angle), -std::cos(angle)} * dial_radius);
    }
    // On a one-minute dial the slice is still green at 49 seconds (0.183 left) and red at 50
    // (0.167).
    draw_polygon(slice, share_left > hurry_share ? colour::grass : colour::red);
    draw_line(centre, slice.back(), 6, colour::ink);
    draw_circle(centre, 8, colour::ink);
}

void draw_banner(Rect area, std::string_view text, int tone, Colour letters)
{
    draw_nine_slice(spr::ribbon, area, {.frame = tone});
    draw_text_outline_auto(area.centre().x, area.centre().y - 6, text, area.height / 2, area.width - 60, letters);
}

std::string round_title(int round)
{
    return localizedString("round") + " " + to_text(round);
}

void draw_prompt(Vec2 centre, std::string_view text, double max_width)
{
    draw_text_outline_auto(centre.x, centre.y, text, 32, max_width);
}

void draw_tapping_hand(Vec2 tip)
{
    draw_sprite(spr::icon_hand, tip.x + 8, tip.y + 42 + 14 * throb(0.4), {.scale = 0.7});
}

double throb(double seconds_each_way)
{
    // Starts at 0, reaches 1 after `seconds_each_way` and is back at 0 after twice that. The
    // argument must not be zero. Multiplying by pi first keeps the division in floating point.
    return 0.5 - 0.5 * std::cos(std::numbers::pi * frame_count() / frame_rate / seconds_each_way);
}

} // namespace wb
