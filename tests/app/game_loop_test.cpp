#include "app/game_loop.hpp"
#include "drive/driver.hpp"
#include "drive/scratch_folder.hpp"
#include "platform/display.hpp"
#include "runtime/colour.hpp"
#include "runtime/draw.hpp"
#include "runtime/engine/game.hpp"
#include "runtime/input.hpp"

#include <gtest/gtest.h>

#include <thread>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace wb {
namespace {

using Clock = std::chrono::steady_clock;

/// The drive's window, into which the test puts a key press at a time of its choosing, as a learner would.
class Window : public Display {
public:
    explicit Window(Display& real) : real(real) {}

    std::optional<Clock::time_point> key_comes;
    int waits = 0;

    std::unique_ptr<Texture> make_texture(const Bitmap& bitmap) override { return real.make_texture(bitmap); }
    std::unique_ptr<Texture> make_target(int width, int height) override { return real.make_target(width, height); }
    std::unique_ptr<Texture> make_blank_texture(int width, int height) override
    {
        return real.make_blank_texture(width, height);
    }
    void fill_rows(Texture& texture, const Bitmap& bitmap, int first_row, int rows) override
    {
        real.fill_rows(texture, bitmap, first_row, rows);
    }
    int picture_width() override { return real.picture_width(); }
    int begin_frame() override { return real.begin_frame(); }
    void present() override { real.present(); }
    bool lost_picture() override { return real.lost_picture(); }
    void set_target(Texture* target) override { real.set_target(target); }
    void clear_target() override { real.clear_target(); }
    void set_clip(std::optional<PixelBox> clip) override { real.set_clip(clip); }
    void draw_triangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                        BlendMode blend) override
    {
        real.draw_triangles(texture, vertices, indices, blend);
    }
    bool begin_frame_over(std::span<const PixelBox> changed) override { return real.begin_frame_over(changed); }
    void begin_frame_with(Texture* picture) override { real.begin_frame_with(picture); }
    bool fills_window() override { return real.fills_window(); }
    Bitmap read_picture() override { return real.read_picture(); }
    void finish() override { real.finish(); }
    void set_text_input(bool on) override { real.set_text_input(on); }
    void warp_pointer(double x, double y) override { real.warp_pointer(x, y); }
    void set_fullscreen(bool on) override { real.set_fullscreen(on); }

    std::vector<InputEvent> poll_events() override
    {
        if (!key_comes || Clock::now() < *key_comes) return {};
        key_comes.reset();
        return {{.kind = InputEvent::Kind::key_press, .key = Key::space}};
    }

    bool wait_for_events(Clock::time_point until) override
    {
        ++waits;
        const bool comes = key_comes && *key_comes < until;
        std::this_thread::sleep_until(comes ? *key_comes : until);
        return comes;
    }

private:
    Display& real;
};

/// What each frame did, as the objects see it.
struct Ran {
    std::int64_t frame = 0;
    Clock::time_point at;
    bool seen = false;
    bool key = false;
};

/// Draws a square, which moves across the screen once it is told to, and ends the game after as many frames as it is
/// told.
class Square : public Kind<Square> {
public:
    std::int64_t last = 0;
    std::function<void(Square&)> each_step;
    bool moves = false;
    std::vector<Ran> frames;

private:
    bool key_pressed = false;

    void on_step() override
    {
        frames.push_back({.frame = frame_count(), .at = Clock::now(), .key = std::exchange(key_pressed, false)});
        if (each_step) each_step(*this);
        if (moves) x += 2;
        if (frame_count() >= last) Game::current().end();
    }
    void on_key_press(Key) override { key_pressed = true; }
    void on_draw_interface() override
    {
        frames.back().seen = Game::current().canvas.state().makes_pixels;
        draw_rectangle({x, 100, 40, 40}, colour::red);
    }
};

class PlayingInRealTime : public testing::Test {
protected:
    PlayingInRealTime() : window(*drive.game().platform.display) {}

    /// Plays in real time until the square ends the game, and tells what each frame did.
    std::vector<Ran> play(Seconds span, std::function<void(Square&)> each_step = {})
    {
        Square& square = *create<Square>();
        square.last = drive.game().frame + frames_in(span);
        square.each_step = std::move(each_step);
        play_in_real_time(drive.game(), window);
        return square.frames;
    }

    std::int64_t frames_since_start(Seconds span) const { return start + frames_in(span); }

#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    ScratchFolder folder;
    Driver drive{{.shots = folder.path(), .room_start = [] {}}};
    std::int64_t start = drive.game().frame;
    Window window;
};

int seen_among(std::span<const Ran> frames)
{
    return static_cast<int>(std::ranges::count(frames, true, &Ran::seen));
}

TEST_F(PlayingInRealTime, APictureAtRestWakesTheGameOnlyOnTheAmbientStepsAndItsFramesKeepToTime)
{
    const std::vector<Ran> frames = play(2s);
    ASSERT_EQ(std::ssize(frames), frames_in(2s));
    EXPECT_GE(frames.back().at - frames.front().at, std::chrono::duration_cast<Clock::duration>(Frames{58}))
        << "its frames ran faster than time";

    // Half a second to come to rest, then one frame in four.
    const std::span<const Ran> at_rest = std::span(frames).subspan(frames_in(0.6s));
    EXPECT_EQ(seen_among(std::span(frames).first(frames_in(0.5s))), frames_in(0.5s));
    EXPECT_LE(seen_among(at_rest), std::ssize(at_rest) / 4 + 1);
    EXPECT_GE(seen_among(at_rest), std::ssize(at_rest) / 4 - 1);
    EXPECT_LE(window.waits, std::ssize(at_rest) / 4 + 2);
}

TEST_F(PlayingInRealTime, APictureThatChangesOnlyOnTheAmbientStepsWakesTheGameOnceForEach)
{
    const std::vector<Ran> frames = play(2s, [](Square& square) {
        if (square.frames.size() == 1) square.tween(square.x).to(400).over(10s).ambient();
    });
    // The step, and the frame before the next one, which looks for what moves outside the steps; the frames between
    // run together with them, at one waking of the game.
    const std::span<const Ran> at_rest = std::span(frames).subspan(frames_in(0.6s));
    EXPECT_LE(seen_among(at_rest), std::ssize(at_rest) / 2 + 1);
    EXPECT_GE(seen_among(at_rest), std::ssize(at_rest) / 2 - 1);
    const auto half_a_frame = std::chrono::duration_cast<Clock::duration>(Frames{1}) / 2;
    int wakings = 0;
    for (std::size_t i = 1; i < at_rest.size(); ++i) wakings += at_rest[i].at - at_rest[i - 1].at > half_a_frame;
    EXPECT_LE(wakings, std::ssize(at_rest) / 4 + 1);
}

TEST_F(PlayingInRealTime, WhatBeginsToMoveInAFrameNobodySeesIsSeenOnTheNextAmbientStepAndInEveryFrameSoonAfter)
{
    std::int64_t began = 0;
    std::vector<std::int64_t> steps_after; // The ambient steps after it began.
    const std::vector<Ran> frames = play(1.5s, [&](Square& square) {
        if (began && since_ambient_step() == Frames{0}) steps_after.push_back(square.frames.back().frame);
        if (square.frames.back().frame < frames_since_start(1s) || began || since_ambient_step() == Frames{0}) return;
        square.moves = true;
        began = square.frames.back().frame;
    });
    ASSERT_GT(began, 0);
    ASSERT_GE(steps_after.size(), 2U);
    // The first step shows it moved; that it moves outside the steps too is seen in the frame before the next one.
    const auto from = std::ranges::find(frames, steps_after[1] - 1, &Ran::frame);
    ASSERT_NE(from, frames.end());
    EXPECT_FALSE(std::ranges::find(frames, began, &Ran::frame)->seen);
    EXPECT_TRUE(std::ranges::find(frames, steps_after[0], &Ran::frame)->seen);
    EXPECT_LT(seen_among(std::span(frames).subspan(frames_in(0.6s), frames_in(0.3s))), frames_in(0.3s) / 2)
        << "it was not at rest before";
    EXPECT_EQ(seen_among({from, frames.end()}), frames.end() - from) << "it moved unseen after frame " << began;
}

TEST_F(PlayingInRealTime, AKeyWakesAGameAtRestForTheNextFrameAndEveryFrameAfterIt)
{
    // Pressed just after an ambient step, it would otherwise be heard four frames later, in the next; the frames due
    // before it came may run first, if that step ran late.
    std::int64_t pressed = 0;
    const std::vector<Ran> frames = play(1.7s, [&](Square& square) {
        if (square.frames.back().frame < frames_since_start(1s) || pressed || since_ambient_step() != Frames{0}) return;
        window.key_comes = Clock::now() + 5ms;
        pressed = square.frames.back().frame;
    });
    const auto heard = std::ranges::find(frames, true, &Ran::key);
    ASSERT_NE(heard, frames.end());
    EXPECT_LE(heard->frame - pressed, 3) << "it waited for the next ambient step";
    ASSERT_GE(frames.end() - heard, frames_in(0.4s));
    EXPECT_EQ(seen_among({heard, heard + frames_in(0.4s)}), frames_in(0.4s)) << "it went on at rest";
}

} // namespace
} // namespace wb
