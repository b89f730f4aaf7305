#pragma once

#include "ui/panels/p_modal_gui.hpp"

#include <array>
#include <string>

namespace wb {

class btn_parent;

/// The English accent in which English is spoken and heard, for the whole device, and how strict the verdict on a
/// spoken answer is, for the learner. Each pick takes effect and is saved at once. It lies over the settings window,
/// which takes no taps while it is there.
class gui_voice_advance_setting : public Kind<gui_voice_advance_setting, p_modal_gui> {
public:
    enum Event { open_or_close = 0, build_page = 1, pick = 2 };
    enum Action { radio_page = 0, info_page = 1, first_accent = 0, first_leniency = 3 };

    bool draw_modes = true; ///< The radios' labels are shown, not the information text.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_step() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void show_page(int page);
    void apply(int choice);
    void mark_choices();

    std::array<Ref<btn_parent>, 3> accents;
    std::array<Ref<btn_parent>, 3> radios;
    Ref<btn_parent> page_button;
    std::string accent; ///< What the analytics hear of the picks of this opening.
    std::string stt_set;
    std::int64_t dialog_seen = -2;
};

} // namespace wb
