#pragma once

#include "player/alliance_records.hpp"
#include "runtime/values.hpp"
#include "screens/alliances/alliance/gui_alliance.hpp"
#include "server/replies/alliance_replies.hpp"
#include "ui/lists/ui_scroller.hpp"

#include <string>
#include <vector>

namespace wb {

/// One alliance message of the learner's inbox: an invitation, with yes and no, or news of one. It fetches the sender
/// and the alliance as they are now.
class alliance_invitation : public Kind<alliance_invitation, btn_parent> {
    alliance_record invited_to; ///< As the server describes it now; its name is empty until it came.

public:
    /// Past the numbers that btn_parent keeps for its own.
    enum Event { fetch = 20, pressed = 22 };
    static constexpr Vec2 size{730, 80};
    static constexpr double pitch = 86;

    std::string entry; ///< "message id|kind-invitation-alliance-sender-action", as the player keeps it.
    std::int64_t message_id = 0;
    std::int64_t invite_id = 0;
    std::int64_t alliance_id = 0;
    UserId sender_id = 0;
    std::string notif_type;
    int order_number = 0;
    std::string sender_name;
    // The alliance, as `invited_to` has it.
    std::string& alliance_name = invited_to.name;
    int& alliance_level = invited_to.level;
    int& alliance_users = invited_to.current_users;
    int& alliance_max_users = invited_to.max_user;
    bool& alliance_is_private = invited_to.is_private;
    int& alliance_avatar = invited_to.icon;
    std::string alliance_status;
    std::string info_text;
    Ref<ui_scroller> list;
    Ref<btn_parent> btn_accept;
    Ref<btn_parent> btn_decline;

    /// Splits the entry into its fields.
    void take(const std::string& notification);

protected:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void draw_content() const override;

private:
    void find_sender();
    void fill_row(const ReplyValue& alliance);
    void answer(bool accepted);
    void take_answer(const AllianceChangeAnswer& answer);

    bool asked_for_sender = false;
    bool accepting = false;
};

/// The alliance messages of the learner's inbox: invitations to accept or turn down, and news of them.
class gui_alliance_invitations : public Kind<gui_alliance_invitations, p_alliance> {
public:
    enum Event { open_or_close = 0, build_rows = 1 };

    std::vector<Ref<alliance_invitation>> rows;
    Ref<ui_scroller> slider;

    /// A row whose invitation was answered, and did not lead into the alliance.
    void remove_row(const alliance_invitation& row);

private:
    void on_create() override;
    void on_back() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void build();
};

} // namespace wb
