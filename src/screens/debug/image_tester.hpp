#pragma once

#include "runtime/sprite.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <string>
#include <vector>

namespace wb {

class btn_parent;

/// The developers' look at every question picture of the content: one after another, by hand or once a second, each
/// with its file, so that one that fails to load or looks wrong is seen. Cheat action 131 opens it.
class oImageTest : public Kind<oImageTest, p_modal_gui> {
public:
    enum Event { next_image = 1, switch_stepping = 2, leave = 3 };

    static constexpr const char* s_path = "extracted/qr_all/Images/";

    std::vector<std::string> fArray{"undefined"}; ///< The pictures' file names, in the folder's order.
    int i = 0;                                    ///< The picture shown.
    std::string t_file;                           ///< The folder and the name shown, or "EOL" past the last.
    Sprite s_image;                               ///< None when the picture did not load.
    bool stepping = false;                        ///< The next picture comes by itself every second.
    Ref<btn_parent> btn_next, btn_prev, btn_close;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_back() override;
    void on_draw_interface() override;

    void show(int position);
    void step();

    DelayedCall stepping_timer;
};

/// The names of the files of a folder, in the order of a listing that compares them letter by letter in upper case.
std::vector<std::string> listed_in_folder_order(std::vector<std::string> names);

} // namespace wb
