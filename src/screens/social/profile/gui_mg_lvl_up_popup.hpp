#pragma once

#include "ui/panels/p_window.hpp"

namespace wb {

/// Congratulates the learner on the CEFR level that they have just reached.
class gui_mg_lvl_up_popup : public Kind<gui_mg_lvl_up_popup, p_window> {
private:
    void on_create() override;
    void on_back() override;
    void on_opened() override;
    void on_draw_interface() override;

    void draw_track() const;

    int cefr_level = 1;
};

} // namespace wb
