#pragma once

#include "player/alliance_records.hpp"
#include "runtime/json.hpp"
#include "screens/alliances/alliance/gui_alliance.hpp"
#include "server/http/game_data.hpp"
#include "server/replies/alliance_replies.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"

#include <string>
#include <vector>

namespace wb {

class tb_text_left_aligned;
class ui_scroller;
struct GameDataMessage;

/// One alliance of a search: its badge, name, founder and level. A tap selects it.
class gui_alliance_list_element : public Kind<gui_alliance_list_element, btn_parent> {
public:
    alliance_record alliance;
    bool clicked = false;

protected:
    void on_create() override;
    void on_tapped() override;
    void draw_content() const override;
};

/// Finding an alliance by its name and asking to join it. A public alliance with room takes the learner at once; a
/// private one records her request for its creator.
class gui_alliance_find : public Kind<gui_alliance_find, p_alliance>, public InfoDialogHost {
public:
    enum Event {
        open_or_close = 0,
        build_widgets = 1,
        row_selected = 2,
        join_pressed = 3,
        joined_seen = 6,
        search = 10
    };
    static constexpr int search_results_to_display = 5; ///< Asked of every search.
    static constexpr int search_results_page = 0;

    std::vector<ReplyValue> alliances_list; ///< The last search's alliances, as the server gave them.
    std::vector<Ref<gui_alliance_list_element>> search_results_arr;
    bool display_no_search_results = false;
    alliance_record selected; ///< Its id is 0 while none is.
    bool join_clicked = false;

    Ref<tb_text_left_aligned> tb_find;
    Ref<btn_alliance_big> btn_join;
    Ref<ui_scroller> list;

    /// Run by the row that was tapped.
    void select(gui_alliance_list_element& row);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_opening() override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void build();
    void ask_alliances(const GameDataMessage& message, const Json& query);
    void send_search();
    void take_list();
    void remove_rows();
    void send_join();
    void take_join(const AllianceChangeAnswer& answer);
    void open_alliance();
    /// What the join button offers for the alliance chosen.
    enum class JoinState { nothing_chosen, open, full, requested };
    static JoinState state_of(const alliance_record& alliance);
    void set_join_button(JoinState state);
    void draw_selected() const;
};

} // namespace wb
