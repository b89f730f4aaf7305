#pragma once

#include "runtime/object.hpp"
#include "ui/panels/widgets.hpp"

#include <string>

namespace wb {

class btn_parent;

/// What the game is, from the account-select panel: the partner, the copyright, the makers, the version and whether the
/// server answered when it opened, with the help, privacy and terms pages and the customer care a tap away. It comes
/// down from above the screen where the panel stood, and its back button brings the panel back there.
class gui_about : public Kind<gui_about> {
public:
    enum Event { show = 0, build_widgets = 1, finish_widgets = 2, close = 13, remove = 14 };

    bool is_done = false; ///< Its controls are there.
    Vec2 return_to;       ///< Where the account-select panel comes back.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void come_down();
    void add_links();
    void add_back_and_care();
    void leave();
    void take_away();

    double end_y = 0;
    bool closing = false;
    std::string server_status; ///< As the online check answered when the screen opened.
    Ref<btn_parent> cancel;
    Widgets links;
};

} // namespace wb
