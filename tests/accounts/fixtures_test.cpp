/*
 * Checks the state that two town fixtures hand over after five seconds: no modal window in either,
 * a town in the first, an online account in the second.
 */
#include "player/_player.hpp"
#include "server/http/requests.hpp"
#include "support/learner.hpp"
#include "town/fwd.hpp"
#include "ui/fwd.hpp"

namespace wb {
namespace {

TEST_F(TownTest, BeginsInTheTownWithNothingOpen)
{
    drive.wait(5s);
    EXPECT_TRUE(exists<_town>());
    EXPECT_FALSE(exists<p_modal_gui>());
}

TEST_F(OnlineTownTest, BeginsInTheTownWithAServerAccountAndNothingOpen)
{
    drive.wait(5s);
    EXPECT_TRUE(is_online() && the<_player>().i_curent_acc_online);
    EXPECT_FALSE(exists<p_modal_gui>());
}

} // namespace
} // namespace wb
