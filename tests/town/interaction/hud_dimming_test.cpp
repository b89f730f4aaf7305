#include "rewards/rewards.hpp"
#include "support/seen.hpp"
#include "town/interaction/hud/gui_quick_profile_data.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <functional>
#include <ostream>
#include <string>

namespace wb {
namespace {

/// The mean brightness of the area's pixels, 0 to 255.
double brightness(const Bitmap& screen, Rect area)
{
    double sum = 0;
    int pixels = 0;
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.bottom()); ++y)
        for (int x = static_cast<int>(area.x); x < static_cast<int>(area.right()); ++x, ++pixels) {
            const Pixel pixel = screen.at(x, y);
            sum += (pixel.red + pixel.green + pixel.blue) / 3.0;
        }
    return pixels > 0 ? sum / pixels : 0;
}

/// A window that leaves the corner of the cash and the stars free, as it comes over the town.
struct Opener {
    std::string name;
    std::function<void(Driver&)> open;
};

void PrintTo(const Opener& opener, std::ostream* out)
{
    *out << opener.name;
}

class HudUnderWindows : public SeenTest, public testing::WithParamInterface<Opener> {};

// The cash and the stars lie under the window's dimming as the town does, so that the window stands out and the
// corner does not look as if it took taps.
TEST_P(HudUnderWindows, DimsTheCashAndTheStars)
{
    drive.wait(2s);
    const Bitmap before = shoot(GetParam().name + "_before.png");
    GetParam().open(drive);
    drive.until([] { return modal_is_showing(); }, "the window");
    drive.wait(2s);
    const Bitmap after = shoot(GetParam().name + ".png");
    EXPECT_LT(brightness(after, counters_area()) / brightness(before, counters_area()), 0.7)
        << "the cash and the stars stay bright";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HudUnderWindows,
    testing::Values(Opener{"question",
                           [](Driver&) {
                               scpGetUserConfirm<p_gui_user_confirm>({.title = "confirm", .body = "exit_town_confirm"});
                           }},
                    Opener{"level_up", [](Driver&) { scp_delayed_context(context_action::level_up); }}),
    [](const testing::TestParamInfo<Opener>& info) { return info.param.name; });

} // namespace
} // namespace wb
