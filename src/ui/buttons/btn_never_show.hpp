#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// The tick box that stops a message from coming again. Its target hears of a tap before `state` flips.
class btn_never_show : public Kind<btn_never_show, btn_parent> {
public:
    bool state = false;
    std::string label; ///< Beside the box, in `f_c` (ink); "Don't show this again" at first.
    double label_w = 261;
    bool text_onleft = false;
    bool weekly_challenge_call = false; ///< A round box.

protected:
    void on_create() override;
    void on_dispatch() override;
    void draw_content() const override;
};

} // namespace wb
