/*
 * Flips music and effects as one setting, stores the choice at once and redraws its face from the
 * global flag on each step.
 */
#include "screens/settings/btn_sound.hpp"

#include "art/widgets.hpp"
#include "core/globals.hpp"
#include "core/options.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double least_margin = spr::sound_switch.width / 2 + 8;

} // namespace

void btn_sound::on_create()
{
    Super::on_create();
    set_face(spr::sound_switch, global().fx);
    // Keeps the centre far enough from the left and top edges for the whole face to show.
    move_to({std::max(x, least_margin), std::max(y, least_margin)});
    do_pulse = false;
}

// A login or the settings window may switch the sound too.
void btn_sound::on_step()
{
    Super::on_step();
    image_index = global().fx;
}

void btn_sound::on_dispatch()
{
    // Music copies the new effects value, so the two agree after a tap even if they differed.
    global().music = global().fx = !global().fx;
    options().SFX = options().Music = global().fx;
    if (!global().fx) stop_all_sounds();
    saveGame();
}

} // namespace wb
