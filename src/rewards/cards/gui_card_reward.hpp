#pragma once

#include "rewards/cards/o_card_reward.hpp"
#include "rewards/rewards.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <deque>
#include <list>
#include <set>

namespace wb {

/// Pays the learner for playing: it deals up to five cards face down, and each tap turns one over. Whatever cuts it
/// short, every card that was earned is paid. It is opened through rewards/rewards.hpp.
class gui_card_reward : public Kind<gui_card_reward, p_modal_gui> {
public:
    enum Event { open_or_close = 0, turn_next = 4 };

    // Round the screen's centre: the table with the cards stands left of the middle, and the column that sums up what
    // they paid on the panel at its right. Beside a table in the middle, the column stood astride the panel's edge.
    static constexpr Rect panel_area = Rect::centred(0, 0, 1140, 625);
    static constexpr double table_x = -120;

    struct QueuedRound {
        CardRound round;
        std::string reward_source;  ///< The reason that the server is given.
        bool nothing_right = false; ///< The cards of a game without one right answer do not praise it.
    };

    struct Total {
        int type = 0;
        int icon = 0;
        double value = 0;
    };

    std::deque<QueuedRound> queues; ///< The rounds that are not dealt yet.
    std::string tracking_header;    ///< The prefix of its analytics events.
    Callback closing_callback;
    bool call_from_prolog_skip = false;

    std::vector<Ref<o_card_reward>> card_list; ///< In the order they are turned.
    int count_rewards = 0;                     ///< How many of them are.
    std::vector<Total> rewards;
    bool is_loading = true; ///< Taps are ignored.
    bool closing = false;   ///< The last card is turned, and a tap closes it.

    /// Turns the cards on the table, closes, and hands over the rounds it has not dealt.
    std::deque<QueuedRound> give_way();

private:
    void on_create() override;
    void on_destroy() override;
    void on_game_end() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_global_release() override;
    void on_draw_interface() override;

    void open();
    void deal();
    Ref<o_card_reward> lay_card(const std::string& card_id, int slot, double slot_x);
    void turn_next_card();
    void apply(o_card_reward& card);
    void replace_card();
    void card_applied(const Prize& prize);
    void end_round();
    void send_cards_away(Seconds gap);
    void finish();
    void hurry();
    void close();

    void award(o_card_reward& card);
    void grant(const Prize& prize);
    void settle();

    void draw_totals() const;
    void draw_prompt() const;

    std::string reward_source; ///< Of the round on the table.
    bool nothing_right = false;
    std::set<int> card_taken_type;
    std::list<Prize> owed; ///< Shown, and to be paid as their icons land.
    DelayedCall next_step;
    bool is_over = false;
    double dimming = 0;
    double totals_alpha = 0;
    double totals_pop = 1;
    double check_alpha = 0;
    double bob = 0;
};

} // namespace wb
