#pragma once

#include "ui/panels/p_guiback.hpp"

#include <string>

namespace wb {

/// The popup that shows while the game waits: Zavu with a tip that changes now and then, and a bar for downloads.
/// It is opened, fed and closed through the functions of loading.hpp.
class p_loading_gui : public Kind<p_loading_gui, p_guiback> {
public:
    enum Event { open_or_close = 0, next_hint = 1 };
    enum Alarm { hint_is_stale = 2 };

    static constexpr int hint_count = 31;

    std::string loading_text;
    std::string hint_text;
    bool use_progress_bar = false;
    double current_progress = 0; ///< From 0 to 1.
    double total_progress = 0;   ///< In megabytes; 0 shows no figures.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_opening() override;
    void on_draw_interface() override;

    void pick_hint();
    void draw_progress() const;

    bool is_modal = false; ///< It got as far as locking the camera.
};

/// A spinner over a small banner that says "Loading".
class loading_notification : public Kind<loading_notification> {
private:
    void on_create() override;
    void on_draw_interface() override;
};

/// A panel with the warning for players in a browser.
class gui_warn : public Kind<gui_warn, p_guiback> {
public:
    std::string text;

private:
    void on_create() override;
    void on_draw_interface() override;
};

} // namespace wb
