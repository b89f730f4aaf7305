#include "bench/scenes.hpp"

#include "accounts/account_files.hpp"
#include "art/kit.hpp"
#include "art/town.hpp"
#include "minigames/actions.hpp"
#include "minigames/framework/catalogue.hpp"
#include "platform/platform.hpp"
#include "runtime/engine/game.hpp"
#include "support/lone_town.hpp"
#include "support/minigame.hpp"
#include "town/interaction/context_actions.hpp"

namespace wb::bench {
namespace {

constexpr int floor_sprites = 40;
constexpr int minigame_count = 14;
constexpr int level_with_every_game = 3;

class BareFloor : public Kind<BareFloor> {
    void on_draw_town() override { draw_sprite(spr::city_back, 0, 0); }

    void on_draw_interface() override
    {
        for (int n = 0; n < floor_sprites; ++n) draw_sprite(spr::button_round, 60 + n % 10 * 120, 60 + n / 10 * 180);
    }
};

} // namespace

void start_bare_floor()
{
    create<BareFloor>();
}

void settle_in_grown_town(Driver& drive, std::size_t objects)
{
    start_in_town(drive, {.cash = 50'000});
    place_learner(drive, level_with_every_game);
    drive.game().end();

    const std::string file = account_file("player_save", the<_player>().iUID);
    const Xml save = xmlFromFile(file);
    xmlSetData(save, "root.player.dTown", grown_town(objects).buildings);
    xmlToFile(save, file);

    drive.restart();
    reach_town(drive);
    drive.wait(10s);
}

std::vector<int> playable_minigames()
{
    std::vector<int> numbers;
    for (int number = 1; number <= minigame_count; ++number)
        if (minigame_exists(number) && is_action_offered(context_action::minigame(number))) numbers.push_back(number);
    return numbers;
}

DriverOptions with_pixels(DriverOptions options)
{
    options.shots = std::filesystem::temp_directory_path();
    // As in the real game, and unlike a test's, pictures are decoded on other threads.
    options.equip = [equip = std::move(options.equip)](Platform& platform) {
        if (equip) equip(platform);
        platform.pace = Pace::background;
    };
    return options;
}

} // namespace wb::bench
