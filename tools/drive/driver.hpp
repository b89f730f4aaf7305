#pragma once

#include "runtime/graphics/picture.hpp"
#include "runtime/object.hpp"
#include "runtime/services.hpp"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace wb {

class Game;
class VirtualDevice;
class VirtualSpeech;

/// A command that could not be carried out, or a fault that the game reported meanwhile.
struct DriveError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct DriverOptions {
    std::filesystem::path home; ///< Empty for a fresh folder that goes with the driver.
    std::string server;         ///< A URL, or "" to play offline.
    std::string session_server; ///< "host:port" of the duels' server, or "" for the game server's host.
    /// While the game is connected to the session server its clock keeps to real time, so that two driven games
    /// that duel each other, each in its own process, stay in step.
    bool real_time_while_linked = false;
    /// The clock keeps to real time throughout, as a game in a window does: for a server that is away for a while of
    /// the wall clock, during which nothing is linked.
    bool real_time = false;
    /// The frames being timed keep to real time, so that the card rests between them as it does in a window.
    bool real_time_while_timed = false;
    LaunchOptions::Profile device = LaunchOptions::Profile::pc;
    unsigned seed = 1;
    bool test_lab = false; ///< Started by a device test lab in its loop mode.
    bool automat = false;  ///< With the auto-play harness.
    /// The date it starts on, in unix seconds; without one, a Monday morning of the virtual device's.
    std::optional<double> calendar;

    /// Where screenshots with a relative name go. Empty: $WORDBOROUGH_SHOTS, and without that no pixels are made
    /// and `shot` does nothing.
    std::filesystem::path shots;
    /// The window's size in pixels, when not the picture's own: the picture then sits between black bars.
    std::optional<std::pair<int, int>> window;
    /// The window draws as one whose buffers swap on some desktops: each frame is drawn whole, or through a copy.
    bool swaps = false;

    /// What fills the room, instead of the game's start-up chain.
    std::function<void()> room_start;

    /// Swaps facilities before each start, such as the transport for an in-process server.
    std::function<void(Platform&)> equip;
};

/// Plays the real game without a window, on a virtual clock, through real input events. Every call makes its game the
/// current one, so the caller may go on to read `the<_player>()`. What cannot be done throws DriveError.
class Driver {
public:
    explicit Driver(DriverOptions options = {});
    ~Driver();

    /// Makes this driver's game the current one.
    Game& game();
    VirtualDevice& device();

    /// What the game has said, and what it will hear next.
    VirtualSpeech& speech();
    const std::filesystem::path& home() const;

    void step(int frames = 1);
    void wait(Seconds span);

    /// Lets time pass until the condition holds; `what` names it in the error.
    void until(const std::function<bool()>& condition, std::string_view what, Seconds limit = default_limit);
    void until_text(std::string_view text, Seconds limit = default_limit);

    template <class T>
    Ref<T> until(Seconds limit = default_limit)
    {
        until([] { return exists<T>(); }, type_of<T>().name, limit);
        return first<T>();
    }

    template <class T>
    void gone(Seconds limit = default_limit)
    {
        until([] { return !exists<T>(); }, "the end of " + std::string(type_of<T>().name), limit);
    }

    /// The pointer, in interface coordinates; each of these takes a frame.
    void move(Vec2 point, int touch = 0);
    void press(Vec2 point, int touch = 0);
    void release(Vec2 point, int touch = 0);

    /// A press and a release, and the few frames a button needs to report them.
    void tap(Vec2 point);
    void tap(Ref<Object> instance);

    /// Taps the frontmost text that reads so, else the frontmost that contains it.
    void tap_text(std::string_view text);

    /// Taps the n-th oldest visible instance of the type, counted from 1.
    void tap(const Type& type, int n = 1);

    template <class T>
    void tap(int n = 1)
    {
        tap(type_of<T>(), n);
    }

    void drag(Vec2 from, Vec2 to, Seconds span = 0.4s);
    void wheel(int notches_up);
    void type(std::string_view text);
    void key(Key key);

    void set_online(bool online);

    /// As in a window, or not: the clock keeps to real time, and the ear works on a thread of its own while the frames
    /// go on. When the game starts again its ear goes back to the driver's clock, and the game's clock stays as chosen.
    void hear_in_real_time(bool real);

    /// Quits as closing the window does, and starts again on the same home folder after `pause`.
    void restart(Seconds pause = 0s);

    /// Moves the calendar without running a frame.
    void skip_time(Seconds span);

    /// Runs a frame and saves it as a PNG.
    void shot(const std::filesystem::path& file);

    /// While there is a listener every frame is drawn in full, and it hears how long each took. Needs `shots`.
    void time_frames(std::function<void(Seconds)> listener);
    /// Whether the frame the listener just heard of made a new picture; one that did not only ran the game's step.
    bool timed_frame_showed() const;

    /// The texts the last frame drew, with line breaks as blanks.
    std::vector<std::string> texts();
    bool shows(std::string_view text);

    /// The live instances with their boxes, and the texts on screen.
    std::string dump();
    /// What dump reports, for a test to check: the texts the last frame drew with their areas, and the box of an
    /// instance, both in interface coordinates.
    std::vector<Label> labels();
    Rect box(const Object& instance);

    /// Seeded random taps, drags and keys, aimed mostly at live widgets.
    void monkey(Seconds span);

    /// Runs commands of the `drive` language, one a line. An error names the line.
    void run_script(std::string_view script, std::ostream& output);
    /// Runs each line as soon as it comes, so that what a script types may depend on what the game did before.
    void run_script(std::istream& lines, std::ostream& output);
    void run_script(std::string_view script);

    /// Faults fail the next frame, unless a test that expects them takes them first.
    std::vector<std::string> take_faults();

    static constexpr Seconds default_limit = 20s;

private:
    struct Rig;
    std::unique_ptr<Rig> rig;
};

} // namespace wb
