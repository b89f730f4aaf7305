#pragma once

#include "server/replies/social_replies.hpp"
#include "ui/dialogs/p_gui_user_confirm.hpp"

#include <string>

namespace wb {

/// What became of a friend request the learner sent: it went out, or it was refused, and then how long until she
/// may ask again, counting down by the minute.
class gui_friend_req_popup : public Kind<gui_friend_req_popup, p_gui_user_confirm> {
public:
    enum Result { refused = 0, sent = 1 };

    int typeID = sent;
    int time = 0; ///< Minutes until she may ask again; 0 when the server did not say.
    int hours = 20;
    int minutes = 0;
    bool display = false; ///< From the first tick on.
    double separator_alpha = 0;

    /// One minute less, down to none.
    void tick();
    void blink();

protected:
    void on_create() override;
    void draw_content() const override;
};

/// Sets up a dialog that scpGetUserConfirm opened as a gui_friend_req_popup.
void show_request_countdown(Ref<> dialog, bool sent, int minutes_left);

/// What a refused friend request says: the server's reason ("You are friends already."), or the general words when
/// it gave none, as when the request was lost on the way.
std::string friend_request_refusal(const FriendRequestAnswer& answer);

/// Tells the learner what became of her friend request: it is on its way; she asked already, and may ask again when
/// the countdown ends; or the server refused it for the reason it gives.
Ref<> show_friend_request_answer(const FriendRequestAnswer& answer);

} // namespace wb
