/*
 * Sets the look of the build menu's tabs, page arrows and erase button, after the base class's
 * on_create so that these values win. The erase button also reads the menu's erase_mode at every
 * step, so a change of mode needs no message to it.
 */
#include "town/tools/builder/builder_buttons.hpp"

#include "art/kit.hpp"
#include "art/town_tools.hpp"
#include "town/tools/builder/_builder.hpp"

namespace wb {

void btn_builder_section::on_create()
{
    Super::on_create();
    icon = spr::tools_section;
    text_size = 20;
    out_line_px = 2;
    do_pulse = false;
    p_xscale_dest = p_yscale_dest = 0.9;
}

void paginator_arrow::on_create()
{
    Super::on_create();
    set_face(spr::button, tone::blue, {44, 96});
    icon_scale = 0.9;
}

void builder_erase_btn::on_create()
{
    Super::on_create();
    set_face(spr::button_round, tone::white, {84, 84});
    icon = spr::tools_erase;
    visible = false;
}

void builder_erase_btn::on_step()
{
    do_sunray = the<_builder>().erase_mode;
    image_index = do_sunray ? tone::red : tone::white;
}

} // namespace wb
