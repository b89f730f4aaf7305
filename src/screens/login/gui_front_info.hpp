#pragma once

#include "runtime/object.hpp"
#include "ui/panels/widgets.hpp"

#include <string>

namespace wb {

/// About the game: its version and credits, whether the server can be reached, and four links. A tap on the partner's
/// logo is the hidden way into the administration page.
class gui_front_info : public Kind<gui_front_info> {
public:
    enum Event { open_or_close = 0, link_pressed = 1, open_waiting_link = 2 };

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_global_release() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void open();
    void close();
    void choose_link();
    void follow_link();

    bool is_open = false;
    std::string upper_text;
    std::string link; ///< Waits to be opened.
    Widgets buttons;
};

} // namespace wb
