#pragma once

#include "runtime/delayed_call.hpp"
#include "ui/panels/p_window.hpp"

#include <string>
#include <vector>

namespace wb {

class btn_flag_lang;

/// The interface languages as a grid of flags, a page at a time, with a bar that shows the page; a drag or the wheel
/// turns one page. A tap on a flag switches the language at once. The settings window embeds it; elsewhere it has a
/// backdrop and a panel of its own.
class gui_new_select_language : public Kind<gui_new_select_language, p_window> {
public:
    enum Event { open_or_close = 0, build_page = 1 };

    int max_row = 3; ///< Set by the opener right after creation.
    int max_col = 2;
    bool use_background = false;
    int cur_page = 1;

    int page_count() const;
    /// Shows that page, when there is one.
    void turn_to(int page);
    /// Opens the grid that long after now rather than in the next step.
    void open_after(Seconds delay);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_step() override;
    void on_wheel(int notches_up) override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void show_page();
    void remove_flags();
    Rect grid_area() const;

    DelayedCall opening;
    std::vector<std::string> languages;
    std::vector<Ref<btn_flag_lang>> flags;
    bool touched = false;
    bool turned = false;                 ///< This drag has turned its page.
    bool flags_wait_for_release = false; ///< The finger that turned the page must not pick a flag of the new one.
    double press_y = 0;
};

} // namespace wb
