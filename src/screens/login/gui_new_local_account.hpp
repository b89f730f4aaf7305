#pragma once

#include "runtime/object.hpp"
#include "screens/social/profile/avatar_buttons.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

namespace wb {

/// A new profile on the front screens: the mayor's and the town's names and one of six avatars, and then the kind of
/// account. It writes nothing itself: it hands the names to the login controller, which makes the account.
class gui_new_local_account : public Kind<gui_new_local_account, p_window>, public AvatarChoice {
public:
    enum Event {
        build_widgets = 1,
        build_buttons = 2,
        avatar_chosen = 3,
        create_guest = 10,
        create_facebook = 11,
        continue_by_email = 12,
        cancel = 13,
        leave = 14,
        create_google = 15,
    };

    bool login_google = false; ///< A Google sign-in began here; the back key waits for it.

    /// Where the title's ribbon stands on the screen, as it moves with the panel.
    Rect title_area() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_closing() override;
    void on_draw_interface() override;

    void add_boxes();
    void add_avatars();
    void add_buttons();

    /// Hands the names and the avatar to the login controller, or explains why they will not do.
    bool hand_over_names(bool for_google);
    void make_guest();
    void make_facebook();
    void go_to_email();
    void make_google();
    void give_up();
    void close_and_send_guides_away();

    Ref<p_btn_text_box> pchat;
    Ref<p_btn_text_box> pcity;
    Ref<btn_parent> b_cancel;
};

} // namespace wb
