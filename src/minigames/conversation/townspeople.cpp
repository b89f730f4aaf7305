/*
 * Creates, animates and draws the townspeople, along with the header around their square and the
 * box that announces how a talk ended. A new figure is filled in, listed in its game and then sent
 * appear_or_leave, which brings it in and lets it take taps once it has arrived. A tap silences
 * everyone in the game's list, stores the chosen look and moves the game on to talking. The header
 * reads that same list and the list of outcomes to draw its boxes. The announcement box opens
 * itself, closes after a delay and then sends its parent an event.
 */
#include "minigames/conversation/townspeople.hpp"

#include "art/conversation.hpp"
#include "art/kit.hpp"
#include "art/minigames.hpp"
#include "core/audio.hpp"
#include "data/_meta.hpp"
#include "minigames/conversation/conversation_game.hpp"
#include "minigames/conversation/mg_11_chat_screen.hpp"
#include "minigames/framework/category_names.hpp"
#include "runtime/random.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/effects/overlays.hpp"

namespace wb {

namespace {

// Used both for the movement and for the ready event, so a figure takes taps just as its arrival
// ends.
constexpr Seconds arrive_time = 0.5s;
constexpr Seconds show_time = 0.7s;
constexpr Seconds shine_gap = 3.7s;
constexpr Seconds shine_fade = 0.5s;
constexpr Seconds blink_step = 0.1s;
constexpr Seconds box_slide = 0.3s;
// The box is 320 high and centred on y, so at -400 its lower edge is at -240, above the screen.
constexpr double box_hidden_y = -400;
constexpr Colour done_tint = rgb(0x808080);
constexpr Colour halo = rgb(0xFFE15A);

struct Figure {
    const SpriteAsset& sheet;
    int frame;
};

Figure figure_of(int look)
{
    // Looks beyond the first sheet count backwards in the second: 10 gives frame 0 and 9 gives
    // frame 1. The clamp keeps other numbers inside the sheet, so -1 gives 11 and then 1.
    if (look >= 0 && look < spr::mg11_people.frames) return {spr::mg11_people, look};
    return {spr::mg11_people_2, std::clamp(10 - look, 0, 1)};
}

double figure_height()
{
    // Taken from the first sheet whatever the look, so the hit area, shadow and smile are measured
    // from one height.
    return spr::mg11_people.height;
}

} // namespace

void draw_townsperson(int look, Vec2 at, double scale, const Look& look_of)
{
    const Figure figure = figure_of(look);
    // Works on a copy: frame and scale are replaced, while tint, alpha and the rest of the
    // caller's look are kept.
    Look drawn = look_of;
    drawn.frame = figure.frame;
    drawn.scale = scale;
    draw_sprite(figure.sheet, at.x, at.y, drawn);
}

Ref<mg_11_character> scp_mg_11_create_chat_character(const TownspersonSetup& setup)
{
    // Distance beyond the screen's edge, growing with the figure. At scale 0.5 a figure from the
    // left starts at x = -150. One that fades starts at its final place.
    const double off = 300 * setup.scale;
    Vec2 start = setup.at;
    if (setup.from == Entry::left) start.x = -off;
    if (setup.from == Entry::right) start.x = screen_width + off;
    const auto person = create<mg_11_character>(start, setup.layer);
    const Ref<p_conversation_game> game(setup.parent.id());
    // Without a game the hint place is -1, which appear never matches.
    person->random_position = game ? game->random_char_hint : -1;
    person->character_position = setup.place;
    person->clickable = setup.clickable;
    person->avatar = setup.look;
    person->set_scale(setup.scale);
    // The start is kept because leave slides the figure back to it.
    person->start_x = start.x;
    person->start_y = start.y;
    person->final_x = setup.at.x;
    person->final_y = setup.at.y;
    person->fade_in_out = setup.from == Entry::fade;
    person->_parent = setup.parent;
    person->convo_id = setup.question_id;
    person->ignore_chat_screen = setup.ignore_chat_screen;
    person->trimmed = setup.trim;
    person->draw_shadow = !setup.trim;
    // A trimmed figure is drawn as its upper half, so its hit area is half as high too.
    const double height = setup.trim ? figure_height() / 2 : figure_height();
    person->hit_size = {spr::mg11_people.width * 0.7, height};
    // Joining this list gives the person a box in the header and lets a tap on anyone switch this
    // one off.
    if (game) game->people_obj_array.push_back(person);
    // Has to come last: appear reads the place, the way of entering, the parent and the hint
    // position set above.
    person->user_event(mg_11_character::appear_or_leave);
    return person;
}

void scp_mg11_show_hide_all_characters(bool show)
{
    // Figures without a place keep -1, such as a partner in the chat, and are left as they are.
    for (mg_11_character* person : all<mg_11_character>())
        if (person->character_position >= 0) person->show(show);
}

void scp_mg_11_add_to_talked_array(p_conversation_game& game, int outcome)
{
    // The outcome is added while the list is shorter than the number of talks. With two talks and
    // one outcome it goes in; a second report finds two and is dropped. people_talked_to therefore
    // has to be raised before this call.
    if (std::ssize(game.people_talked_to_array) < game.people_talked_to) game.people_talked_to_array.push_back(outcome);
}

std::string scp_mg_11_get_char_name_by_id(int look)
{
    return townsperson_name(exists<_meta>() ? the<_meta>().npc_names : std::vector<std::string>{}, look);
}

void scp_mg_11_draw_big_avatar(double x, double y, int look, bool disabled, double alpha)
{
    draw_sprite(spr::mg11_frame, x, y,
                {.frame = disabled ? friend_frame::missed : friend_frame::made, .scale = 0.6, .alpha = alpha});
    draw_sprite(
        spr::mg11_portrait, x, y - 10,
        {.frame = look, .tint = disabled ? colour::black : colour::white, .alpha = alpha, .silhouette = disabled});
}

Ref<p_conversation_game> mg_11_character::game() const
{
    // The parent is stored untyped, so it is looked up as a game at each use. Callers have to test
    // the result.
    return Ref<p_conversation_game>(_parent.id());
}

bool mg_11_character::has_played() const
{
    // A figure without a game counts as already played, which keeps the tap hint away from it.
    const auto owner = game();
    return !owner || owner->has_played;
}

void mg_11_character::on_user_event(int event)
{
    switch (event) {
    // One event serves both ways: spawned tells whether the figure comes in or goes.
    case appear_or_leave: return spawned ? leave() : appear();
    case blink_toggle: blink = !blink; return;
    case blink_end: blinking = blink = false; return;
    case ready: return become_ready();
    case shine_pulse: return pulse();
    }
}

void mg_11_character::appear()
{
    // Scheduled before the early return below, so a figure that arrives hidden becomes ready as
    // well.
    event_after(arrive_time, ready);
    spawned = true;
    // While a chat is open, a newcomer for the square stays invisible until show brings it in. A
    // figure with ignore_chat_screen set, which can be the chat's own partner, appears regardless.
    if (exists<mg_11_chat_screen>() && !ignore_chat_screen) {
        image_alpha = 0;
        return;
    }
    if (fade_in_out)
        tween(image_alpha).from(0).to(1).over(arrive_time).ease(Ease::in_out_back);
    else {
        tween(x).to(final_x).over(arrive_time).ease(Ease::in_out_back);
        tween(y).to(final_y).over(arrive_time).ease(Ease::in_out_back);
    }
    clickable = false;
    const auto owner = game();
    // The halo invites a first choice, so it starts only in pick mode and before anyone was
    // tapped.
    if (owner && owner->game_type == ReplyMode::pick && !owner->any_character_clicked) {
        shine = true;
        next_pulse = event_after(shine_gap, shine_pulse);
    }
    // The hint goes to one person, in a game not played before. The test for 0 or more is needed
    // because both positions default to -1 and would otherwise match.
    if (!has_played() && character_position == random_position && character_position >= 0) {
        tap_hint = create<obj_hand_animation>(x + 60, y - 20, depth - 200);
        // Hidden until become_ready, so the hand does not point at a figure still on its way.
        tap_hint->image_alpha = 0;
    }
}

void mg_11_character::become_ready()
{
    // A repeated ready event must not turn clickable on again after a tap has switched it off.
    if (std::exchange(is_ready, true)) return;
    if (tap_hint && !exists<mg_11_chat_screen>()) tap_hint->image_alpha = 1;
    clickable = true;
}

void mg_11_character::leave()
{
    stop_shining();
    destroy_instance(tap_hint);
    if (fade_in_out)
        tween(image_alpha).to(0).over(arrive_time).ease(Ease::in_out_back);
    else {
        tween(x).to(start_x).over(arrive_time).ease(Ease::in_out_back);
        tween(y).to(start_y).over(arrive_time).ease(Ease::in_out_back);
    }
    spawned = false;
    clickable = false;
    // Slightly longer than the 0.5 second exit, so the movement can finish first.
    destroy_after(0.6s);
}

void mg_11_character::show(bool visible)
{
    // Changes what is seen but not clickable; on_release turns away taps while the figure is less
    // than half visible.
    tween(image_alpha).to(visible ? 1 : 0).over(show_time);
    if (!visible) return stop_shining();
    shine = true;
    // Cancels a pulse already waiting, so that two chains do not run side by side.
    next_pulse.cancel();
    // Place 0 glows at once and place 3 after 1.8 seconds, so the halo runs along the row. The max
    // keeps a place of -1 from giving a negative delay.
    next_pulse = event_after(0.6s * std::max(character_position, 0), shine_pulse);
}

void mg_11_character::pulse()
{
    if (!shine) return;
    tween(image_alpha_3).from(0).to(1).over(shine_fade).ease(Ease::in_out_expo);
    // The halo rises for 0.5 seconds, holds until 1.0 and is gone at 1.5. The next pulse follows
    // 3.7 seconds later, which makes a cycle of 5.2. shine is tested again because it may have
    // been switched off meanwhile.
    tween(image_alpha_3).from(1).to(0).delay(shine_fade * 2).over(shine_fade).ease(Ease::in_out_expo).then([this] {
        if (shine) next_pulse = event_after(shine_gap, shine_pulse);
    });
}

void mg_11_character::stop_shining()
{
    shine = false;
    next_pulse.cancel();
    stop_tweens(image_alpha_3);
    // Stopping the tween halfway would leave the halo at its current strength, so it is set to
    // zero.
    image_alpha_3 = 0;
}

void mg_11_character::on_release()
{
    if (dialog_is_open() || exists<mg_11_chat_screen>()) return;
    // Refuses people whose talk has ended either way, and figures hidden by show, which still
    // exist at alpha 0.
    if (!clickable || already_clicked || failed || image_alpha < 0.5) return;
    destroy_instance(tap_hint);
    // Toggles at 0, 0.1, 0.2 and 0.3 seconds give two white flashes, and blink_end resets both
    // flags at 0.4. A second run started in between would mix its toggles with these, hence the
    // blinking flag.
    if (!blinking) {
        blinking = true;
        user_event(blink_toggle);
        for (int step = 1; step <= 3; ++step) event_after(blink_step * step, blink_toggle);
        event_after(blink_step * 4, blink_end);
    }
    fxPlay(snd::mg11_tap, {.pitch = random_real(0.9, 1.2)});
    const auto owner = game();
    if (!owner) return;
    // Switches off everyone, this person included, so that a second tap cannot start another talk.
    for (const auto& person : owner->people_obj_array)
        if (person) {
            person->clickable = false;
            destroy_instance(person->tap_hint);
            person->stop_shining();
        }
    // The look and the state have to be in place before state_step is sent to the game.
    owner->char_id_for_convo = avatar;
    owner->mg_state = p_conversation_game::State::talking;
    if (owner->game_type == ReplyMode::pick) owner->any_character_clicked = true;
    owner->user_event(p_conversation_game::state_step);
}

void mg_11_character::on_destroy()
{
    // The hand is an instance of its own and would stay behind if the figure were destroyed
    // without leave.
    destroy_instance(tap_hint);
}

void mg_11_character::on_draw_interface()
{
    if (image_alpha <= 0) return;
    const double scale = image_xscale;
    const double half = figure_height() / 2 * scale;
    if (draw_shadow) draw_sprite(spr::mg11_shadow, x, y + half - 10, {.scale = scale, .alpha = image_alpha});
    const bool done = already_clicked || failed;
    // The white flash wins over the grey of a finished talk; otherwise a blink would not show on
    // it.
    const Colour tint = blink ? colour::white : done ? done_tint : colour::white;
    const Figure figure = figure_of(avatar);
    if (trimmed) {
        // Cuts the upper half from the sheet. This drawing is placed by its upper left corner, so
        // the corner is worked out from the centre. The return skips the halo, tint and smile.
        const Rect upper{0, 0, double(figure.sheet.width), figure.sheet.height / 2.0};
        const double left = x - figure.sheet.width / 2.0 * scale;
        draw_sprite_part(figure.sheet, upper, left, y - half,
                         {.frame = figure.frame, .scale = scale, .alpha = image_alpha});
        return;
    }
    // A silhouette 8 percent wider and 3 percent taller, drawn before the figure so that just a
    // rim shows around it. Its alpha is multiplied by the figure's, so both fade together.
    if (image_alpha_3 > 0)
        draw_sprite(figure.sheet, x, y,
                    {.frame = figure.frame,
                     .scale = scale,
                     .xscale = 1.08,
                     .yscale = 1.03,
                     .tint = halo,
                     .alpha = image_alpha_3 * image_alpha,
                     .silhouette = true});
    draw_sprite(figure.sheet, x, y,
                {.frame = figure.frame, .scale = scale, .tint = tint, .alpha = image_alpha, .silhouette = blink});
    if (already_clicked && !failed) draw_sprite(spr::mg11_smile, x, y - half - 30 * scale * 2, {.alpha = image_alpha});
}

Rect mg_11_header::frame() const
{
    // The play area at 0.78 of 1280 by 720 plus a rim of 8 on every side: 1014.4 by 577.6, centred
    // 20 below y.
    return Rect::centred(x, y + 20, 1280 * 0.78 + 16, 720 * 0.78 + 16);
}

void mg_11_header::on_draw_interface()
{
    if (!_parent || !visible) return;
    const Rect frame = this->frame();
    draw_rounded_rectangle(frame.grown(6), 30, colour::ink, 0.25);
    draw_nine_slice(spr::mg11_frame_border, frame);
    const auto& persons = _parent->people_obj_array;
    const auto& outcomes = _parent->people_talked_to_array;
    // One box for each person, 50 apart. Outcomes fill them from the left in the order the talks
    // ended, so box 2 shows the third result and not that of the third person.
    for (std::size_t i = 0; i < persons.size(); ++i) {
        const Vec2 box{x - 460 + 50.0 * i, y - 290};
        draw_sprite(spr::mg_mark, box.x, box.y, {.frame = mark::empty, .scale = 0.75});
        if (i < outcomes.size())
            draw_sprite(spr::mg_mark, box.x, box.y, {.frame = outcomes[i] ? mark::right : mark::wrong, .scale = 0.75});
    }
    // The chat's own buttons take the bottom of the square.
    if (_parent->chat_screen) return;
    // Below the frame's rim, in every mode: on the rim the outline of the letters ran into it.
    draw_text_outline_auto(x, frame.bottom() + 20, category_in_language(s_category_name_for_draw), 28, 400);
}

Ref<mg_11_made_new_friend> scp_mg_11_create_acquired_new_friend(Vec2 at, int layer, const std::string& name, int look,
                                                                Seconds close_after, bool success, Ref<> parent,
                                                                int parent_event)
{
    const auto box = create<mg_11_made_new_friend>(at, layer);
    box->name = name;
    box->char_id = look;
    box->success = success;
    box->_parent = parent;
    box->_parent_event = parent_event;
    // A new box counts as closed, so this first call opens it and the delayed one below closes it.
    box->open_or_close();
    box->after(close_after, [box = box.get()] { box->open_or_close(); });
    fxPlay(success ? snd::mg11_friend : snd::wrong);
    return box;
}

void mg_11_made_new_friend::on_create()
{
    // Remembers the place given at creation, because opening moves y to the hidden position first.
    resting_y = y;
    image_alpha = 0;
}

void mg_11_made_new_friend::on_user_event(int event)
{
    if (event == 0) open_or_close();
}

void mg_11_made_new_friend::open_or_close()
{
    if (closed) {
        closed = false;
        tween(y).from(box_hidden_y).to(resting_y).over(box_slide).ease(Ease::in_out_quad);
        tween(image_alpha).from(0).to(1).over(box_slide).ease(Ease::in_out_quad);
        return;
    }
    // The parent hears of the closing as the slide out begins, not when the box is gone. An event
    // of -1 means that nobody is told.
    if (_parent && _parent_event >= 0) perform_event(_parent, _parent_event);
    tween(y).to(box_hidden_y).over(box_slide).ease(Ease::in_out_quad);
    tween(image_alpha).to(0).over(box_slide).ease(Ease::in_out_quad);
    destroy_after(1s);
}

void mg_11_made_new_friend::on_draw_interface()
{
    if (image_alpha <= 0) return;
    draw_nine_slice(spr::panel, Rect::centred(x, y, 500, 320), {.alpha = image_alpha});
    draw_sprite(spr::mg11_outcome, x, y - 105,
                {.frame = success ? outcome::befriended : outcome::not_befriended, .scale = 0.7, .alpha = image_alpha});
    // disabled is the reverse of success, so someone not befriended appears as a black silhouette.
    scp_mg_11_draw_big_avatar(x, y + 30, char_id, !success, image_alpha);
}

} // namespace wb
