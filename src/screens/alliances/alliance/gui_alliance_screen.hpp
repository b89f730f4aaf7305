#pragma once

#include "player/alliance_cache.hpp"
#include "server/replies/alliance_replies.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <string>
#include <vector>

namespace wb {

class gui_alliance_screen;

/// One member in the members tab: the rank's icon, the mayor's name and the day she joined. A tap selects it, and the
/// alliance screen shows that member's card.
class alliance_profile : public Kind<alliance_profile, btn_parent> {
public:
    static constexpr Vec2 size{580, 80};
    static constexpr double pitch = 86;

    alliance_member_record alliance_member_map;
    int order_index = 0;
    std::string last_login; ///< The joining day as day/month/year.
    int icon_image_index = 0;
    bool is_my_profile = false;
    bool selected = false;

    /// Takes the member record and the date shown under the name.
    void take(const alliance_member_record& member);

protected:
    void on_create() override;
    void on_destroy() override;
    void on_tapped() override;
    void draw_content() const override;
};

/// The body of a member's alliance window: the tab that the controller chose. There is only ever one.
class gui_alliance_screen : public Kind<gui_alliance_screen>, public AllianceReadReply {
public:
    enum Event { rebuild = 0, member_selected_event = 6, members_answered = 16 };

    int state = -1; ///< The tab, as the controller's Tab.
    Rect frame;     ///< The controller's frame, in which the tab is laid out.

    bool member_selected = false;
    alliance_member_record selected_alliance_member_map;
    bool clean_selected_alliance_member_info = false;

    std::vector<Ref<alliance_profile>> member_rows;

    /// Run by a row that was tapped, or by one that goes away.
    void select(alliance_profile& row);
    void forget(const alliance_profile& row);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    Rect in_frame(Rect area) const;
    void remove_rows();
    void build_member_rows();
    void draw_members_tab() const;
    void draw_member_card() const;
};

} // namespace wb
