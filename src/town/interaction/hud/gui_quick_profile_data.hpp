#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

inline constexpr Vec2 cash_icon_position{75, 195};

/// Where the cash and the stars stand on the interface, which a speech bubble must not cover.
Rect counters_area();

/// Cash and stars at the left edge, and behind them a drawer with the boosts, people, happiness and likes. On a visit
/// it shows only that town's likes.
class gui_quick_profile_data : public Kind<gui_quick_profile_data> {
public:
    enum Event { open_or_close = 0 };

    bool closing = false; ///< It is open, so the next toggle closes it.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_draw_interface() override;

    void draw_drawer() const;

    double closed_x = 0;
    double open_x = 0;
    Ref<btn_parent> btn_open_close;
};

/// The drawer's handle.
class btn_expand_contract : public Kind<btn_expand_contract, btn_parent> {
public:
    bool disable_click = false;

private:
    void on_create() override;
    void on_press() override;
};

} // namespace wb
