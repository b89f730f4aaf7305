#pragma once

#include "accounts/sign_in_listener.hpp"
#include "runtime/object.hpp"
#include "screens/login/p_guest_registration.hpp"
#include "ui/fwd.hpp"

#include <string>

namespace wb {

/// The parent of the first-welcome panels, which a new guest meets in her town: register her, or bring in the account
/// she has. Each can lead to the other, and the one that ends the set, by success or by its close button, takes its
/// caller, the first town greeting, with it. While an attempt runs the panel hides behind the loading popup.
class p_first_welcome : public Kind<p_first_welcome, p_guest_registration>, public FirstWelcomeListener {
public:
    Ref<> _parent;                       ///< Ends with the set; empty when there is none.
    bool unlock_game_on_destroy = false; ///< Its end ends the caller too.
    bool draw = true;                    ///< False while hidden during an attempt.

    /// Takes the address typed on the other panel.
    void carry_email(const std::string& email);

protected:
    void on_attempt_over() override { show_panel(true); }
    void on_signed_in() override { end_set(); }

    void on_create() override;
    void on_destroy() override;
    void on_draw_interface() override;

    /// The frame, the title bar and the captions; a child adds its own.
    virtual void draw_content() const = 0;
    virtual std::string_view title_key() const = 0;

    /// The e-mail and password boxes, with their captions, from this height down.
    void add_email_and_password(double first_row);
    Ref<p_btn_text_box> add_box(const Type& type, double row_y, std::string_view placeholder_key);
    void add_close_button(int event);
    /// The row of other ways in, below the separator: the services the device has and a phone button.
    void add_service_row(int google_event, int facebook_event, int third_event);

    /// Hides or shows all of it, with the loading popup while hidden.
    void show_panel(bool shown);
    void end_set();
    void explain(std::string_view title, std::string_view body, int then_event = no_event);
    std::string typed_email() const;
    std::string typed_password() const;

    Ref<p_btn_text_box> t_pname;
    Ref<p_btn_text_box> t_ppass;
    Ref<btn_parent> btn_third_reg;
    Widgets hideable; ///< What hides during an attempt.
    int shown_services = 0;

    static constexpr Vec2 panel_size{800, 600};
    static constexpr double caption_x = -350;
    static constexpr double box_x = 80;
    static constexpr Vec2 box_size{440, 64};
    static constexpr double separator_y = 160;
    static constexpr double service_row_y = 228;
};

} // namespace wb
