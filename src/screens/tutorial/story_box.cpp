/*
 * Draws a paper panel with a paragraph inside it, offset vertically by the drop, and skips the
 * panel or the text when its alpha leaves nothing to see.
 */
#include "screens/tutorial/story_box.hpp"

#include "art/kit.hpp"
#include "runtime/draw.hpp"
#include "ui/drawing/text.hpp"

namespace wb {

void StoryBox::draw(std::string_view text, double drop, double alpha, double text_alpha) const
{
    if (alpha <= 0) return;
    const Placed moved({.y = drop, .alpha = alpha});
    draw_nine_slice(spr::panel, area);
    if (text_alpha <= 0) return;
    draw_paragraph({text_x, area.y + 10, text_w, area.height - 33}, text,
                   {.font = Font::reading, .size = 30, .alpha = text_alpha, .halign = HAlign::left, .literal = true});
}

} // namespace wb
