#pragma once

#include "runtime/object.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

#include <string>

namespace wb {

class btn_profile_select;

/// Asks for an account's password, or for its phone number, before its tile signs it in, when the device is set to
/// ask for passwords. A wrong answer says so and lets the learner try again; the close button leaves the list as it
/// was.
class gui_login_confirmation : public Kind<gui_login_confirmation, p_window> {
public:
    enum Event { build_widgets = 1, remove_box = 2, confirm = 3 };
    enum class State { asking = 0, wrong = 1 };

    static constexpr Vec2 panel_size{640, 360};

    Ref<btn_profile_select> parent;
    std::string credential_type;   ///< account_kind::email or account_kind::phone.
    std::string parent_credential; ///< The stored digest, or the stored phone number.
    State ui_state = State::asking;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void build();
    void remove();
    void check();
    bool matches(const std::string& typed) const;
    bool asks_for_phone() const;

    bool buttons_made = false;
    double text_alpha = 0;
    Ref<p_btn_text_box> text_box;
};

} // namespace wb
