/*
 * Paints two pictures in memory, makes textures of them once, and then draws them as plain quads,
 * one display call each. Floor::draw begins a frame but does not present it, so a caller can time
 * or pace the rest itself. The command at the end does so in a loop until the window is asked to
 * quit. Floor keeps a reference to the display, which must outlive it.
 */
#include "bench/floor.hpp"

#include "bench/bench.hpp"
#include "platform/display.hpp"
#include "runtime/time.hpp"
#include "runtime/values.hpp"
#include "runtime/view.hpp"

#include <fmt/core.h>

#include <chrono>
#include <thread>

// The least a frame could cost: the platform's window and nothing of the game, drawing a picture the size of the
// screen and then as many sprites as a frame of the town draws.
namespace wb::bench {
namespace {

constexpr int sprite_side = 96;
// Two triangles that share the diagonal from corner 0 to corner 2, in the corner order of
// draw_quad.
constexpr std::array quad{0, 1, 2, 0, 2, 3};

/// A round badge with a soft edge, so that blending costs what it costs for the game's art.
Bitmap badge()
{
    Bitmap bitmap(sprite_side, sprite_side);
    const double middle = sprite_side / 2.0;
    for (int y = 0; y < sprite_side; ++y) {
        for (int x = 0; x < sprite_side; ++x) {
            const double reach = std::hypot(x + 0.5 - middle, y + 0.5 - middle) / middle;
            // Opaque up to seven eighths of the radius, then fading to nothing at the rim: a reach
            // of 0.9375 gives 0.5, so alpha 127. The clamp keeps the corners, where reach exceeds
            // 1, at 0.
            const auto alpha = static_cast<std::uint8_t>(std::clamp((1 - reach) * 8, 0.0, 1.0) * 255);
            // The colours are already multiplied by alpha: at alpha 127, red is 127 * 63 / 255 =
            // 31.
            bitmap.at(x, y) = {static_cast<std::uint8_t>(alpha * 63 / 255),
                               static_cast<std::uint8_t>(alpha * 167 / 255),
                               static_cast<std::uint8_t>(alpha * 245 / 255), alpha};
        }
    }
    return bitmap;
}

Bitmap meadow()
{
    Bitmap bitmap(to_int(screen_width), to_int(screen_height));
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            bitmap.at(x, y) = {155, static_cast<std::uint8_t>(215 - y % 40), 112, 255};
    return bitmap;
}

void draw_quad(Display& display, Texture* texture, double x, double y, double width, double height)
{
    const Pixel white{255, 255, 255, 255};
    const auto at = [&](double across, double down) {
        return Vertex{static_cast<float>(x + across * width), static_cast<float>(y + down * height), white,
                      static_cast<float>(across), static_cast<float>(down)};
    };
    const std::array corners{at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
    display.draw_triangles(texture, corners, quad, BlendMode::normal);
}

} // namespace

Floor::Floor(Display& display)
    : display(display), ground(display.make_texture(meadow())), sprite(display.make_texture(badge()))
{
    if (!ground || !sprite) throw std::runtime_error("the display refused the floor's pictures");
}

void Floor::draw(int sprites)
{
    const double width = display.begin_frame();
    // Positions and sizes below are in the game's screen units; this turns them into the units of
    // the frame's width.
    const double scale = width / screen_width;
    draw_quad(display, ground.get(), 0, 0, width, screen_height * scale);
    // Starts at 1 because the ground counts as the first sprite: 5 draws four badges. The
    // remainders scatter them without chance, so each frame is the same; n = 40 lands at 340, 230.
    for (int n = 1; n < sprites; ++n)
        draw_quad(display, sprite.get(), (40 + n * 37 % 1180) * scale, (30 + n * 53 % 640) * scale, sprite_side * scale,
                  sprite_side * scale);
}

namespace {

int show_floor(Arguments arguments)
{
    if (arguments.size() != 1) throw std::runtime_error("name how many sprites to draw");
    const int sprites = std::stoi(arguments.front());
    const std::unique_ptr<Display> display =
        open_display({"floor", static_cast<int>(screen_width), static_cast<int>(screen_height)});
    Floor floor(*display);
    auto due = std::chrono::steady_clock::now();
    for (bool open = true; open;) {
        // Every waiting event is read, and a quit stays noted whatever follows it.
        for (const InputEvent& event : display->poll_events()) open &= event.kind != InputEvent::Kind::quit;
        floor.draw(sprites);
        display->present();
        // Counted from the last due time, not from now, so a late frame shortens the next wait
        // instead of shifting all later ones.
        due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(Frames{1});
        std::this_thread::sleep_until(due);
    }
    return 0;
}

const Command floor("floor", "SPRITES    draws that many sprites in a window, 30 times a second, until closed",
                    show_floor);

} // namespace
} // namespace wb::bench
