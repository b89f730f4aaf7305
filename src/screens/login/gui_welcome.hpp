#pragma once

#include "accounts/account_record.hpp"
#include "runtime/object.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

#include <string>

namespace wb {

/// The account-select panel: one account of the device at a time, with arrows to the others. The learner logs the
/// shown one in with what is stored for it, removes it, or starts a new town; a device without accounts offers a new
/// town or a guest at once. It opens from the corner of the stored profiles, and a successful login closes it.
class gui_welcome : public Kind<gui_welcome, p_window> {
public:
    enum Event {
        build_widgets = 1,
        show_previous = 2,
        show_next = 3,
        ask_to_remove = 10,
        open_about = 12,
        create_new = 13,
        leave = 14,
        log_in = 15,
    };
    enum Action { skip = 0 };

    static constexpr Vec2 panel_size{640, 600};

    int i_acc_count = 0;
    int i_acc_last = 0;
    int i_acc_displayed = 0;
    AccountRecord shown; ///< The record `i_acc_displayed`.
    bool mclick_lock = false;
    bool tap_to_open = false;

    /// Its buttons are there.
    bool shown_as_built() const { return built && !closed; }

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_global_release() override;
    void on_key_release(Key key) override;
    void on_closing() override;
    void on_draw_interface() override;

    // Accounts.
    void count_accounts();
    void show(int index);
    void browse(int step);
    void build();
    Ref<btn_parent> add_button(Vec2 offset, Event event, const struct ButtonOptions& options);

    // Actions.
    void start_login();
    void log_in_stored();
    void play_offline();
    void register_online();
    void ask_before_removing();
    void remove_shown();
    void start_new_town();
    void open_about_screen();
    void start_as_guest();
    void close_panel();
    void ask_to_quit() const;
    void greet();

    // Drawing.
    std::string message_of_the_day() const;
    void draw_card() const;
    void draw_without_accounts() const;
    void draw_message() const;
    void draw_guide() const;
    Vec2 avatar_centre() const;

    bool built = false;
    int guide_line = -1; ///< Of Zavu's welcome, while she speaks.
    double guide_alpha = 0;
    DelayedCall automatic_creation;
    Ref<btn_parent> btn_previous;
    Ref<btn_parent> btn_next;
};

} // namespace wb
