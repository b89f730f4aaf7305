#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// The speaker on the blank card. It works once, and goes at once to make way for the picture.
class btn_mg6_play_audio : public Kind<btn_mg6_play_audio, btn_parent> {
private:
    void on_create() override;
    void on_release() override;
    void on_dispatch() override;
};

/// A light bulb that gives one letter and is then spent.
class btn_mg6_hint : public Kind<btn_mg6_hint, btn_parent> {
public:
    bool used = false;
    bool glow = true; ///< It takes taps only while it glows.

private:
    void on_create() override;
    void on_step() override;
    void on_release() override;
    void on_dispatch() override;
    void draw_content() const override;
};

} // namespace wb
