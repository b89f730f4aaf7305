#pragma once

#include "minigames/speaking/board_parts.hpp"
#include "ui/buttons/microphone_buttons.hpp"

namespace wb {

/// A button of the review's word panel: one says the word aloud, the other listens for it. Either shows a mark once
/// the word has been said, right or wrong.
class btn_listen : public Kind<btn_listen, p_stt_btn> {
public:
    enum Option { listen = 1, speak = 2 };

    int option = listen;
    std::string target_word;
    Outcome review_result = Outcome::open; ///< The mark shown, if any.

protected:
    void on_create() override;
    void draw_content() const override;
};

} // namespace wb
