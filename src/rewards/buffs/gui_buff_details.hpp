#pragma once

#include "player/buffs.hpp"
#include "rewards/cards/loot.hpp"
#include "rewards/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

/// Explains a running buff by the card that gave it, and counts down the tax batches it still lasts.
class gui_buff_details : public Kind<gui_buff_details, p_modal_gui>, public BuffDetailsListener {
public:
    using enum buff_details_event::Event;

    LootCard card;
    int dur_text = 0; ///< The batches left.

    void on_buffs_changed() override { user_event(refresh); }
    void on_other_buff_opened() override { user_event(open_or_close); }

protected:
    void on_create() override;
    void on_back() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_draw_interface() override;

private:
    void follow_countdown();
};

} // namespace wb
