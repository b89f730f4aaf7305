#pragma once

#include "minigames/framework/result/minigame_result.hpp"
#include "minigames/fwd.hpp"
#include "runtime/ease.hpp"
#include "runtime/object.hpp"
#include "runtime/view.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

#include <optional>

namespace wb {

/// Shows how a game went, counts a good play towards the next unlock, and once the reward cards are done offers play
/// again and finish. Both buttons report to the game's window, which closes this screen as it closes itself.
class gui_mg_result : public Kind<gui_mg_result, p_window> {
public:
    enum Event { read_results = 1, leave = 2, build_buttons = 3, hand_over = 4, action = 5 };
    enum Action { close = 0, next_page = 1, previous_page = 2 };

    /// The panel of the standard layout. Play again and finish stand on its lower edge, towards its corners.
    /// The medal pops in from twice its size.
    static constexpr double medal_pop_from = 2;
    static constexpr Ease medal_pop = Ease::in_out_back;
    static constexpr Rect standard_panel = Rect::centred(screen_centre.x, screen_centre.y + 4, 1000, 640);
    /// From the panel's side to the centre of a button on its lower edge.
    static constexpr double corner_button_inset = 135;
    /// Finish stands on the standard panel's lower edge, towards its right corner, and so does a game's own button
    /// that leads on from a result of its own.
    static constexpr Vec2 finish_at{standard_panel.right() - corner_button_inset, standard_panel.bottom() - 6};

    int mg_index = 0;
    MinigameResult result; ///< Set by the opener.

    bool review = false;        ///< The game's word review is open, and the totals make way for it.
    double image_alpha_0 = 0;   ///< Of the game's own summary.
    bool offers_review = false; ///< The window's review button comes with the other two.
    bool draw_medal = false;
    /// Where the medal is drawn now, as it pops in and after.
    Rect won_medal_box() const;
    int unlocked_mg = 0;
    int curr_page = 0;
    ResultScore score;

    Ref<btn_gui_next> b_again;
    Ref<btn_gui_yes_text> b_finish;

    /// Hides the screen with its buttons, which take no taps meanwhile, or brings them back.
    void set_hidden(bool hidden);
    /// Its game deals the reward cards, now or soon, and the screen waits for them to end before it shows its buttons:
    /// the cards won beckon meanwhile, so that the learner sees that something comes.
    bool awaits_cards() const;

protected:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opening() override;
    void on_closing() override;
    void on_draw_interface() override;

    bool start_draw = false;
    bool is_closing = false; ///< It is on its way out, or will never show.
    bool has_buttons = false;
    double entrance = 0; ///< From 0 to 1 while the summary comes in.
    double beckon = 0;   ///< From 0 to 1 and back, while the cards won wait to be dealt.
    Widgets arrows;

    /// Play again and finish, in the look of a score board or of the standard panel; play again stands at `x`. A
    /// score board's buttons take `board_scale`.
    void add_play_buttons(double x, bool is_board, double board_scale = 1);
    /// The corner buttons' labels wrap, and both take the size at which the longer of them fits.
    void match_corner_labels();
    /// How far the reward cards that stand in front of the result hide it, from 0 to 1.
    static double hidden_by_cards();

private:
    void give_up_opening();
    void take_results();
    void count_play();
    void add_buttons();
    void add_page_buttons();
    int last_page() const;
    void do_action();
    void announce_unlock();

    void draw_standard_layout() const;
    void draw_score_board() const;
    void draw_won_medal() const;
    std::optional<double> beckoning() const;
    Vec2 won_medal_place() const;

    DelayedCall opening;
    double unlock_at_value = 0;
    double image_alpha_1 = 0; ///< Of the medal's glow.
    double image_scale_1 = 1; ///< Of the medal.
};

/// Creates the result screen, unless there is one already: then that one is returned as it is.
Ref<gui_mg_result> scp_create_gui_mg_result(int mg, int layer, const MinigameResult& result, bool duel = false);

} // namespace wb
