#pragma once

#include "accounts/account_mirror.hpp"
#include "data/xml/xml.hpp"
#include "player/alliance_cache.hpp"
#include "player/player_fields.hpp"
#include "runtime/object.hpp"
#include "runtime/state.hpp"
#include "server/http/reply_counter.hpp"

namespace wb {

struct ServerPlayerData;

/// The signed-in learner. Everyone reads and changes its fields directly, and saves with `scp_player_save`. It also
/// finishes every login and keeps the tax clock. A logout replaces it with a new one.
class _player : public Kind<_player>,
                public AccountMirror,
                public PlayerSession,
                public PlayerWallet,
                public PlayerTown,
                public PlayerSocial,
                public PlayerLearning,
                public PlayerRewards,
                public PlayerTaxes,
                public PlayerReminders,
                public AllianceCache,
                public ReplyCounter {
public:
    enum Event {
        answered = 1, ///< The callback of every request whose reply needs nothing more.
        refresh_missions = 2,
        count_callback = 3,
        collect_taxes = 4,
        stop_tax_timer = 6,
        start_tax_timer = 8,
        tax_batch = 9,
        keep_local_save = 10,
        end_of_login = 12,
        load = 13,
        save = 14,
        login_fetch = 15,
    };
    enum Alarm { fetch_time_out = 0, tax_watchdog = 1, finish_login = 3 };

    /// The open save; none before the first load. Features keep elements of their own in it, below "root.player.".
    Xml player_data_xml;

    /// For the login, after `load`: takes and saves the server's copy, unless this device has played since.
    void adopt_server_copy(const ServerPlayerData& copy);

    /// What a feature keeps for this login only, as a type of its own folder: `feature_state<ChatBan>()`. It goes
    /// with the player at logout.
    template <class T>
    T& feature_state()
    {
        return features.get<T>();
    }

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_game_end() override;

    StateShelf features;
};

} // namespace wb
