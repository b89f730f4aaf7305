/*
 * Turns calls into input events and frames of the game held by the rig. An input method pushes its
 * event and then steps, so each event gets a frame of its own; queries read the labels of the
 * canvas or the live instances without running a frame. Methods go through `game()` even where
 * they ignore its result, because it makes this driver's game the current one before any lookup of
 * instances.
 */
#include "drive/driver.hpp"

#include "drive/rig.hpp"
#include "rewards/notifications/p_notification_button.hpp"
#include "runtime/values.hpp"

#include <fmt/core.h>

namespace wb {
namespace {

using EventKind = InputEvent::Kind;

/// A button reports a tenth of a second after its release.
constexpr int frames_after_tap = 4;

// The exact pass runs over all labels before the looser one, so "Play" finds a label "Play" even
// when "Play again" lies in front of it. The result points into the given vector and is good only
// while that stays unchanged, so take what you need from it before running a frame.
const Label* find_label(const std::vector<Label>& labels, std::string_view text)
{
    for (const Label& label : labels | std::views::reverse)
        if (label.text == text) return &label;
    for (const Label& label : labels | std::views::reverse)
        if (contains_text(label.text, text)) return &label;
    return nullptr;
}

std::string describe(Rect box)
{
    return fmt::format("[{:.0f} {:.0f} {:.0f}x{:.0f}]", box.x, box.y, box.width, box.height);
}

/// What a player reads off an instance's picture rather than its texts: the kind of a notification, by its key.
std::string note_on(const Object& instance)
{
    // The blank in front belongs to the note, so that `dump` can append it directly and other
    // instances leave no gap.
    const auto* notification = dynamic_cast<const p_notification_button*>(&instance);
    return notification ? " " + notification->typeID : "";
}

} // namespace

Driver::Driver(DriverOptions options) : rig(std::make_unique<Rig>(std::move(options)))
{
}

Driver::~Driver() = default;

Game& Driver::game()
{
    rig->game->make_current();
    return *rig->game;
}

VirtualDevice& Driver::device()
{
    return *rig->device;
}

VirtualSpeech& Driver::speech()
{
    return *rig->speech;
}

const std::filesystem::path& Driver::home() const
{
    return rig->home.path();
}

void Driver::step(int frames)
{
    game();
    for (int i = 0; i < frames; ++i) rig->run_frame(false);
}

void Driver::wait(Seconds span)
{
    step(frames_in(span));
}

void Driver::until(const std::function<bool()>& condition, std::string_view what, Seconds limit)
{
    game();
    // The condition is tested before the first frame and again after the last. With a limit of two
    // frames it is tested three times, and one that already holds costs no frame.
    for (int frames_left = frames_in(limit); !condition(); --frames_left) {
        if (frames_left <= 0)
            throw DriveError(fmt::format("waited {} s in vain for {}\n{}", to_text(limit.count()), what, dump()));
        step();
    }
}

void Driver::until_text(std::string_view text, Seconds limit)
{
    until([&] { return shows(text); }, fmt::format("\"{}\"", text), limit);
}

void Driver::move(Vec2 point, int touch)
{
    game().input.push(pointer_event(EventKind::move, point, touch));
    step();
}

void Driver::press(Vec2 point, int touch)
{
    game().input.push(pointer_event(EventKind::press, point, touch));
    step();
}

void Driver::release(Vec2 point, int touch)
{
    game().input.push(pointer_event(EventKind::release, point, touch));
    step();
}

// The other taps end up here. It takes seven frames: one each for the move, the press and the
// release, and then the four of the wait.
void Driver::tap(Vec2 point)
{
    move(point);
    press(point);
    release(point);
    step(frames_after_tap);
}

void Driver::tap(Ref<Object> instance)
{
    game();
    if (!instance) throw DriveError("the instance to tap does not exist");
    const std::optional<Vec2> point = point_on(*instance);
    if (!point) throw DriveError(fmt::format("{} is not on the screen", instance->type().name));
    tap(*point);
}

void Driver::tap_text(std::string_view text)
{
    const Label* label = find_label(game().canvas.labels, text);
    if (!label) throw DriveError(fmt::format("\"{}\" is not on the screen\n{}", text, dump()));
    tap(label->area.centre());
}

void Driver::tap(const Type& type, int n)
{
    game();
    std::vector<Object*> shown = Target(type).instances();
    // Hidden instances go before the count, so `n` numbers the visible ones only and an index from
    // `dump`, which lists hidden ones too, may differ.
    std::erase_if(shown, [](const Object* instance) { return !instance->visible; });
    if (n < 1 || n > std::ssize(shown))
        throw DriveError(fmt::format("there is no visible {} number {}\n{}", type.name, n, dump()));
    tap(shown[n - 1]);
}

void Driver::drag(Vec2 from, Vec2 to, Seconds span)
{
    move(from);
    press(from);
    // At least one move is made, so a span of zero still reaches `to` before the release. With
    // four frames the pointer stands at 0.25, 0.5, 0.75 and 1 of the way.
    const int frames = std::max(1, frames_in(span));
    for (int i = 1; i <= frames; ++i) move(from + (to - from) * (static_cast<double>(i) / frames));
    release(to);
    step();
}

void Driver::wheel(int notches_up)
{
    // One event and one frame for each notch, with the sign giving the direction: -3 sends three
    // events of -1, and 0 does nothing.
    for (int i = 0; i < std::abs(notches_up); ++i) {
        game().input.push({.kind = EventKind::wheel, .notches = notches_up > 0 ? 1 : -1});
        step();
    }
}

void Driver::type(std::string_view text)
{
    for (const std::string& character : characters(text)) {
        for (InputEvent& event : typing_events(character)) game().input.push(std::move(event));
        step();
    }
    step();
}

void Driver::key(Key key)
{
    // Press and release fall in separate frames, so the game sees the key held for one frame.
    for (const EventKind kind : {EventKind::key_press, EventKind::key_release}) {
        game().input.push({.kind = kind, .key = key});
        step();
    }
}

void Driver::set_online(bool online)
{
    rig->device->online = online;
}

void Driver::hear_in_real_time(bool real)
{
    rig->options.real_time = real;
    game().platform.speech->pace = real ? Pace::background : Pace::lockstep;
}

void Driver::restart(Seconds pause)
{
    // The old game ends before its faults are raised, and the pause passes on the device while
    // neither game runs. A fault thrown here leaves the new game unstarted.
    game().end();
    rig->throw_faults();
    rig->device->advance(pause.count());
    rig->start_game();
}

void Driver::skip_time(Seconds span)
{
    rig->device->calendar += span.count();
}

void Driver::shot(const std::filesystem::path& file)
{
    game().canvas.invalidate();
    rig->run_frame(true);
    // The frame has run by now, so a script takes the same number of frames with or without a
    // display.
    if (!rig->display) return;
    // An absolute `file` replaces the shots folder altogether, as the path operator does.
    const std::filesystem::path path = rig->options.shots / file;
    // A folder that cannot be made is not reported here; writing the picture then fails and
    // throws.
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    if (!save_png(rig->display->read_picture(), path)) throw DriveError("could not write " + path.string());
}

void Driver::time_frames(std::function<void(Seconds)> listener)
{
    rig->frame_timer = std::move(listener);
}

bool Driver::timed_frame_showed() const
{
    return rig->timed_frame_showed;
}

std::vector<std::string> Driver::texts()
{
    std::vector<std::string> seen;
    for (const Label& label : game().canvas.labels) seen.push_back(label.text);
    return seen;
}

std::vector<Label> Driver::labels()
{
    return game().canvas.labels;
}

Rect Driver::box(const Object& instance)
{
    return screen_bounds(instance);
}

bool Driver::shows(std::string_view text)
{
    return find_label(game().canvas.labels, text) != nullptr;
}

std::string Driver::dump()
{
    game();
    std::string listing;
    std::string boxless;
    for (const Object* instance : Target::all<Object>().instances()) {
        const Rect box = screen_bounds(*instance);
        // Instances without a box are gathered by name on the first line; the others get a line
        // each, such as `p_button [10 20 100x40] hidden`.
        if (box.empty())
            boxless += fmt::format("{} ", instance->type().name);
        else
            listing += fmt::format("{} {}{}{}\n", instance->type().name, describe(box),
                                   instance->visible ? "" : " hidden", note_on(*instance));
    }
    for (const Label& label : game().canvas.labels)
        listing += fmt::format("\"{}\" {}\n", label.text, describe(label.area));
    // An empty line ends it, for a reader that takes one dump after another.
    return boxless + "\n" + listing + "\n";
}

std::vector<std::string> Driver::take_faults()
{
    // The list is emptied as it is handed over, so no fault is returned twice.
    return std::exchange(game().faults, {});
}

} // namespace wb
