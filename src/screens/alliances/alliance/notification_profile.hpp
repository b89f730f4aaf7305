#pragma once

#include "runtime/values.hpp"
#include "server/replies/alliance_replies.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <string>

namespace wb {

class gui_alliance_list;

/// A person in the founder's panels: one who asked to join (accept or turn down), a friend or a found player to
/// invite, or a line of news (who joined, who left).
class notification_profile : public Kind<notification_profile, btn_parent> {
public:
    /// Past the numbers that btn_parent keeps for its own.
    enum Event {
        make_buttons = 20,
        fetch_person = 21,
        invite = 23,
        accept = 24,
        reject = 25,
    };
    enum State : int { join_request_0 = 0, invite_candidate = 1, join_request = 2, information = 101 };
    static constexpr Vec2 size{580, 80};
    static constexpr double pitch = 86;

    State state = information;
    UserId user_id = -1;
    std::int64_t join_id = 0;
    std::string info_txt;
    int order_number = 0;
    std::string user_name;
    std::string town_name;
    int user_avatar = 0;
    bool highlighted = false;
    bool accepting = false; ///< The request was answered yes.
    Ref<gui_alliance_list> list;

    Ref<btn_parent> btn_invite;
    Ref<btn_parent> btn_accept;
    Ref<btn_parent> btn_reject;

protected:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_tapped() override;
    void draw_content() const override;

private:
    void find_person();
    void add_buttons();
    void send_invite();
    void answer_request(bool accepted);
    void leave_list();
    void take_invite_answer(const AllianceChangeAnswer& answer);

    bool asked_for_person = false;
    bool invited = false;
};

} // namespace wb
