#pragma once

#include "data/localisation/localisation.hpp"
#include "runtime/object.hpp"
#include "town/interaction/hud/tax_ribbon.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <string>

namespace wb {

/// The ribbon that floats over the town hall while taxes wait. A tap sends it off and opens the tax report.
class gui_tax_button : public Kind<gui_tax_button>, public LanguageListener, public WindowListener {
public:
    /// Goes back to its place over the town hall, which may have moved.
    void anchor_to_town_hall();

private:
    /// A window takes its place.
    void on_window_opened() override { destroy(); }
    void on_create() override;
    void on_language_changed() override;
    void on_global_release() override;
    void on_draw_town() override;
    bool waits_for_tutorial() const;
    Rect bounds() const override;
    double drop() const;

    void rise();
    void bob();
    void leave();

    std::string text;
    double end_y = 0; ///< Where it rests.
    double lift = 0;  ///< How far the bob has it above that.
    bool is_resting = false;
};

} // namespace wb
