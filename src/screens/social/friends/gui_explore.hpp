#pragma once

#include "server/replies/social_replies.hpp"
#include "town/town_listener.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

/// A town to visit: the mayor's picture, name and level, and a label that invites a visit. Its tap takes the learner
/// to that town.
class btn_explore_visit : public Kind<btn_explore_visit, btn_parent> {
public:
    enum Event { fill = 2 };

    UserId iUID = 0;
    bool loaded = false;
    std::string sUserName; ///< The town.
    std::string sChatName; ///< The mayor.
    int iLevel = 0;

protected:
    void on_create() override;
    void on_user_event(int event) override;
    void on_dispatch() override;
    void draw_content() const override;
};

/// Five towns of other players picked at random, each a tap away from a visit; refreshing picks five more.
class gui_explore : public Kind<gui_explore, p_modal_gui>, public TownListener {
public:
    enum Event { open_or_close = 0, build_controls = 1, dismiss_tiles = 2, refresh = 7 };

    void on_object_row_opened() override { user_event(open_or_close); }
    static constexpr int rows_per_page = 5;
    static constexpr double row_spacing = 95;

    std::vector<Ref<btn_explore_visit>> tiles;
    bool awaits_answer = false;
    /// The last answer held no town: the window shows no rows, only a line that nobody is there yet.
    bool no_towns = false;

    /// Goes without a word, for a visit that starts.
    void dismiss_for_visit();

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;
    void on_opening() override;
    void on_opened() override;
    void on_closing() override;

    void build();
    void lay_out_rows();
    void ask_for_towns();
    void remove_tiles();

    std::string towns; ///< The ids that the last answer gave, joined by ",".
    bool refresh_locked = false;
    bool first_fill = true;
    int fill_count = 0;
    double title_alpha = 0;
};

} // namespace wb
