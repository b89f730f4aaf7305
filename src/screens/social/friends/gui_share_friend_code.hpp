#pragma once

#include "server/replies/social_replies.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_window.hpp"

#include <optional>
#include <string>

namespace wb {

class obj_ui_black;

/// A small panel that sends the learner's own friend code to a friend, by the ways this device has.
class gui_share_friend_code : public Kind<gui_share_friend_code, p_window> {
public:
    enum Event { build = 2, action = 3 };
    enum Action { close = 0, facebook = 1, twitter = 2, email = 3, sms = 4, whatsapp = 5 };

    std::string s_friend_code; ///< The learner's own, as the player or the server gave it.
    bool loading = true;       ///< The code has not come yet.
    Ref<obj_ui_black> overlay;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void build_buttons();
    void run_action();
    std::string own_code() const;

    Ref<btn_parent> close_button;
};

} // namespace wb
