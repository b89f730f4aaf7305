#pragma once

#include "runtime/ease.hpp"
#include "runtime/time.hpp"

#include <functional>

namespace wb {

enum class Play {
    once,
    there_and_back, ///< Takes its time twice and ends on the start value.
    loop,           ///< Jumps back to the start, for ever.
    patrol,         ///< There and back, for ever.
};

/// A handle to a field's animation, made by Object::tween and described by chaining:
/// `tween(y).from(-700).to(340).over(0.35s).ease(Ease::out_back)`. It starts moving in the next frame. When two
/// tweens drive one field, the one that started last has it. A handle to an ended tween is harmless.
class Tween {
public:
    Tween() = default;
    explicit Tween(int id) : id(id) {}

    /// Sets the field now. Without it the tween starts from what the field holds when the delay is over.
    Tween from(double value) const;
    Tween to(double value) const;
    Tween over(Seconds duration) const;
    Tween ease(Ease ease) const;
    Tween delay(Seconds delay) const;
    Tween play(Play mode) const;

    /// Marks an animation that only livens up a screen at rest: a bobbing hand, a bubble that pops up. Its field moves
    /// in a few steps a second, on the same frames as every other such animation, so that a picture at rest is drawn
    /// that often and not in every frame. It ends, and calls back, on the first of those frames at or after its end:
    /// up to a tenth of a second late.
    Tween ambient() const;
    /// Called when it has ended or was finished, not when it was stopped.
    Tween then(std::function<void()> callback) const;

    /// True from creation to its end, except while paused.
    bool playing() const;
    void pause() const;
    void resume() const;

    /// Jumps to the end value and runs the callback.
    void finish() const;

    /// Leaves the field where it is.
    void stop() const;

private:
    int id = 0;
};

/// How long ago the ambient animations last moved. A clock at rest that shows the time as it was then changes its
/// picture on their frames, and the screen is drawn no more often for it.
Seconds since_ambient_step();
/// Frames from this one to the next in which the ambient animations move: at least one.
int frames_to_ambient_step();

} // namespace wb
