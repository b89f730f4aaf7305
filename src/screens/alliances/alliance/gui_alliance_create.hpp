#pragma once

#include "core/numbers.hpp"
#include "screens/alliances/alliance/gui_alliance.hpp"
#include "server/replies/alliance_replies.hpp"

#include <string>
#include <vector>

namespace wb {

class btn_checkbox;
class tb_text_left_aligned;

/// One of the six badges an alliance may wear; the chosen one sits large on a highlight.
class btn_alliance_badge : public Kind<btn_alliance_badge, btn_parent> {
public:
    int badge_id = 0;
    bool selected = false;

protected:
    void on_create() override;
    void on_tapped() override;
    void draw_content() const override;
};

/// Founding an alliance: its badge, name and description, and whether it is private. The price is charged once the
/// server has made the alliance, and the learner then finds herself in it.
class gui_alliance_create : public Kind<gui_alliance_create, p_alliance> {
public:
    enum Event {
        open_or_close = 0,
        build_widgets = 1,
        badge_chosen = 2,
        create_pressed = 3,
        success_seen = 5,
        save_pressed = 6,
        private_toggled = 8
    };
    static constexpr double creation_price = 1'000'000;
    static constexpr int name_limit = 25;
    static constexpr int info_limit = 140;
    static constexpr int shortest_name = 4;
    static constexpr int shortest_info = 6;

    bool is_create = true;
    int selected_badge = 0;
    std::string alliance_name_inject;
    std::string alliance_info_inject;
    bool is_private = false;

    const std::string str_creation_price = cash_text(creation_price);

    bool create_clicked = false;  ///< A request waits for its answer.
    bool change_clicked = false;  ///< Likewise, in edit mode.
    ReplyValue alliance_data_obj; ///< The alliance as the server made or changed it.

    Ref<tb_text_left_aligned> tb_alliance_name;
    Ref<tb_text_left_aligned> tb_alliance_descripion;
    Ref<btn_checkbox> btn_is_private;
    std::vector<Ref<btn_alliance_badge>> badges;

    /// Run by a badge that was chosen.
    void choose_badge(int badge);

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
    void send_creation();
    void take_creation(const AllianceChangeAnswer& answer);
    bool names_are_long_enough(const std::string& name, const std::string& info, bool editing) const;
    Json alliance_fields(const std::string& name, const std::string& info) const;
    void send_update();
    void take_update_answer(const AllianceChangeAnswer& answer);
    void store_alliance();
};

} // namespace wb
