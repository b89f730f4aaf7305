#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

class obj_hand_animation;
class pl_holder_clickable_txt;

/// A reply to pick ("A." to "D."), a word tile to tap or drag into a slot, or a reply shown in the review. On release
/// it tells its owner which it is, through the owner's `user_choice` and `user_choice_text`.
class clickable_text : public Kind<clickable_text, btn_parent> {
public:
    enum Event { flash = 11, toggle_highlight = 9, steady_highlight = 10 };

    int choice_index = -1;
    bool clickable = true;
    Ref<> owner;
    int owner_event = -1;
    double max_width = -1;
    double max_height = -1;
    bool draw_background = false;
    bool disable_after_click = false;
    bool disabled = false;
    Colour blink_color = colour::red;
    bool blinking = false;
    bool first_time_hint = false;
    bool draw_hand = false;
    bool for_word_tile = false;
    std::string text_with_abcd;
    bool misplaced = false;
    Ref<> pronounce_text_button;
    Ref<obj_hand_animation> tap_hint;

    // Tiles.
    double starting_x = 0;
    double starting_y = 0;
    double target_x = 0;
    double target_y = 0;
    bool is_in_place_holder = false;
    bool dragging = false;
    bool can_be_dragged = false;
    bool _pressed = false;

    void remember_home();
    void go_home();
    /// Lies in the slot.
    void place_in(pl_holder_clickable_txt& slot);
    void highlight(Colour colour, bool steady);
    /// A tile of a reply that was right: it stays where it is.
    void freeze();
    /// A chip made while a dialog was open is locked until the dialog goes.
    void on_confirm_dialog(bool open) override;

private:
    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_user_event(int event) override;
    void on_press() override;
    void on_release() override;
    void on_global_release() override;
    void on_enter() override;
    void on_leave() override;
    void on_dispatch() override;
    void draw_content() const override;

    void release_tile();
    void report();

    bool frozen = false;
    bool highlight_on = false;
};

struct ChipSetup {
    Vec2 at;
    int layer = 0;
    std::string text;
    Ref<> owner;
    int owner_event = -1;
    bool pressable = true;
    int index = -1;
    int round_index = 0;
    int correct_choice = -1;
    bool tile = false;
    bool hint_allowed = false; ///< The game has not been played to the end of a turn yet.
    double width = -1;
    double height = -1;
    bool disable_after_click = false;
    bool background = false;
    bool pronounce = false;
};

/// Makes a chip; one with an owner that lists chips joins its `elements_array`.
Ref<clickable_text> scp_mg_11_create_baloon_choice(const ChipSetup& setup);

/// A place for a word tile: an answer slot, or a mark under the pool that catches nothing.
class pl_holder_clickable_txt : public Kind<pl_holder_clickable_txt> {
public:
    std::string correct_word;
    bool top_ones = true;
    Ref<clickable_text> picked_clickable_text;

    static constexpr Vec2 size{108, 50};
    Vec2 centre() const { return {x + size.x / 2, y + size.y / 2}; }
    Rect bounds() const override { return {x, y, size.x, size.y}; }

private:
    void on_create() override;
    void on_enter() override;
    void on_leave() override;
    void on_draw_interface() override;
};

} // namespace wb
