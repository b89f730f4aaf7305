#pragma once

#include "minigames/cards/hear_and_say/gui_mg_12.hpp"

namespace wb {

/// The review of hear-and-say: a page for each word, with its picture, its sound and whether it was said right.
class mg12_word_pages : public Kind<mg12_word_pages> {
public:
    enum Event { action = 5 };
    enum Action { next_page = 15, previous_page = 16 };

    int curr_page = 0;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    Ref<gui_mg_12> game;
    Widgets buttons;
};

} // namespace wb
