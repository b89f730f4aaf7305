#pragma once

#include "runtime/object.hpp"
#include "runtime/role.hpp"
#include "server/replies/inbox_replies.hpp"

#include <map>
#include <string>
#include <vector>

namespace wb {

/// The buttons the buff bar makes: one for each buff in force, and the event calendar's.
extern constinit Role buff_button, event_calendar_button;

/// What the buff bar tells each of its buttons. `btn_buff` inherits it.
struct BuffIndicator {
    std::string buff_type;
    int duration = 0; ///< Batches left.
    int max_dur = 0;
    Seconds max_dur_timer{};
    bool hide = false;
};

/// The row of buttons, one for each running buff, at the top of the town screen. It also asks how the learner stands in
/// the weekly challenge, and shows the calendar button while there is one.
class gui_buff : public Kind<gui_buff> {
public:
    enum Event {
        refresh = 2,
        button_tapped = 3, ///< Actions 1 to 7 are the kinds in the order of `buff_kinds`.
        lay_out = 4,
        open_challenge_popup = 8,
    };
    static constexpr int challenge_action = 88;

    struct Slot {
        std::string kind;
        Vec2 position;
        Ref<> button;
    };

    std::map<std::string, int> buff_map; ///< The batches that each kind had left at the last refresh.
    std::vector<Slot> buff_list;         ///< The running buffs, oldest first.
    bool open_challenge = false;         ///< The calendar was tapped, and the popup is still to open.
    bool checking_challenge = false;     ///< The server has answered about the challenge at least once.

    /// Only an online account on a device that is online asks.
    void request_challenge_rank(Seconds delay);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;

    void follow_buffs();
    void place_buttons();
    void act();
    void ask_for_challenge();
    void take_challenge_rank(int done);
    void open_popup();

    Ref<> event_;                     ///< The calendar button.
    ChallengeStandingAnswer standing; ///< As the server last told it; the popup shows it.
};

} // namespace wb
