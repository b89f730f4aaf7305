/*
 * Draws a tick box with its label on either side, and flips its state once the usual dispatch is
 * done.
 */
#include "ui/buttons/btn_never_show.hpp"

#include "art/ui.hpp"
#include "data/localisation/localisation.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

constexpr double label_distance = 40;
constexpr double label_height = 60;

} // namespace

void btn_never_show::on_create()
{
    Super::on_create();
    set_face(spr::ui_checkbox);
    label = text = localizedString("no_show_again");
    f_c = colour::ink;
    text_size = 28;
    do_pulse = false;
}

void btn_never_show::on_dispatch()
{
    // The base method makes the same check but ends only itself, so without this line a refused
    // tap would still flip `state`.
    if (!may_dispatch()) return;
    Super::on_dispatch();
    state = !state;
}

void btn_never_show::draw_content() const
{
    draw_sprite(weekly_challenge_call ? spr::ui_radio : spr::ui_checkbox, 0, 0, {.frame = state ? 1 : 0});
    TextStyle style = label_style();
    style.halign = text_onleft ? HAlign::right : HAlign::left;
    // With a width of 261 the label spans 40 to 301, or -301 to -40 on the left.
    const double left = text_onleft ? -label_distance - label_w : label_distance;
    draw_label({left + text_xoff, text_yoff - label_height / 2, label_w, label_height}, label, style);
}

} // namespace wb
