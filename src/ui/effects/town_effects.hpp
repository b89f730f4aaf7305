#pragma once

#include "runtime/object.hpp"

#include <string>

namespace wb {

/// A puff of dust in the town, where something was built, moved or cleared.
class vfx_dustpoof : public Kind<vfx_dustpoof> {
private:
    void on_create() override;
    void on_animation_end() override;
};

/// A text that rises and fades over the town, where money was spent or given back.
class vfx_floating_text : public Kind<vfx_floating_text> {
public:
    std::string text;
    Colour color = colour::white;
    Colour color2 = colour::ink; ///< The outline.

private:
    void on_create() override;
    void on_step() override;
    void on_draw_town() override;

    double fade = 1;
};

void scp_text_float(double x, double y, int layer, std::string text, Colour back, Colour front);

} // namespace wb
