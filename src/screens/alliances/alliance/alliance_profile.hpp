#pragma once

#include "player/alliance_cache.hpp"
#include "server/replies/alliance_replies.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <string>

namespace wb {

class gui_alliance_list;

/// One member in the members tab: the rank's icon, the mayor's name and the day she joined. A tap selects it, and the
/// alliance screen shows that member's card. The founder also finds, on everybody else's row, a button that makes
/// the member an admin or a member again, and one that asks the member to leave.
class alliance_profile : public Kind<alliance_profile, btn_parent> {
public:
    /// Past the numbers that btn_parent keeps for its own.
    enum Event { promote = 24, kick = 25 };
    static constexpr Vec2 size{580, 80};
    static constexpr double pitch = 86;

    alliance_member_record alliance_member_map;
    Ref<gui_alliance_list> list;
    int order_index = 0;
    std::string last_login; ///< The joining day as day/month/year.
    int icon_image_index = 0;
    bool is_my_profile = false;
    bool admin = false; ///< The learner founded the alliance.
    bool selected = false;
    bool pending_friend_request = false;

    bool trying_to_upgrade = false;
    bool upgrading = false; ///< The request out makes an admin, rather than a member again.
    bool trying_to_kick_user = false;

    Ref<btn_parent> btn_promote_user;
    Ref<btn_parent> btn_kick_user;

    /// Takes the member record and the date shown under the name, and makes the founder's buttons.
    void take(const alliance_member_record& member, bool viewer_is_admin);

protected:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_tapped() override;
    void draw_content() const override;

private:
    void add_buttons();
    void change_rank();
    void ask_to_leave();
    void take_rank_answer(const AllianceChangeAnswer& answer);
    void take_kick_answer(const AllianceChangeAnswer& answer);
    void show_rank();
};

/// "5/3/2021": day, month and year without leading zeros; "-" for no day.
std::string day_of(std::int64_t timestamp);

/// What the server said, or, when no answer came, that none did.
std::string server_words(const std::string& message);

} // namespace wb
