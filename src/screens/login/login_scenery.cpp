/*
 * Draws two layers of the login screen: a full-screen picture that fades and destroys itself on
 * request, and a layer of small print that stays while its stamp fades. Timers and tweens change
 * the alpha values, and the draw events only read them.
 */
#include "screens/login/login_scenery.hpp"

#include "art/welcome.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/draw_text.hpp"
#include "town/town_layer.hpp"

namespace wb {
namespace {

/// A town whose pictures are slow to come shows as it stands after this.
constexpr Seconds longest_wait_for_town = 0.5s;

constexpr Vec2 stamp_centre{screen_width - 55, screen_height - 60};

constexpr TextStyle legal_style{
    .size = 20, .colour = colour::white, .valign = VAlign::bottom, .max_width = 540, .outline = 3};
constexpr TextStyle version_style{.size = 22,
                                  .colour = colour::white,
                                  .halign = HAlign::left,
                                  .valign = VAlign::bottom,
                                  .max_width = 160,
                                  .outline = 3};

} // namespace

void obj_login_background::on_create()
{
    sprite_index = load_sprite("login_back.png");
}

void obj_login_background::on_user_event(int event)
{
    if (event == fade_out) fade_out_once_town_is_whole(frames_in(longest_wait_for_town));
}

void obj_login_background::fade_out_once_town_is_whole(int frames_left)
{
    // Looks again each frame until the town is no longer coming or the count reaches 0; at 60
    // frames a second, 0.5 s gives 30 frames.
    if (is_town_coming() && frames_left > 0) {
        after(Frames{1}, [this, frames_left] { fade_out_once_town_is_whole(frames_left - 1); });
        return;
    }
    tween(image_alpha).to(0).over(0.65s);
    // Later than the 0.65 s tween, so the fade is finished before the object goes.
    destroy_after(0.7s);
}

void obj_login_background::on_draw_interface()
{
    if (sprite_index)
        draw_sprite_stretched(sprite_index, screen_area, {.alpha = image_alpha});
    else
        draw_rectangle(screen_area, colour::black, image_alpha);
}

void obj_mm_foreground::on_create()
{
    // The stamp is full for 3 s and gone at 4 s; the two texts stay.
    tween(stamp_alpha).to(0).over(1s).delay(3s);
}

void obj_mm_foreground::on_draw_interface()
{
    draw_sprite(spr::welcome_studio_stamp, stamp_centre.x, stamp_centre.y, {.scale = 0.5, .alpha = stamp_alpha});
    draw_text(screen_centre.x, screen_height - 10, localizedString("copy"), legal_style);
    draw_text(10, screen_height - 10, config_text("root.R1.version"), version_style);
}

} // namespace wb
