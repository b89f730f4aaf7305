/*
 * Runs one game from its first room to its end and owns the states its code asks for. The current
 * game is kept per thread, and the entry points set it before calling anything that may look it
 * up. A frame runs the handlers, sweeps the world, and only then acts on a requested restart or
 * end, so no room is emptied while its handlers are being walked.
 */
#include "runtime/engine/game.hpp"

#include "platform/device.hpp"
#include "runtime/engine/frame.hpp"

#include <stdexcept>

namespace wb {
namespace {

/// The one thing that cannot hang off a game: which game it is.
thread_local Game* current_game = nullptr;

} // namespace

Game::Game(Platform facilities, LaunchOptions options, unsigned seed, std::function<void()> room_start)
    : platform(std::move(facilities)), options(std::move(options)), random(seed),
      started_at(platform.device->monotonic_seconds()), canvas(platform.display.get()),
      room_start(std::move(room_start))
{
    make_current();
}

Game::~Game()
{
    // Instances and states go first and newest first, while all that their destructors may use is still there.
    Game* const previous = std::exchange(current_game, this);
    empty_room(false);
    while (!states_by_age.empty()) {
        // This local keeps the state alive until both containers have forgotten it. A state that
        // its destructor asks for is appended, and the loop takes it as well.
        const std::shared_ptr<void> newest = std::move(states_by_age.back());
        states_by_age.pop_back();
        std::erase_if(states, [&](const auto& entry) { return entry.second == newest.get(); });
    }
    current_game = previous == this ? nullptr : previous;
}

Game& Game::current()
{
    if (!current_game) throw std::logic_error("No game is running on this thread");
    return *current_game;
}

bool Game::runs_here()
{
    return current_game != nullptr;
}

void Game::make_current()
{
    current_game = this;
}

void Game::start()
{
    make_current();
    room_start();
}

bool Game::run_frame(bool show)
{
    make_current();
    ++frame;
    mixer.advance(uptime() - last_frame_at);
    last_frame_at = uptime();

    const bool drawn = Frame(*this).run(show);
    world.sweep();
    if (platform.display) platform.display->set_text_input(input.keyboard.is_visible());

    if (pending == Request::restart_room) {
        // Cleared first, so that a restart requested during the change of room stays pending for
        // the next frame.
        pending = Request::none;
        Frame(*this).announce_room_end();
        empty_room(true);
        room_start();
    }
    // The request stays set, so later frames get here again; `over` keeps the announcement to a
    // single time.
    if (pending > Request::restart_room) end();
    return drawn;
}

void Game::end()
{
    make_current();
    if (!std::exchange(over, true)) Frame(*this).announce_game_end();
}

void Game::empty_room(bool keep_persistent)
{
    for (Object* instance : world.of_type(type_of<Object>())) {
        if (World::is_destroyed(*instance) || (keep_persistent && instance->persistent)) continue;
        world.retire(*instance);
        scheduler.cancel_owner(instance->id);
        tweens.stop_owner(instance->id);
    }
    world.sweep();
}

void* Game::find_state(const Type& key, std::shared_ptr<void> (*make)())
{
    if (const auto found = states.find(&key); found != states.end()) return found->second;
    // States that `make` itself asks for are listed before this one, and so are destroyed after
    // it.
    std::shared_ptr<void> made = make();
    states_by_age.push_back(made);
    return states[&key] = made.get();
}

} // namespace wb
