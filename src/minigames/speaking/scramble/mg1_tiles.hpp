#pragma once

#include "minigames/speaking/scramble/letter_row.hpp"
#include "runtime/object.hpp"

namespace wb {

/// The rack of letter tiles for one word. The learner drags a tile past its neighbours, or on a keyboard types the
/// word, each letter fetching its tile to the next place; the hints and the reveal move tiles too. It judges nothing:
/// it only tells when a tile is let go or typed into place.
class mg1_tiles : public Kind<mg1_tiles> {
public:
    static constexpr double pitch = 90;
    static constexpr double drag_min_dist = 80;

    LetterRow row;
    Callback when_released;
    bool can_drag = false;
    bool color_first = false; ///< The first-letter hint is on, and holds that letter at the front.

    void deal(std::string_view word);
    Vec2 place_of(int index) const;

    /// Walks the first `letters` letters home, a swap every `step`, and marks them green.
    void place_letters(int letters, Seconds step, std::function<void()> then = {});

    /// Both end the word: the tiles hop and shrink away, or are put right from left to right first.
    void celebrate();
    void reveal();

private:
    struct Tile {
        double offset = 0; ///< From its place, while it slides there.
        int face = 0;
    };

    void on_step() override;
    void on_global_press() override;
    void on_global_release() override;
    void on_key_press(Key key) override;
    void on_draw_interface() override;

    void follow_finger();
    void type_letter(const std::string& letter);
    void forget_typing();
    void swap_with_next(int index);
    void place_from(int place, int letters, Seconds step, std::function<void()> then);
    void put_right(int index);
    void stop_play();
    void draw_tile(int index) const;

    std::vector<Tile> tiles;
    int held = -1;
    int typed = 0; ///< The places that typing has filled, from the left.
    int pointed_at = -1;
    double anchor = 0;
    int age = 0; ///< In frames; it times the pulse.
    bool is_over = false;
};

} // namespace wb
