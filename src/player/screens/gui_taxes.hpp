#pragma once

#include "player/screens/city_leaderboard.hpp"
#include "player/screens/tax_figures.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>

namespace wb {

class gui_tax_money;

/// The tax report. It shows what the town has paid since the last collection, and behind that the towns' leaderboard.
/// OK sends five money bags to the cash counter, closes the month and pays.
class gui_taxes : public Kind<gui_taxes, p_modal_gui> {
public:
    enum Event {
        open_or_close = 0,
        show_buttons = 1,
        accept = 3,
        switch_view = 4,
        board_action = 5,
        board_timed_out = 8,
        rebuild_buttons = 10,
    };

    TaxFigures figures;
    CityLeaderboard board;
    Ref<btn_parent> b_yes;

private:
    void on_create() override;
    void on_back() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_room_end() override;
    void on_draw_interface() override;
    void on_opening() override;
    void on_opened() override;
    void on_closing() override;

    void add_money_bags();
    void remove_money_bags();
    void add_report_buttons();
    void add_board_buttons();
    void restyle_board_buttons();
    void change_buttons();

    void send_money_bags();
    void toggle_board();
    void act_on_board();
    void request_board(const QueryFields& query);
    void take_board(const std::optional<CityLeaderboardAnswer>& answer);

    std::vector<Ref<gui_tax_money>> money_bags;
    std::vector<Ref<btn_parent>> board_buttons; ///< By their action.
    DelayedCall board_time_out;
    bool shows_board = false;
    bool is_collecting = false;
    double figures_alpha = 1;
    double board_alpha = 0;
};

/// Opens the report, unless it is open already.
void open_tax_report();

} // namespace wb
