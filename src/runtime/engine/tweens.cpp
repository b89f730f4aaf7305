/*
 * Moves fields of instances towards an end value, frame by frame. A tween is added with defaults
 * and then set up through its handle, whose methods look it up by id and do nothing once it is
 * gone. `advance` steps each one that runs, and `step` either writes the fields or reports the
 * end, upon which `finish` writes the last value and calls back.
 */
#include "runtime/engine/tweens.hpp"

#include "runtime/engine/game.hpp"
#include "runtime/engine/guarded.hpp"

namespace wb {
namespace {

using Animation = Tweens::Animation;

/// Forgives the rounding in sums of thirtieths.
constexpr double slack = 1e-9;

/// An ambient animation moves in every this many frames: enough to be seen moving, few enough to leave a town at
/// rest drawn seldom.
constexpr int ambient_frames = 4;

void show(const Animation& animation, double progress)
{
    const double amount = eased(animation.ease, progress);
    // At 1 the end is written as it is, free of the rounding in the sum. A track without a field
    // is skipped.
    for (const auto& [field, start] : animation.tracks)
        if (field) *field = amount == 1 ? animation.end : start + (animation.end - start) * amount;
}

/// Changes the animation behind a handle, if it is still running.
template <class Change>
Tween change(int id, Change apply)
{
    if (Animation* animation = Game::current().tweens.find(id)) apply(*animation);
    return Tween(id);
}

} // namespace

int Tweens::add(InstanceId owner, double& field, double* second_field)
{
    // The end defaults to the present value, so a tween given only `from(0)` on a field at 50 runs
    // from 0 to 50.
    animations[next_id] = {.owner = owner, .tracks = {{{&field}, {second_field}}}, .end = field, .born = frame_count()};
    return next_id++;
}

Animation* Tweens::find(int id)
{
    const auto found = animations.find(id);
    return found == animations.end() ? nullptr : &found->second;
}

int Tweens::count_of(InstanceId owner) const
{
    return static_cast<int>(
        std::ranges::count_if(animations, [owner](const auto& entry) { return entry.second.owner == owner; }));
}

void Tweens::stop_owner(InstanceId owner)
{
    std::erase_if(animations, [owner](const auto& entry) { return entry.second.owner == owner; });
}

void Tweens::stop_field(const double& field)
{
    std::erase_if(animations, [&field](const auto& entry) {
        // Ends the whole animation, its other track included, and without its callback.
        return entry.second.tracks[0].field == &field || entry.second.tracks[1].field == &field;
    });
}

void Tweens::begin_moving(Animation& animation)
{
    for (Track& track : animation.tracks) {
        if (!track.field) continue;
        // Read at the first movement rather than at creation, so after a delay the tween starts
        // from what the field holds by then.
        if (!animation.has_start) track.start = *track.field;
        for (auto& [id, other] : animations)
            for (Track& rival : other.tracks)
                if (other.moving && rival.field == track.field) rival.field = nullptr;
    }
    animation.moving = true;
}

bool Tweens::step(Animation& animation)
{
    // With a delay of 10 frames, the tenth step gives 0 and still waits; the eleventh is the first
    // to move.
    const Seconds elapsed = Frames{++animation.frames_run} - animation.delay;
    if (elapsed.count() < slack) return false;
    if (!animation.moving) begin_moving(animation);

    // An ambient animation ends on a step too: its last jump between them would change a picture at rest.
    if (animation.ambient && frame_count() % ambient_frames != 0) return false;
    // Counts passes through the duration. The slack lets a sum just short of 1 count as 1, and a
    // duration of 0 gives 2, enough to end either finite mode at once.
    const double legs = animation.duration > 0s ? elapsed / animation.duration + slack : 2;
    if (animation.play == Play::once && legs >= 1) return true;
    if (animation.play == Play::there_and_back && legs >= 2) return true;
    // A loop starts over on each pass, so 1.25 gives 0.25. The other modes turn back on every
    // second pass, so 1.25 gives 0.75.
    show(animation, animation.play == Play::loop ? std::fmod(legs, 1) : 1 - std::abs(1 - std::fmod(legs, 2)));
    return false;
}

void Tweens::finish(int id)
{
    Animation* running = find(id);
    if (!running) return;
    // A tween finished during its delay still has to read its start and take its fields over.
    if (!running->moving) begin_moving(*running);
    // Taken out before the callback, which may then add or stop tweens freely and sees this one as
    // ended.
    const Animation animation = std::move(animations.extract(id).mapped());
    show(animation, animation.play == Play::once || animation.play == Play::loop ? 1 : 0);
    if (animation.on_end) guarded(*Ref<>(animation.owner), animation.on_end);
}

void Tweens::advance()
{
    // A callback may add and remove any tween, so the walk goes by id.
    for (auto next = animations.begin(); next != animations.end();) {
        const int id = next->first;
        Animation& animation = next->second;
        const bool runs = !animation.paused && animation.born != frame_count() && Ref<>(animation.owner);
        if (runs && step(animation)) finish(id);
        // Finds the next one even if this one is gone. Tweens added on the way have higher ids and
        // are reached too, but the test of `born` passes them over.
        next = animations.upper_bound(id);
    }
}

Tween Tween::from(double value) const
{
    return change(id, [value](Animation& animation) {
        animation.has_start = true;
        // The field takes the value at once, even if a delay is still to come.
        for (Tweens::Track& track : animation.tracks)
            if (track.field) *track.field = track.start = value;
    });
}

Tween Tween::to(double value) const
{
    return change(id, [value](Animation& animation) { animation.end = value; });
}

Tween Tween::over(Seconds duration) const
{
    return change(id, [duration](Animation& animation) { animation.duration = duration; });
}

Tween Tween::ease(Ease ease) const
{
    return change(id, [ease](Animation& animation) { animation.ease = ease; });
}

Tween Tween::delay(Seconds delay) const
{
    return change(id, [delay](Animation& animation) { animation.delay = delay; });
}

Tween Tween::play(Play mode) const
{
    return change(id, [mode](Animation& animation) { animation.play = mode; });
}

Tween Tween::ambient() const
{
    return change(id, [](Animation& animation) { animation.ambient = true; });
}

Seconds since_ambient_step()
{
    return Frames{frame_count() % ambient_frames};
}

int frames_to_ambient_step()
{
    // From 1 to 4: frame 10 gives 2, and frame 8, itself a step, gives 4.
    return ambient_frames - static_cast<int>(frame_count() % ambient_frames);
}

Tween Tween::then(std::function<void()> callback) const
{
    // Replaces an earlier callback. It runs when the tween finishes, not when it is stopped; a
    // loop gets there only through `finish`.
    return change(id, [&callback](Animation& animation) { animation.on_end = std::move(callback); });
}

bool Tween::playing() const
{
    const Animation* animation = Game::current().tweens.find(id);
    // A tween still in its delay counts as playing, a paused one does not.
    return animation && !animation->paused;
}

void Tween::pause() const
{
    change(id, [](Animation& animation) { animation.paused = true; });
}

void Tween::resume() const
{
    change(id, [](Animation& animation) { animation.paused = false; });
}

void Tween::finish() const
{
    Game::current().tweens.finish(id);
}

void Tween::stop() const
{
    Game::current().tweens.stop(id);
}

} // namespace wb
