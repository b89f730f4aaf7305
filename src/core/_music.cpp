/*
 * Keeps one looping track in `global().bgm`. Each step compares the music option and `show_login`
 * with what the last start recorded, and a difference leads to `start_track`, as the `play_track`
 * event does.
 */
#include "core/_music.hpp"

#include "art/music.hpp"
#include "core/globals.hpp"
#include "runtime/random.hpp"

namespace wb {
namespace {

constexpr std::array town_tracks{snd::music_morning, snd::music_afternoon};
constexpr double music_gain = 0.6;
constexpr Seconds fade_in = 1.5s;

} // namespace

void _music::on_create()
{
    singleton();
}

void _music::on_step()
{
    const bool switched = std::exchange(music_was_on, global().music) != global().music;
    if (switched || (global().bgm.playing() && plays_welcome != global().show_login)) start_track();
}

void _music::on_user_event(int event)
{
    if (event == play_track) start_track();
}

void _music::start_track()
{
    // Comes before the option is checked, so that switching music off silences the old track.
    std::exchange(global().bgm, {}).stop();
    music_was_on = global().music;
    if (!global().music) return;
    plays_welcome = global().show_login;
    global().bgm = play_sound(plays_welcome ? snd::music_welcome : random_item(town_tracks), {.loop = true, .gain = 0});
    global().bgm.set_gain(music_gain, fade_in);
}

} // namespace wb
