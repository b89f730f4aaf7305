#pragma once

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/_mgc.hpp"
#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "player/levels.hpp"
#include "support/stage.hpp"

namespace wb {

/// A loaded player with an account, on a stage without start-up, login, server or town.
class LonePlayerTest : public testing::Test {
protected:
    static constexpr UserId uid = 77;

    LonePlayerTest()
    {
        drive.game();
        create<_meta>();
        create<_mgc>();
        const int index = add_account_record();
        change_account(index, [](AccountRecord& record) {
            record.identity.user_id = uid;
            record.profile.chat = "Maya";
            record.profile.city = "Sun Town";
        });
        scp_set_last_account(index);
        reload();
    }

    /// Replaces the player with one that knows only what is on disk.
    static void reload()
    {
        destroy_all<_player>();
        create<_player>()->user_event(_player::load);
        set_level(player(), player().iLevel);
    }

    static _player& player() { return the<_player>(); }

    Driver drive{empty_stage()};
};

} // namespace wb
