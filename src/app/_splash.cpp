#include "app/_splash.hpp"

#include "app/_startup.hpp"
#include "art/kit.hpp"
#include "art/logo.hpp"
#include "data/localisation/localisation.hpp"
#include "data/packages/_package.hpp"
#include "runtime/draw.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/time.hpp"

namespace wb {
namespace {

constexpr Seconds splash_time = 4.5s;

constexpr Vec2 logo_centre{screen_centre.x, 280};
constexpr double tagline_y = 508;
constexpr TextStyle tagline_style{.size = 40, .max_width = 900};

} // namespace

void _splash::on_create()
{
    covers_screen = true; // The landscape, which has no alpha, fills the screen.
    tween(logo_scale).to(1).over(0.8s).ease(Ease::out_back).delay(0.2s);
    tween(tagline_alpha).to(1).over(0.5s).delay(1s);
    // The rays turn slowly enough to step with the town's idle animations, a few times a second.
    tween(ray_angle).to(-360).over(40s).play(Play::loop).ambient();
    made_at = uptime();
    after(splash_time, [this] { hand_over(); });
    // The first frame is nothing but the splash: its pictures decode side by side rather than one after another.
    foresee([this] { on_draw_interface(); });
}

void _splash::on_begin_step()
{
    // Frames held up by the unpacking, or by a busy machine, must not hold the splash longer than its time.
    if (uptime() - made_at >= splash_time && exists<_startup>()) hand_over();
}

void _splash::hand_over()
{
    if (!exists<_startup>()) {
        after(Frames{1}, [this] { hand_over(); });
        return;
    }
    destroy();
    if (!the<_startup>().is_past_splash()) perform_event<_startup>(_startup::show_main_menu);
}

void _splash::on_destroy()
{
    // Its pictures are not drawn again before a game or a window is opened, by which time they would have gone.
    for (const SpriteAsset& picture : {spr::landscape, spr::sunray, spr::logo}) release_pixels(picture);
    if (const auto packages = first<_package>()) packages->show_progress();
}

void _splash::on_draw_interface()
{
    draw_sprite(spr::landscape, 0, 0);
    draw_sprite(spr::sunray, logo_centre.x, logo_centre.y,
                {.scale = 1.9 * logo_scale, .angle = ray_angle, .alpha = 0.8});
    draw_sprite(spr::logo, logo_centre.x, logo_centre.y, {.scale = logo_scale});

    const Placed fading({.x = screen_centre.x, .y = tagline_y, .alpha = tagline_alpha});
    draw_text(0, 0, localizedString("splash_tagline"), tagline_style);
}

} // namespace wb
