/*
 * Draws the play screen from the state that the game's steps and tweens leave behind, and changes
 * none of it. draw_play sets the order from back to front: countdown, battery, prompt, robot,
 * round marks, card. Values such as power_shown, flash, altitude and card_shift are moved by
 * tweens elsewhere, so the drawing just maps them to places, sizes and alphas.
 */
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "art/word_games.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/hear_and_say/gui_mg_12.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <numbers>

namespace wb {

namespace {

constexpr Vec2 robot_at{320, 408};
constexpr Rect seconds_box = Rect::centred(robot_at.x + 20, 84, 170, 92);
constexpr Vec2 marks_at{robot_at.x, 668};
constexpr Rect battery{500, 330, 64, 200};
constexpr Vec2 prompt_at{robot_at.x, 170};
constexpr Vec2 skip_lights_at{1140, 254};
constexpr double card_size = 310;
constexpr int hurry_time = 3;

// share runs from 0 to 1 and fills the battery from the bottom. Three words of five give 0.6 and a
// green filling; two give 0.4 and a yellow one.
void draw_battery(double share)
{
    draw_rounded_rectangle(Rect::centred(battery.centre().x, battery.y - 4, 28, 20), 6, colour::paper);
    draw_rounded_rectangle(battery, 16, colour::paper);
    const Rect inside = battery.grown(-7);
    draw_rounded_rectangle(inside, 10, colour::ink);
    const double height = inside.height * share;
    if (height > 0)
        draw_rounded_rectangle({inside.x, inside.bottom() - height, inside.width, height}, 10,
                               share > 0.5 ? colour::green : colour::yellow);
    draw_sprite(spr::icon_boost, inside.centre().x, inside.centre().y, {.scale = 0.38});
}

} // namespace

void gui_mg_12::draw_play() const
{
    draw_countdown();
    draw_battery(power_shown / total_round);
    // Once the words are over, the robot's path is clear and the news takes the word's place.
    if (!timeup) draw_prompt(prompt_at, localizedString("mg12_how_to"), 540);
    draw_robot();

    std::vector<Outcome> marks;
    for (const Slot& slot : slots) marks.push_back(slot.round_status);
    // Once play has ended, -1 matches no slot, so no mark is shown as the current one.
    draw_round_marks(marks_at, marks, timeup ? -1 : word_index);
    draw_card();
}

void gui_mg_12::draw_countdown() const
{
    const bool is_urgent = cur_time <= hurry_time;
    draw_nine_slice(spr::pill, seconds_box);
    draw_text(seconds_box.centre().x + 14, seconds_box.centre().y - 5, to_text(cur_time),
              {.size = 58, .colour = is_urgent ? colour::red : colour::ink});
    const Vec2 bomb_at{seconds_box.x - 4, seconds_box.centre().y - 12};
    if (!timeup) draw_sprite(spr::mg12_bomb, bomb_at.x, bomb_at.y, {.scale = 0.8 + (is_urgent ? 0.2 * throb(0.1) : 0)});
    // explosion leaves 0 only when the clock runs out, so after a last word the bomb vanishes
    // without a blast.
    draw_sprite(spr::mg12_bomb, bomb_at.x, bomb_at.y, {.frame = bomb::exploded, .scale = 1.3, .alpha = explosion});
}

void gui_mg_12::draw_robot() const
{
    // flash falls from 1 to 0 after a wrong answer, and the shiver fades with it, from at most 6
    // pixels to none.
    const double shiver = 6 * flash * std::sin(flash * 40);
    // The parts below are drawn relative to this place. Height is subtracted because y grows
    // downwards: at altitude 1000 the robot is at 408 - 1000 = -592, above the screen.
    const Placed local({robot_at.x + shiver, robot_at.y - altitude});
    if (has_flames)
        for (const double foot : {-28, 28})
            draw_sprite(spr::mg12_flame, foot, 180, {.frame = to_int(frame_count() / 3 % 3)});
    // Three white pulses, strongest where flash is 5/6, 1/2 and 1/6, with an alpha of at most 0.7.
    const double whiteness = 0.7 * std::abs(std::sin(3 * std::numbers::pi * flash));
    for (int part = 0; part < spr::mg_robot.frames; ++part) {
        draw_sprite(spr::mg_robot, 0, 0, {.frame = part});
        if (flash > 0) draw_sprite(spr::mg_robot, 0, 0, {.frame = part, .alpha = whiteness, .silhouette = true});
    }
    draw_sprite(spr::mg_robot_glow, 0, 0, {.alpha = power_shown / total_round});
    draw_sprite(spr::mg12_sad, 120, -90, {.scale = 0.8 * sad_face});
}

void gui_mg_12::draw_card() const
{
    const Slot& slot = slots[word_index];
    // The lights and the label go with the button, whose reference is emptied when it is
    // dismissed. After one skip of this word the first light is red.
    if (skip_button) {
        for (int light = 0; light < 2; ++light) {
            const Vec2 at{skip_lights_at.x - 18 + 36 * light, skip_lights_at.y};
            draw_circle(at, 14, colour::paper);
            draw_circle(at, 10, light < slot.skips ? colour::red : colour::sand);
        }
        draw_text_outline_auto(skip_lights_at.x, card_at.y + 70, localizedString("skip"), 26, 180);
    }
    draw_nine_slice(spr::panel, word_box);

    // At -1 and at 1 the alpha is 0, so the jump from left to right and the change of word are not
    // seen. The word box is drawn before this and stays in place.
    const Placed sliding({.x = 30 * card_shift, .alpha = 1 - std::abs(card_shift)});
    // end_play sets timeup and fly_speed in the same call, so the heading does not announce the
    // wrong ending.
    const std::string heading =
        !timeup ? word() : localizedString(fly_speed > 0s ? "mg12_lift_off" : "mg12_needs_power");
    draw_label({word_box.x + 20, word_box.y + 2, word_box.width - 40, 88}, heading,
               {.font = Font::reading, .size = 66});
    const bool is_won = slot.round_status == Outcome::won;
    draw_picture_card(card_at, card_size, slot.picture, is_won ? tone::green : tone::yellow);
    if (is_won) draw_outcome(card_at + Vec2{card_size / 2 - 20, 20 - card_size / 2}, Outcome::won, {.scale = 1.5});
}

} // namespace wb
