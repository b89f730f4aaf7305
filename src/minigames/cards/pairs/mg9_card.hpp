#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// A card of the pair finder, with a picture or a word on its face. It turns up at a tap and tells its window, which
/// locks it, turns it back or makes it one of a pair.
class mg9_card : public Kind<mg9_card, btn_parent> {
public:
    enum class Type { picture = 0, word = 1 };

    Type card_type = Type::picture;
    Sprite image;
    int glow_index = 0;  ///< The number of its pair.
    bool clicked = true; ///< Locked: a tap is refused.
    bool fliped = false;
    bool paired = false;

    /// Flies to its row after the delay; a preview arrives face up.
    void deal(Seconds delay, double final_y, bool is_hint);

    /// Unlocks it too. A paired card stays up.
    void turn_down();

private:
    void on_create() override;
    void on_spawn() override {}
    void on_press() override {}
    void on_enter() override {}
    void on_release() override;
    void draw_content() const override;

    void turn(bool up);
    void refuse();
    void draw_front() const;

    double turned = 0; ///< 0 shows the back and 1 the face.
};

} // namespace wb
