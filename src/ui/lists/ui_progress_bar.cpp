/*
 * Draws a value as a fill in a trough. scp_progress_bar_create derives the fill's height and gap
 * from the options; at each draw the value is clamped and progress_width turns it into a length.
 * With a _parent set, the bar follows it in on_end_step, using the offset noted when
 * start_following was raised.
 */
#include "ui/lists/ui_progress_bar.hpp"

#include "art/kit.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double standard_fill_share = 0.6;
constexpr double text_margin = 16;

} // namespace

void ui_progress_bar::on_create()
{
    back_sprite = spr::bar_back;
    front_sprite = spr::bar_fill;
    front_sprite_image_index = tone::green;
}

void ui_progress_bar::on_user_event(int event)
{
    // Both positions have to be final by now; raised without a parent, the event does nothing.
    if (event == start_following && _parent) parent_offset = position() - _parent->position();
}

void ui_progress_bar::on_end_step()
{
    if (!_parent) return;
    move_to(_parent->position() + parent_offset);
    visible = _parent->visible;
}

Rect ui_progress_bar::bounds() const
{
    return Rect::centred(x, y, width, height);
}

double ui_progress_bar::progress_width() const
{
    if (!(progress > progress_min) || progress_max <= progress_min) return 0;
    const double share = std::min(1.0, (progress - progress_min) / (progress_max - progress_min));
    // With the defaults, 50 gives 0.5 * 200 - 20 = 80 and 100 gives 180. 5 would give -10 and is
    // raised to 25, so a small value still shows.
    return std::min(width, std::max(progress_width_min, share * width - 2 * x_offset_progress));
}

void ui_progress_bar::on_draw_interface()
{
    progress = std::max(progress_min, std::min(progress, progress_max));
    const Colour tint = is_disabled ? colour::silver : colour::white;
    const Placed local(placement());
    draw_nine_slice(back_sprite, Rect::centred(0, 0, width, height), {.frame = back_sprite_image_index, .tint = tint});
    if (const double fill = progress_width(); fill > 0) {
        // A fill of 80 is centred at -50 and runs from -90 to -10, 10 inside the trough's left
        // end; the mirrored one runs from 10 to 90.
        const double centre = (fill - width) / 2 + x_offset_progress;
        draw_nine_slice(front_sprite, Rect::centred(right_to_left ? -centre : centre, 0, fill, progress_height),
                        {.frame = front_sprite_image_index, .tint = tint});
    }
    if (!text.empty()) draw_text_outline_auto(0, 0, text, text_size, width - text_margin, tint);
}

Ref<ui_progress_bar> scp_progress_bar_create(double x, double y, int layer, const ProgressBarOptions& options)
{
    const auto bar = create<ui_progress_bar>(x, y, layer);
    bar->progress = options.progress;
    bar->progress_max = options.max;
    bar->progress_min = options.min;
    bar->width = options.width;
    bar->height = options.height;
    bar->progress_height = options.fill_height > 0 ? options.fill_height : options.height * standard_fill_share;
    // Makes the gap at the ends equal to the one above and below: a height of 50 gives a fill of
    // 30 and a gap of 10.
    bar->x_offset_progress = std::max(0.0, (options.height - bar->progress_height) / 2);
    bar->right_to_left = options.right_to_left;
    if (options.tone >= 0) bar->front_sprite_image_index = options.tone;
    return bar;
}

} // namespace wb
