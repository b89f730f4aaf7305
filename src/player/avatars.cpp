/*
 * Draws an avatar at a wanted diameter, from the built-in set by number or from a player's own
 * picture.
 */
#include "player/avatars.hpp"

#include "art/avatars.hpp"
#include "player/player_cache.hpp"
#include "runtime/draw.hpp"

namespace wb {

// `draw_avatar` uses numbers below `avatar_count` as frames.
static_assert(spr::avatar.frames == avatar_count);

void draw_avatar(int index, Vec2 centre, double diameter, double alpha)
{
    const int frame = index >= 0 && index < avatar_count ? index : 0;
    draw_sprite(spr::avatar, centre.x, centre.y,
                {.frame = frame, .scale = diameter / spr::avatar.width, .alpha = alpha});
}

void draw_avatar(const player_cache_entry& player, Vec2 centre, double diameter, double alpha)
{
    // A number of -1 with no picture still goes to the built-in set, where it shows frame 0.
    if (player.iLocalIconIndex >= 0 || !player.sprIcon)
        return draw_avatar(player.iLocalIconIndex, centre, diameter, alpha);
    draw_sprite_fitted(player.sprIcon, Rect::centred(centre.x, centre.y, diameter, diameter), {.alpha = alpha});
}

} // namespace wb
