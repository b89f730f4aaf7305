/*
 * Paints the race from the window's state and changes none of it. The road comes first: two
 * scrolling strips, then the two cars in order of nearness, clipped to the road's frame. The
 * dashboard follows, with the title at all times, the instruments once play has started and the
 * round marks until the game is over. Movement comes from the offsets, tweens and angles that the
 * game's steps update elsewhere.
 */
#include "art/drive.hpp"
#include "art/kit.hpp"
#include "core/clock.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/speaking/drive/gui_mg_2.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr Rect road_span{150, 150, 980, 300};
constexpr double far_y = 178;  ///< The top of the far scenery's strip.
constexpr double road_y = 262; ///< The top of the road's strip.
constexpr double top_lane = 360 - 64;
constexpr double bottom_lane = 360 - 4;
constexpr Vec2 wheel_offsets[] = {{-52, 0}, {50, 0}};

constexpr Rect title_box = Rect::centred(640, 58, 420, 76);
constexpr Vec2 speedometer_at{290, 520};
constexpr Rect word_box = Rect::centred(640, 500, 440, 112);
constexpr Vec2 clock_at{990, 500};
constexpr Vec2 marks_at{640, 132};
constexpr double flag_gap = 190;

// Takes fractions too, so a lane change slides: 0 gives 296, 0.5 gives 326 and 1 gives 356.
double lane_y(double lane)
{
    return top_lane + (bottom_lane - top_lane) * lane;
}

/// A window of `road_span`'s width into a strip that repeats after half its width.
void draw_strip(const Sprite& strip, double offset, double y)
{
    // The offset wraps at half the strip, where the picture repeats, so the jump back does not
    // show. Half the strip must be at least as wide as `road_span`, or a gap opens at the right
    // edge.
    const double half = strip.width / 2.0;
    const Clipped inside({road_span.x, y, road_span.width, static_cast<double>(strip.height)});
    draw_sprite(strip, road_span.x - std::fmod(offset, half), y);
}

} // namespace

void gui_mg_2::draw_play() const
{
    draw_road();
    draw_dashboard();
}

void gui_mg_2::draw_road() const
{
    draw_strip(spr::mg2_hills, far_offset, far_y);
    draw_strip(spr::mg2_road, road_offset, road_y);

    const Clipped on_the_road(road_span);
    const auto draw_mine = [&] {
        const double y = lane_y(car_lane);
        draw_sprite(spr::mg2_car, car_x, y);
        for (const Vec2 wheel : wheel_offsets)
            draw_sprite(spr::mg2_wheel, car_x + wheel.x, y + wheel.y, {.angle = -wheel_angle});
    };
    const auto draw_traffic = [&] {
        if (iGameStarted) draw_sprite(spr::mg2_car, traffic_x, lane_y(traffic_lane), {.frame = traffic_frame});
    };
    // The car in the bottom lane is the nearer one.
    if (traffic_lane > car_lane) {
        // While her car is between lanes its `car_lane` is a fraction, so traffic in the bottom
        // lane is drawn over it until the slide is complete.
        draw_mine();
        draw_traffic();
    } else {
        draw_traffic();
        draw_mine();
    }
}

void gui_mg_2::draw_dashboard() const
{
    draw_banner(title_box, localizedString("game_2"), tone::red);
    if (!iGameStarted) return;

    draw_sprite(spr::mg2_speedometer, speedometer_at.x, speedometer_at.y);
    // The needle value runs clockwise from the left while the sprite's angle runs the other way
    // from the right: a needle of 0 becomes 180, and 180 becomes 0.
    draw_sprite(spr::mg2_needle, speedometer_at.x, speedometer_at.y, {.angle = 180 - needle});
    draw_text(speedometer_at.x, speedometer_at.y + 40, to_text(iSpeed) + " " + localizedString("mph_post"),
              {.size = 26});

    draw_nine_slice(spr::panel, word_box);
    if (!s_down_word.empty()) draw_label(word_box.grown(-16), s_down_word, {.font = Font::reading, .size = 64});
    // `verdict` falls from 1 to 0 after an answer and serves as the mark's alpha, so the mark
    // fades and then is not drawn at all.
    if (verdict > 0)
        draw_outcome({word_box.right() - 8, word_box.y + 8}, verdict_right ? Outcome::won : Outcome::lost,
                     {.scale = 0.8, .alpha = verdict});

    // The dial starts afresh each minute: at 75 seconds it shows 0.75 left, while the text below
    // gives the full time.
    draw_clock(clock_at, 1 - (iTime % 60) / 60.0);
    draw_text_outline_auto(clock_at.x, clock_at.y + 92, scp_format_time(Seconds(iTime)), 40);

    if (game_over) return;
    // Any lane but `stay` means that the word was right, so both passing directions become a tick.
    std::vector<Outcome> marks;
    for (const int lane : rd_data)
        marks.push_back(lane < 0 ? Outcome::open : lane == stay ? Outcome::lost : Outcome::won);
    // `iRound` counts from 1 and the marks from 0. After the sixth answer the index is 6, past the
    // last mark, and no round is ringed.
    draw_round_marks(marks_at, marks, iRound - 1);
    for (const double side : {-1, 1}) draw_sprite(spr::mg2_flag, marks_at.x + side * flag_gap, marks_at.y);
}

} // namespace wb
