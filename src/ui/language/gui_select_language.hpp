#pragma once

#include "ui/panels/p_guiback.hpp"

#include <string>

namespace wb {

/// The language picker of the sign-in panel: six flags a page. A tap switches the language at once; a tap on the
/// language in force, or a second tap, closes the picker.
class gui_select_language : public Kind<gui_select_language, p_guiback> {
public:
    enum Event { build_widgets = 1, turn_page = 3, flag_tapped = 5 };

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;
    void play_entrance() override;

    void add_buttons();
    void show_page(int number);
    void note_choice();
    void leave();
    int page_count() const;

    std::vector<std::string> languages;
    std::string language_before;
    bool has_switched = false;
    int page = 0;
    Widgets flags;
};

} // namespace wb
