#pragma once

#include "core/timers.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// A big square button of the context box, with a picture over its label. A tap runs its action.
class p_context_box_button : public Kind<p_context_box_button, btn_parent> {
public:
    enum Event { dismiss = 0, idle_time_over = 1, jump_over = 11 };

    /// What tells one kind from another.
    struct Design {
        ContextAction<> action;
        std::string_view label_key;
        Sprite icon;
        int tone = 0;
    };

    /// Draws a button of this look, untouchable, with its centre at a point of the interface: a screen that takes the
    /// row away shows with it where the row's buttons stand.
    static void draw_picture(Vec2 centre, const Design& look, double alpha);

    // The idle registry's timers, when it watches this kind.
    TimerGuid timer_l;
    TimerGuid timer_s;
    TimerGuid timer_a;

protected:
    virtual Design design() const = 0;
    /// A button that is not available is greyed and takes no taps.
    virtual bool is_available() const { return true; }

    void on_create() override;
    void on_user_event(int event) override;
    void on_press() override;
    void on_release() override;
    void on_dispatch() override;
    void draw_content() const override;

private:
    bool is_covered() const;
    void shrink_away();
};

} // namespace wb
