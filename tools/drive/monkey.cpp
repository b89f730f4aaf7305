/*
 * Plays the game at random for a span of virtual time. Each round draws a mood from the rig's
 * seeded generator, turns it into a tap, drag, wheel turn, key or text through the driver, and now
 * and then rests. When the game ends without a fault it is started again, and play goes on until
 * the span is over.
 */
#include "drive/rig.hpp"

namespace wb {
namespace {

constexpr std::array keys{Key::back, Key::enter, Key::backspace, Key::tab, Key::left, Key::right};
constexpr std::array<std::string_view, 6> typing{"cat", "Sun Town", "7", "a&b=%<#>", "żółw नमस्ते", "  "};

/// Makes up what a restless child might do next.
class Monkey {
public:
    Monkey(Driver& drive, std::mt19937& whim) : drive(drive), whim(whim) {}

    void act()
    {
        // Out of a hundred: 68 widget taps, 10 taps anywhere, 9 drags, 3 wheel turns of -3 to 3, 5
        // keys and 5 texts.
        const int mood = below(100);
        if (mood < 68)
            drive.tap(on_a_widget());
        else if (mood < 78)
            drive.tap(anywhere());
        else if (mood < 87)
            drag();
        else if (mood < 90)
            drive.wheel(below(7) - 3);
        else if (mood < 95)
            drive.key(keys[below(keys.size())]);
        else
            drive.type(typing[below(typing.size())]);
        drive.step(below(4) == 0 ? below(45) : 0);
    }

private:
    int below(std::size_t limit) { return static_cast<int>(whim() % limit); }

    Vec2 anywhere()
    {
        return {1.0 * below(static_cast<int>(screen_width)), 1.0 * below(static_cast<int>(screen_height))};
    }

    /// The front layers are likelier, as they are for a child.
    Vec2 on_a_widget()
    {
        std::vector<std::pair<int, Vec2>> spots;
        for (const Object* instance : Target::all<Object>().instances())
            if (const auto point = instance->visible ? point_on(*instance) : std::nullopt)
                spots.emplace_back(instance->depth, *point);
        if (spots.empty()) return anywhere();
        std::ranges::stable_sort(spots, {}, &std::pair<int, Vec2>::first);
        // The inner draw limits the outer one, which favours low depths: of three spots the first
        // is taken 11 times in 18, the second 5 and the last 2.
        return spots[below(below(spots.size()) + 1)].second;
    }

    void drag()
    {
        const Vec2 from = on_a_widget();
        const Vec2 to = below(2) == 0 ? on_a_widget() : anywhere();
        drive.drag(from, to, Frames{1 + below(15)});
    }

    Driver& drive;
    std::mt19937& whim;
};

} // namespace

void Driver::monkey(Seconds span)
{
    Monkey monkey(*this, rig->whim);
    for (const double end = rig->device->elapsed + span.count(); rig->device->elapsed < end;) {
        try {
            game();
            monkey.act();
        } catch (const DriveError&) {
            // Only a plain ending is forgiven; a fault in the last frame still reaches the caller.
            if (!rig->game->is_over() || rig->faulted) throw;
            rig->start_game(); // It found the way out, and comes straight back in.
        }
    }
}

} // namespace wb
