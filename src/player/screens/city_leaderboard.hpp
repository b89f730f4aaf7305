#pragma once

#include "runtime/services.hpp"
#include "runtime/sprite.hpp"
#include "server/replies/social_replies.hpp"
#include "ui/lists/ui_scroller.hpp"

#include <string>
#include <vector>

namespace wb {

/// The tax report's second view: which board is asked for, and the rows that came.
class CityLeaderboard {
public:
    enum Action { by_level = 0, by_cash = 1, by_stars = 2, worldwide = 3, among_friends = 4, back = 5, find = 6 };
    enum class Status { ready, loading, timed_out };

    struct Row {
        int rank = 0;
        std::string mayor; ///< With the town in parentheses.
        std::string score;
        bool highlighted = false;
    };

    Status status = Status::ready;
    std::vector<Row> rows;

    /// Returns the analytics event that the action is known by.
    std::string apply(int action);

    Action category() const { return param; }
    bool is_worldwide() const { return type_is_top; }

    /// With nothing to their name the learner is on no board.
    bool can_find_learner() const;

    QueryFields entering_query() const;
    QueryFields query() const;
    void take_rows(const CityLeaderboardAnswer& reply);

    /// For a server that sends more rows than fit. The report owns it.
    Ref<ui_scroller> add_scroller(Vec2 report_centre, int layer);

    /// Draws round (0, 0), the centre of the report.
    void draw() const;

    static Sprite icon_of(Action category);

private:
    void draw_rows() const;

    Ref<ui_scroller> scroller;
    Action param = by_level;
    bool type_is_top = true;
    bool find_me = false;
    std::string category_part = "Level";
    std::string scope_part = "Global";
};

} // namespace wb
