#pragma once

#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

#include <string>

namespace wb {

class obj_ui_black;

/// Shares one prepared text, by the ways this device has. The score card opens it to tell of the learner's level.
class gui_share : public Kind<gui_share, p_window> {
public:
    enum Event { open_or_close = 0, share = 1 };
    enum Target { facebook = 0, twitter = 1, whatsapp = 2, email = 3, sms = 4 };

    // Set by the opener in the frame it creates the dialog.
    std::string share_dialog;
    std::string share_title; ///< The e-mail's subject.
    std::string share_caption;
    std::string share_link; ///< Follows the text after a blank.
    bool use_fade_back = false;

    /// The text that goes out: the message, a blank and the link.
    std::string shared_text() const { return share_dialog + " " + share_link; }

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void send();

    Ref<btn_parent> close_btn;
};

/// The level's name as the score card's message tells it: in English with its article ("an A1 mayor").
std::string level_for_sharing(const std::string& level_name, const std::string& language);

} // namespace wb
