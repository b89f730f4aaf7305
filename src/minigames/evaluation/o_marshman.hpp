#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// An answer of the placement game: a marshmallow that holds up a word, or a wide card for a longer text. It shows at
/// once whether it was right and reports to the window. The slots of a sentence are the same thing, starting empty.
class o_marshman : public Kind<o_marshman, btn_parent> {
public:
    std::string dvalue;
    bool is_answer = false;
    bool judges_itself = true; ///< False for the words of a sentence, which are only right or wrong together.
    bool can_return = false;   ///< A slot: a tap gives its word back.
    int display_index = -1;    ///< A slot's position.
    bool did_once = false;     ///< Takes no more taps.

    void make_card();
    void show_verdict(bool right);
    /// Without a text only its outline is left.
    void show_word(const std::string& word);

private:
    void on_create() override;
    void on_release() override;
    void on_dispatch() override;
    void draw_content() const override;

    bool is_card = false;
    bool do_ring = false;
    Colour ring_color;
    int marshman_index = 0;
    double image_alpha_0 = 1; ///< Of the figure alone.
};

/// Starts a round of the placement game, once.
class btn_PlayAudio : public Kind<btn_PlayAudio, btn_parent> {
private:
    void on_create() override;
    void on_dispatch() override;

    bool did_once = false;
};

/// A loudspeaker that swells for a moment while a word is spoken, as a reminder to turn the sound up.
class obj_first_hint : public Kind<obj_first_hint> {
private:
    void on_create() override;
    void on_draw_interface() override;
};

} // namespace wb
