#pragma once

#include "minigames/framework/guides.hpp"
#include "runtime/object.hpp"
#include "screens/tutorial/guides/dialog_record.hpp"
#include "screens/tutorial/guides/speech_bubble.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <optional>

namespace wb {

/// The parent of the guides, and the engine of their dialogs. It shows the lines of its record one after the other,
/// typing each out, moving on by time or by tap, and calls back when the dialog has closed. An event that arrives
/// during a fade waits for its end.
class p_girl : public Kind<p_girl>, public DialogRecord, public PausedByConfirm, public GuideBubble {
public:
    enum Event { play = 0, next_line = 1, close = 2, tap_skip = 3, run_deferred = 7, reset = 10, stop = 15 };

    static constexpr Seconds show_time = 0.5s;
    static constexpr Seconds fade_time = 0.5s;

    Callback callback;
    bool can_skip = true;
    bool is_left = false;
    bool is_open = false; ///< It has slid in and has not been sent away.
    double stands_at = 0; ///< The x where it comes to rest once it has slid in.

    bool bubble_is_open() const override { return is_open; }
    bool is_playing = false;
    bool live_reset = false; ///< The next reset leaves it visible.
    int auto_dismiss_event = no_event;

    std::string chat_text; ///< As much of the line as has been typed.
    bool isTypewriterWriting = false;

    bool is_on_last_line() const;
    /// The bottom box. The part of it that the text may take is box_text_area().
    virtual Rect box_area() const;
    /// Where the speech bubble of the line stands at its full size, in the interface view; none while no bubble shows.
    std::optional<Rect> bubble_area();
    /// Where the guide's figure shows in the interface view: the box of its opaque pixels; none while it is hidden.
    std::optional<Rect> figure_area() const;

    /// Has the callback run when a closing guide would be gone, and forgets it.
    void call_back_soon();
    void on_confirm_dialog(bool open) override;

protected:
    void on_create() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_draw_interface() override;

    virtual void on_closing() {}
    virtual void on_reset() {}

    /// Where and how the figure is drawn in a pose.
    struct Figure {
        Vec2 place;
        Look look;
    };
    virtual Figure figure(Look pose) const;
    Look figure_pose() const;

    /// The part of the bottom box that the text may take.
    virtual Rect box_text_area() const;

private:
    bool passes_guard(int event, Seconds transition);
    void clear_guard();
    void start_dialog();
    void advance();
    void skip();
    void complete_line();
    void end_dialog();
    void stop_dialog();
    void reset_record();

    const DialogLine& line() const;
    void show_text(Seconds swap_delay);
    void type_on();
    void begin_line();
    void schedule_line_actions(Seconds delay, bool with_button);
    void cancel_line();
    Tween fade(double& field, double value, Seconds time);
    void finish_fades();
    void draw_bubble();
    void draw_box();

    std::string sTypewriterSourceString; ///< The whole line.
    std::optional<Colour> tagged_colour;
    Seconds iTypewriterTimeForLine{};
    DelayedCall scdChat;    ///< The automatic advance.
    DelayedCall transition; ///< Pending while one runs.
    DelayedCall text_swap;
    DelayedCall next_tick;
    DelayedCall line_actions;
    int iActionEvent = no_event; ///< Deferred by the guard.

    std::vector<Tween> fades;
    double bubble_scale = 0;
    double bubble_alpha = 0;
    double text_alpha = 0;
    BubbleText layout;
};

} // namespace wb
