#pragma once

#include "minigames/framework/window/p_gui_mg_parent.hpp"

namespace wb {

/// A question of the picture-word module.
struct PictureWord {
    int question_id = 0;
    std::string word;
    Sprite picture;       ///< Empty when its file cannot be loaded.
    std::string location; ///< The picture's file, as the question names it.
};

/// The session frame of the games that practise single words. To the window's own opening, ending and closing it adds
/// reading the questions, whole and before the game starts, and a scene that stays behind the result. A game is then:
///
///     on_create:          Super::on_create(); scene = spr::...; set_up_game({...});
///     on_questions_ready: words = take_picture_words(6); if (!words.empty()) start_game();
///     on_opened:          Super::on_opened(); the first round
///     each round:         record_answer(id, is_right); report_round(is_right);
///     after the last:     end_game({...});
///     draw_play:          the board
class p_word_game : public Kind<p_word_game, p_gui_mg_parent> {
protected:
    /// A question's id, and the fields that were asked for in their order.
    struct Question {
        int id = 0;
        std::vector<std::string> fields;
    };

    /// Both give none when there are too few or one cannot be read; the window is then on its way to the selection.
    std::vector<Question> read_questions(int wanted, const std::vector<std::string>& fields);
    std::vector<PictureWord> take_picture_words(int wanted);
    /// One question of the module, found by its id in the shipped content; nothing when there is none.
    std::optional<PictureWord> read_picture_word(int question_id);

    void report_round(bool passed) const;

    /// The analytics of a review that opens.
    void report_review() const;

    void on_draw_interface() override;

    /// Draws in the coordinates of the screen, and slides or fades with the window. Not called behind the result.
    virtual void draw_play() const {}
    /// What stands behind the play and behind the result; it fades with the window.
    virtual void draw_scene() const;

    Sprite scene;
};

/// Says it in the learner's English, whatever the Read option is.
void say_word(std::string_view word);

/// With a blank for each "_" and "-".
std::string with_blanks(std::string_view word);

/// An effect whose pitch differs a little each time.
void play_varied(const Sound& sound, double spread = 0.1);

} // namespace wb
