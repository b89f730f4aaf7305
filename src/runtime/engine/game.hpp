#pragma once

#include "platform/platform.hpp"
#include "runtime/engine/input_state.hpp"
#include "runtime/engine/mixer.hpp"
#include "runtime/engine/scheduler.hpp"
#include "runtime/engine/transfers.hpp"
#include "runtime/engine/tweens.hpp"
#include "runtime/engine/world.hpp"
#include "runtime/graphics/canvas.hpp"
#include "runtime/services.hpp"

#include <random>

namespace wb {

/// One run of the game, and everything that run owns. The runtime's free functions act on the current game, so a test
/// can hold two and step them in turn. Only the program's entry points and the runtime itself include this.
class Game {
public:
    enum class Request { none, restart_room, restart_game, quit };

    /// Becomes the current game.
    Game(Platform platform, LaunchOptions options, unsigned seed, std::function<void()> room_start);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    static Game& current();
    /// Whether a game runs on this thread, for the helpers that serve outside one too.
    static bool runs_here();
    void make_current();

    /// Fills the room.
    void start();

    /// Draw handlers always run; they reach the display only when `show` is set, and only if the picture differs from
    /// the last one. True when there is a new picture, which the caller presents.
    bool run_frame(bool show);

    /// Lets every instance save, once.
    void end();

    /// Asks for something at the end of the frame. Of two requests the more drastic holds.
    void request(Request wanted) { pending = std::max(pending, wanted); }
    bool is_over() const { return over; }
    bool wants_restart() const { return pending == Request::restart_game; }

    void* find_state(const Type& key, std::shared_ptr<void> (*make)());

    Platform platform;
    LaunchOptions options;
    std::mt19937 random;
    std::int64_t frame = 0;
    double started_at = 0;
    Rect camera{0, 0, 2 * screen_width, 2 * screen_height};
    std::vector<std::string> faults; ///< Each different one, in order.

    InputState input;
    Mixer mixer;
    Canvas canvas;
    Transfers transfers;
    Scheduler scheduler;
    Tweens tweens;
    World world;

private:
    void empty_room(bool keep_persistent);

    std::function<void()> room_start;
    std::unordered_map<const Type*, void*> states;
    std::vector<std::shared_ptr<void>> states_by_age;
    Seconds last_frame_at{};
    Request pending = Request::none;
    bool over = false;
};

} // namespace wb
