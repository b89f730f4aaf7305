/*
 * Moves and draws the letter tiles of one word. The letters in row.a_word and the entries of
 * `tiles` run in parallel, and drags, typing and hints change the order through swap_with_next,
 * which keeps the two in step. A swap changes the order at once, while the offsets let the tiles
 * slide after it in on_step. When a tile is let go or typed, when_released tells the owner, who
 * judges the word and calls celebrate or reveal; both lock the rack first.
 */
#include "minigames/speaking/scramble/mg1_tiles.hpp"

#include "art/kit.hpp"
#include "art/word_games.hpp"
#include "core/audio.hpp"
#include "minigames/speaking/board_parts.hpp"
#include "runtime/draw_text.hpp"
#include "runtime/input.hpp"
#include "runtime/values.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <algorithm>
#include <numbers>

namespace wb {

namespace {

constexpr Seconds grow_time = 0.35s;
constexpr Seconds reveal_delay = 0.5s;
constexpr Seconds reveal_time = 3s;
constexpr Seconds revealed_until = 5s;
constexpr Seconds cheer_time = 0.7s;
constexpr double slide_left_per_frame = 0.6;
constexpr double pulse_growth = 0.12;

constexpr Colour letter_colours[] = {colour::ink, rgb(0xC96A00), rgb(0xD02A22), rgb(0x14692D)}; // By tile_face.

} // namespace

void mg1_tiles::deal(std::string_view word)
{
    row = scrambled(word);
    tiles.resize(row.size());
    hit_size = {pitch * row.size(), pitch};
    tween_scale().from(0).to(1).over(grow_time).ease(Ease::out_back);
}

Vec2 mg1_tiles::place_of(int index) const
{
    // Centres the row on x: with 5 letters and a pitch of 90, index 0 lies at x - 180 and index 4
    // at x + 180.
    return {x + (index - (row.size() - 1) / 2.0) * pitch, y};
}

void mg1_tiles::on_global_press()
{
    if (!can_drag || dialog_is_open() || !is_under_pointer()) return;
    anchor = pointer().position.x;
    const double from_left = anchor - (x - hit_size.x / 2);
    // At 100 from the left edge, 100 / 90 rounds up to 2, which gives index 1. The clamp catches
    // the edge itself, where 0 would give -1.
    held = std::clamp(static_cast<int>(std::ceil(from_left / pitch)) - 1, 0, row.size() - 1);
    // A drag may disturb the places that typing has filled, so typing starts again from the left.
    forget_typing();
}

void mg1_tiles::on_key_press(Key key)
{
    if (!can_drag || is_over || held >= 0 || dialog_is_open()) return;
    const int code = static_cast<int>(key);
    if (key == Key::backspace && typed > 0) {
        // Takes back the mark but not the move: the tile stays where it lies, and the next letter
        // is sought from this place again.
        tiles[--typed].face = tile_face::plain;
    } else if (code >= 'A' && code <= 'Z') {
        type_letter(std::string(1, static_cast<char>(code)));
    }
}

/// The nearest tile at or after the next place that shows the letter comes to that place, as a drag would take it.
void mg1_tiles::type_letter(const std::string& letter)
{
    if (typed >= row.size()) return;
    const auto shows = [&](const std::string& face) { return to_upper(face) == letter; };
    const auto found = std::find_if(row.a_word.begin() + typed, row.a_word.end(), shows);
    if (found == row.a_word.end()) {
        fxPlay(snd::wrong, {.gain = 0.3});
        return;
    }
    // Walks the tile down by neighbouring swaps, so the ones it passes keep their order. From
    // index 3 to place 1 it swaps 2 with 3, then 1 with 2.
    for (int index = static_cast<int>(found - row.a_word.begin()); index > typed; --index) swap_with_next(index - 1);
    tiles[typed++].face = tile_face::placed;
    when_released.run();
}

void mg1_tiles::forget_typing()
{
    for (; typed > 0; --typed) tiles[typed - 1].face = tile_face::plain;
}

void mg1_tiles::on_step()
{
    ++age;
    // Keeps 0.6 of the distance each frame: 90 becomes 54, then 32.4.
    for (Tile& tile : tiles) tile.offset *= slide_left_per_frame;
    // A dialog makes the learner let go of the tile without when_released, so nothing is judged
    // behind it.
    if (dialog_is_open()) held = -1;
    if (held >= 0) follow_finger();
}

void mg1_tiles::on_global_release()
{
    if (held < 0) return;
    follow_finger();
    held = -1;
    // Runs for a mere tap too, which is how a word that a hint has completed gets handed in.
    when_released.run();
}

void mg1_tiles::follow_finger()
{
    const double pull = pointer().position.x - anchor;
    // The tile only leans after the finger, so that it never seems to have changed places before it has.
    if (std::abs(pull) <= drag_min_dist) {
        tiles[held].offset = pull / 2;
        return;
    }
    // The anchor moves even when no swap follows, so the next swap needs a fresh pull of more than
    // 80.
    anchor += pull;
    const int left = pull > 0 ? held : held - 1;
    if (left < 0 || left + 1 >= row.size()) return;
    // While the first-letter hint is on, the first two places do not change with each other if
    // either shows that letter.
    if (color_first && left == 0 && (row.a_word[0] == row.word[0] || row.a_word[1] == row.word[0])) return;
    swap_with_next(left);
}

void mg1_tiles::swap_with_next(int index)
{
    std::swap(row.a_word[index], row.a_word[index + 1]);
    std::swap(tiles[index], tiles[index + 1]);
    // Each tile has a new place 90 away, so the opposite offset draws it where it was. Adding
    // keeps what is left of an earlier slide.
    tiles[index].offset += pitch;
    tiles[index + 1].offset -= pitch;
    // Keeps hold of the same tile, also when a hint moves it: for index 2, a held 2 becomes 3 and
    // a held 3 becomes 2.
    if (held == index || held == index + 1) held = 2 * index + 1 - held;
    fxPlay(snd::mg1_swap);
}

void mg1_tiles::place_letters(int letters, Seconds step, std::function<void()> then)
{
    place_from(0, std::min(letters, row.size()), step, std::move(then));
}

void mg1_tiles::place_from(int place, int letters, Seconds step, std::function<void()> then)
{
    pointed_at = -1;
    if (place == letters) return then ? then() : void();
    // Sought anew at each step, since the learner may have moved tiles since the last one. The
    // place advances only after its letter was found at home, and each step makes one swap at
    // most.
    const int found = row.find_letter_for(place);
    tiles[found].face = tile_face::placed;
    if (found > place) {
        swap_with_next(found - 1);
        pointed_at = found - 1;
    }
    after(step, [=, this] { place_from(found == place ? place + 1 : place, letters, step, then); });
}

void mg1_tiles::stop_play()
{
    cancel_calls();
    is_over = true;
    can_drag = false;
    held = pointed_at = -1;
}

void mg1_tiles::celebrate()
{
    stop_play();
    for (Tile& tile : tiles) tile.face = tile_face::placed;
    tween(y).to(y - 22).over(cheer_time / 4).ease(Ease::out_quad).play(Play::there_and_back);
    // Gone after 0.7 + 0.35 = 1.05 s, within the 1.25 s the window waits after a spelled word.
    tween_scale().to(0).delay(cheer_time).over(grow_time).ease(Ease::in_back);
}

void mg1_tiles::reveal()
{
    stop_play();
    // Scheduled after stop_play, which cancels pending calls. Six letters are put right at 0.5,
    // 1.0 and so on to 3.0 s, well before the rack shrinks at 5 s.
    for (int index = 0; index < row.size(); ++index)
        after(reveal_delay + reveal_time * index / row.size(), [this, index] { put_right(index); });
    tween_scale().to(0).delay(revealed_until).over(grow_time).ease(Ease::in_back);
}

void mg1_tiles::put_right(int index)
{
    // Writes the right letter onto the tile instead of moving one here. A letter that was already
    // right gets neither colour nor sound.
    if (std::exchange(row.a_word[index], row.word[index]) == row.word[index]) return;
    tiles[index].face = tile_face::corrected;
    fxPlay(snd::mg1_swap);
}

void mg1_tiles::on_draw_interface()
{
    {
        const Placed local(placement());
        draw_nine_slice(spr::mg1_rack, Rect::centred(0, 5, hit_size.x + 34, 140));
        for (int index = 0; index < row.size(); ++index)
            if (index != held) draw_tile(index);
        // Drawn last, so that the held tile lies over its neighbours.
        if (held >= 0) draw_tile(held);
    }
    // The hands are placed outside the block above, because place_of already includes the rack's
    // own position.
    if (pointed_at > 0) draw_tapping_hand(place_of(pointed_at) + Vec2{tiles[pointed_at].offset, 34});
    if (can_drag && held < 0 && row.is_spelled()) draw_tapping_hand(place_of(row.size() - 1) + Vec2{44, -22});
}

void mg1_tiles::draw_tile(int index) const
{
    const bool is_held = index == held;
    // The tiles take turns of one second each, swelling to 1.12 and back, so with six letters a
    // tile pulses every six seconds.
    const bool pulses = !is_over && age / frame_rate % row.size() == index;
    const double swell = pulses ? std::sin(std::numbers::pi * (age % frame_rate) / frame_rate) * pulse_growth : 0;
    const double scale = is_held ? 1.15 : 1 + swell;
    const int face = is_held ? tile_face::held : tiles[index].face;
    const Placed local({place_of(index).x - x + tiles[index].offset, is_held ? -14.0 : 0.0, scale, scale});
    draw_sprite(spr::mg1_tile, 0, 0, {.frame = face});
    draw_text(0, -12, row.a_word[index],
              {.font = Font::reading, .size = 66, .colour = letter_colours[face], .literal = true});
}

} // namespace wb
