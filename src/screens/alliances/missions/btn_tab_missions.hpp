#pragma once

#include "ui/buttons/plain_buttons.hpp"

namespace wb {

/// A tab of the missions window: the selected one shows its lighter face, and after a press they all rest a while.
class btn_tab_missions : public Kind<btn_tab_missions, btn_simple_rect> {
public:
    static constexpr Seconds click_cooldown = 2s;

    /// Shows which of the tabs of its window is selected.
    static void select(int action);

protected:
    void on_create() override;
    void on_tapped() override;
};

} // namespace wb
