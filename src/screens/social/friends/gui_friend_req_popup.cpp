/*
 * Tells the learner how her friend request ended, in a plain confirmation or in a popup that
 * counts down hours and minutes. show_friend_request_answer picks the dialog and passes the kind
 * and the wait on through show_request_countdown. The popup splits the wait one frame after its
 * creation, and from then on tick and blink each schedule their own next run.
 */
#include "screens/social/friends/gui_friend_req_popup.hpp"

#include "data/localisation/localisation.hpp"
#include "runtime/draw.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/core.h>

namespace wb {
namespace {

constexpr Seconds first_tick = 1s;
constexpr Seconds tick_every = 60s;
constexpr Seconds blink_every = 1s;
constexpr int hours_unsaid = 20;
constexpr double count_y = 40;

} // namespace

void gui_friend_req_popup::on_create()
{
    Super::on_create();
    if (!alive()) return;
    // The opener sets the kind and the minutes in this frame.
    after(Frames{1}, [this] {
        // A wait of 135 minutes becomes 2 hours and 15 minutes; with no wait given, the count
        // starts from 20 hours.
        if (time > 0) {
            hours = time / 60;
            minutes = time % 60;
        } else {
            hours = hours_unsaid;
            minutes = 0;
        }
        after(first_tick, [this] { tick(); });
    });
    blink();
}

// Borrows from the hours when the minutes run out, so 2:00 becomes 1:59. At 0:00 neither branch
// applies and the count stays there.
void gui_friend_req_popup::tick()
{
    display = true;
    if (minutes == 0 && hours > 0) {
        minutes = 59;
        --hours;
    } else if (minutes > 0) {
        --minutes;
    }
    after(tick_every, [this] { tick(); });
}

// The colon fades in during the first half of each second and stays full for the rest, until the
// next run starts it from 0 again.
void gui_friend_req_popup::blink()
{
    tween(separator_alpha).from(0).to(1).over(0.5s);
    after(blink_every, [this] { blink(); });
}

void gui_friend_req_popup::draw_content() const
{
    Super::draw_content();
    // A request that went out has no wait to show.
    if (typeID != refused || !display) return;
    const Rect body = body_area();
    const double middle_y = body.y + body.height + count_y;
    draw_text(-40, middle_y, std::to_string(hours), {.size = 56, .colour = colour::purple, .halign = HAlign::right});
    draw_text(0, middle_y, " : ", {.size = 56, .colour = colour::purple, .alpha = separator_alpha});
    draw_text(40, middle_y, fmt::format("{:02}", minutes),
              {.size = 56, .colour = colour::purple, .halign = HAlign::left});
}

void show_request_countdown(Ref<> dialog, bool sent, int minutes_left)
{
    // A missing dialog, or one of another kind, is left as it is.
    auto* popup = dynamic_cast<gui_friend_req_popup*>(dialog.get());
    if (!popup) return;
    popup->typeID = sent ? gui_friend_req_popup::sent : gui_friend_req_popup::refused;
    popup->time = minutes_left;
}

std::string friend_request_refusal(const FriendRequestAnswer& answer)
{
    return answer.add_message.empty() ? localizedString("friend_code_add_failed") : answer.add_message;
}

Ref<> show_friend_request_answer(const FriendRequestAnswer& answer)
{
    const bool sent = answer.add_success != 0;
    // Only a request refused for being too soon after the last one has a time to wait.
    if (!sent && answer.time_left <= 0)
        return scpGetUserConfirm(
            {.title = "friend_request", .body = friend_request_refusal(answer), .isAcknowledge = true});
    const Ref<> dialog = scpGetUserConfirm<gui_friend_req_popup>(
        {.title = "friend_request", .body = sent ? "friend_request1" : "friend_request2", .isAcknowledge = true});
    // Has to happen in the frame that opened the dialog, since the popup reads time one frame
    // after its creation.
    show_request_countdown(dialog, sent, sent ? 0 : static_cast<int>(answer.time_left));
    return dialog;
}

} // namespace wb
