#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "minigames/fwd.hpp"
#include "player/_player.hpp"
#include "screens/login/btn_profile_select.hpp"
#include "screens/login/fwd.hpp"
#include "screens/tutorial/fwd.hpp"
#include "support/learner.hpp"
#include "town/fwd.hpp"
#include "town/town.hpp"
#include "ui/fwd.hpp"

#include <gmock/gmock.h>

#include <cstdlib>

// A restless child, from a fresh home and from a town with money to spend. This is the short round; tools/soak runs
// the long one by setting the seed and the minutes.
namespace wb {
namespace {

constexpr Seconds time_to_find_the_way_out = 30min;

unsigned setting(const char* name, unsigned fallback)
{
    const char* value = std::getenv(name);
    return value ? static_cast<unsigned>(std::atoi(value)) : fallback;
}

bool is_in_open_town()
{
    return exists<_town>() && the<_town>().town_loaded && !the<_town>().disable_open_setting &&
           !exists<p_modal_gui, p_slide_gui, p_gui_mg_parent, gui_mg_select, gui_prologue>();
}

/// A guest whose welcome gifts and tutorial still wait, and who has earned nothing: the next start rightly removes her
/// from the device, and the front door then offers a new town. The start asks more before it removes a guest (her
/// town as it was given, no placement game, no friend of her own); this asks less, so it never takes for played a
/// guest whom the start may remove.
bool is_guest_who_never_played()
{
    const _player& player = the<_player>();
    const AccountRecord record = account_record(current_account_index());
    return record.standing.isGuest && record.prompts.bGiveStartingFunds && record.prompts.bPlayTutorial &&
           player.iLevel == 1 && player.iCash == 0 && player.iXp == 0 && player.iSpecial1 == 0 && player.iSpecial2 == 0;
}

class Monkey : public OnlineTest {
protected:
    /// The seed also picks the device, and whether there is a server.
    DriverOptions options()
    {
        const DriverOptions offline{.device = seed / 2 % 2 ? LaunchOptions::Profile::phone : LaunchOptions::Profile::pc,
                                    .seed = seed};
        return seed % 2 ? offline : online(offline);
    }

    void play_and_come_back()
    {
        drive.monkey(1min * setting("WORDBOROUGH_MONKEY_MINUTES", 3));
        for (const Seconds limit = uptime() + time_to_find_the_way_out; !is_in_open_town(); drive.monkey(0.1s))
            ASSERT_LT(uptime(), limit) << "no way back to the town from\n" << drive.dump();

        const UserId learner = the<_player>().iUID;
        const bool may_be_removed = is_guest_who_never_played();
        drive.restart();
        come_back_as(learner, may_be_removed);
        for (const auto& file : std::filesystem::directory_iterator(drive.home()))
            EXPECT_THAT(file.path().filename().string(), testing::Not(testing::HasSubstr(".kept-")));
        if (!exists<_town>()) return;
        EXPECT_EQ(the<_player>().iUID, learner);
        EXPECT_GT(count<p_building>(), 0);
    }

    /// The town comes back at once, or, when the child switched the automatic login off in the settings, after she
    /// picks her profile again. A guest who never played may instead be gone, and the front door without her.
    void come_back_as(UserId learner, bool may_be_removed)
    {
        drive.until(
            [] {
                return is_in_open_town() || (exists<btn_profile_select>() && the<btn_profile_select>().btn_loaded) ||
                       exists<gui_add_profile>();
            },
            "the town or the profiles");
        if (may_be_removed && !exists<_town>() && scp_get_account_index_by_uid(learner) == no_account) return;
        ASSERT_NE(scp_get_account_index_by_uid(learner), no_account) << "she is gone from the device";
        if (!exists<_town>()) {
            drive.wait(1s);
            for (const btn_profile_select* tile : all<btn_profile_select>())
                if (tile->visible && account_record(tile->acc_index).identity.user_id == learner) {
                    drive.tap(tile->bounds().centre());
                    break;
                }
        }
        reach_town(drive);
    }

    unsigned seed = setting("WORDBOROUGH_MONKEY_SEED", 1);
    Driver drive{options()};
};

TEST_F(Monkey, FromAFreshHome)
{
    play_and_come_back();
}

TEST_F(Monkey, FromABuiltTown)
{
    start_in_town(drive, {.cash = 500'000});
    play_and_come_back();
}

} // namespace
} // namespace wb
