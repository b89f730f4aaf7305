#pragma once

#include "runtime/object.hpp"
#include "runtime/sound.hpp"
#include "ui/panels/widgets.hpp"

#include <optional>

namespace wb {

/// How a window comes and goes. Name what differs, in this order: `{.closed_at = Vec2{-700, 360}}`.
struct Transition {
    std::optional<Vec2> closed_at; ///< It slides in from here, and back.
    std::optional<Vec2> open_at;   ///< Where to; the place it was created at unless given.
    bool fade = false;
    bool grow = false;
    Ease ease = Ease::in_out_cubic;
    Seconds linger = 0.2s; ///< From the end of closing until it is destroyed.
    bool stays = false;    ///< It is not destroyed, and may be opened again.
    bool sound = true;
};

/// The parent of everything that opens and closes. User event 0 toggles it: it slides, fades or grows in, builds its
/// widgets in on_opened, and on closing dismisses them, leaves the way it came and is destroyed.
///
/// A child names its way with set_transition in on_create, and passes event 0 on to `toggle_window()`. Derive from
/// p_modal_gui or p_slide_gui where the town has to know about the window.
class p_window : public Kind<p_window> {
public:
    enum Event { open_or_close = 0 };

    bool closed = true; ///< Also while it is closing.
    Seconds open_time{};
    std::int64_t closed_on_frame = -1; ///< When it began to close.

    void toggle_window();

    /// Each does nothing when the window is that way already.
    void open_window();
    void close_window();
    /// Stands open at once, as if it had come in: for a window that is to be there the moment the learner looks.
    void finish_opening();

protected:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;

    virtual void on_opening() {}

    /// The back key, when this window is the one in front (`takes_back_key`). A window that the learner may decline
    /// leaves as its close button does, mostly by tapping it; one that cannot be declined keeps the default, nothing.
    /// A window with rules of its own for the key overrides on_key_release instead.
    virtual void on_back() {}

    /// It has arrived. Not run when it was closed on the way.
    virtual void on_opened() {}
    virtual void on_closing() {}

    /// Also puts the window in its closed state. Without one it fades.
    void set_transition(const Transition& way);

    /// Dims everything behind the window as far as it is open.
    void draw_backdrop() const;

    Widgets widgets;     ///< Dismissed when it closes, and destroyed with it at the latest.
    double openness = 0; ///< Runs from 0 to 1 as it opens, and back.

private:
    void animate(bool in);

    Transition transition{.fade = true};
    DelayedCall arrival;
    bool is_leaving = false;
};

/// The parent of sliding panels. Taps within its bounds (set `hit_size`) do not reach the town.
class p_slide_gui : public Kind<p_slide_gui, p_window> {
protected:
    void on_create() override;
};

/// Whether the back key is the window's to take: it stands open, no dialog is up, and no other window lies in front
/// of it that is open or began to close in this frame (the key reaches every window in one frame, and only the top
/// one closes).
bool takes_back_key(const p_window& window);

} // namespace wb
