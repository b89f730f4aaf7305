/*
 * Draws a panel with a progress bar during a language download, and passes control on when it is
 * destroyed: on_destroy runs one callback, taken from the popup itself or from the shared
 * LanguageWait state.
 */
#include "ui/language/gui_updating_localization.hpp"

#include "art/kit.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/draw_text.hpp"

namespace wb {
namespace {

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 600, 300);
constexpr Rect bar_area = Rect::centred(0, 84, 480, 32);
constexpr double globe_y = -88;
constexpr TextStyle text_style{.size = 28, .wrap_width = 550, .max_height = 90};

} // namespace

void gui_updating_localization::on_create()
{
    text = localizedString("updating_localization");
}

void gui_updating_localization::on_destroy()
{
    // Taken out even when the popup's own callback wins, so that a leftover cannot run after a
    // later download.
    const Callback left_behind = std::exchange(state<LanguageWait>().after_popup, {});
    (callback.target.is_set() ? callback : left_behind).run();
}

void gui_updating_localization::on_draw_interface()
{
    if (!global().download_prompt) return;
    draw_rectangle(screen_area, colour::ink, 0.5);
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_sprite(spr::icon_globe, 0, globe_y, {.scale = 0.6});
    draw_text(0, 5, text, text_style);
    draw_nine_slice(spr::bar_back, bar_area);
    // The fill starts as wide as the bar is high: 32 at progress 0, 256 at 0.5 and 480 at 1.
    const double filled = std::lerp(bar_area.height, bar_area.width, progress);
    draw_nine_slice(spr::bar_fill, {bar_area.x, bar_area.y, filled, bar_area.height}, {.frame = tone::green});
}

} // namespace wb
