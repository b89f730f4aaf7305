/*
 * Draws the play screen of the pair game from the window's state and changes none of it: the clock
 * and round lamps, the robot, the banner with the countdown digit, and a prompt. Movement comes
 * from the values that gui_mg_9.cpp tweens: title_in, digit_in and robo_fall. The cards draw
 * themselves.
 */
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/pairs/gui_mg_9.hpp"
#include "minigames/cards/pairs/mg9_card.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

namespace {

constexpr Vec2 clock_at{921, 186.5};
constexpr Vec2 first_lamp{921, 286.5};
constexpr double lamp_step = 76.3;
constexpr Vec2 robot_at{1125, 420};
constexpr int parts_per_round = 2;
constexpr int hurry_time = 5;

} // namespace

void gui_mg_9::draw_play() const
{
    draw_console();
    draw_robot();
    draw_countdown();
    if (cd_round == 0) draw_prompt(table_centre, localizedString(prompt_key()));
}

std::string_view gui_mg_9::prompt_key() const
{
    // The last round deals its cards face down, so there is nothing to remember and the prompt
    // changes.
    if (mg_state == State::introduction) return cur_round < total_round ? "mg9_remember" : "mg9_get_ready";
    const Outcome outcome = rounds_scoring[cur_round - 1];
    if (outcome != Outcome::open) return outcome == Outcome::won ? "correct" : "mg9_time_up";
    const auto open = open_cards();
    // Two open cards, as well as none, bring back the general prompt; a single one asks for the
    // other kind.
    if (open.size() != 1) return "mg9_find_pair";
    return open[0]->card_type == mg9_card::Type::picture ? "mg9_now_word" : "mg9_now_picture";
}

void gui_mg_9::draw_countdown() const
{
    const Placed fading({.x = table_centre.x, .y = table_centre.y, .alpha = title_in});
    draw_banner(Rect::centred(0, -220 + 100 * title_in, 400, 110), round_title(cur_round), tone::purple);
    if (cd_round == 0) return;
    const Placed digit({0, 60, 2 - digit_in, 2 - digit_in, 0, digit_in});
    draw_text(0, 0, to_text(cd_round), {.size = 190, .colour = colour::yellow, .outline = 7});
}

void gui_mg_9::draw_console() const
{
    draw_circle(clock_at, 40, iTime > hurry_time ? colour::blue : colour::red);
    draw_circle(clock_at, 33, colour::white);
    draw_text(clock_at.x, clock_at.y, to_text(iTime), {.size = 40});
    for (int round = 0; round < total_round; ++round) {
        const Vec2 at{first_lamp.x, first_lamp.y + lamp_step * round};
        const bool is_current = round == cur_round - 1;
        // True from the moment the round is decided until start_round moves cur_round on.
        const bool blinks = is_current && rounds_scoring[round] != Outcome::open;
        if (is_current) draw_circle(at, 32, blinks ? colour::yellow : colour::blue, blinks ? throb(0.33) : 1);
        draw_outcome(at, rounds_scoring[round], {.scale = 1.1});
    }
}

void gui_mg_9::draw_robot() const
{
    if (eye_glow) draw_sunray({robot_at.x, robot_at.y - 100}, 0.7);
    const int built = round_passed * parts_per_round;
    for (int part = built; part < spr::mg_robot.frames; ++part)
        draw_sprite(spr::mg_robot, robot_at.x, robot_at.y, {.frame = part, .tint = rgb(0x7C79B4), .silhouette = true});
    // After three rounds won, parts 0 to 5 are built, and 4 and 5 are the newest, drawn robo_fall
    // above their place. A lost round starts no new fall, so the parts stay where they are.
    for (int part = 0; part < built; ++part)
        draw_sprite(spr::mg_robot, robot_at.x, robot_at.y - (part >= built - parts_per_round ? robo_fall : 0),
                    {.frame = part});
    if (eye_glow) draw_sprite(spr::mg_robot_glow, robot_at.x, robot_at.y, {.alpha = throb(0.67)});
}

} // namespace wb
