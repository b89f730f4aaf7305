#pragma once

#include "multiplayer/fwd.hpp"
#include "runtime/sprite.hpp"
#include "runtime/values.hpp"
#include "server/replies/common_replies.hpp"
#include "server/replies/inbox_replies.hpp"
#include "server/replies/player_replies.hpp"
#include "town/challenge_state.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <map>
#include <optional>
#include <string>

namespace wb {

/// The challenge to a live duel, on both sides. The challenger picks one of the five duel games (or comes with one),
/// the server takes the challenge and she waits up to three minutes; the challenged player opens it from the
/// notification, sees who challenges her to what and for how long still, and accepts. When the session server says
/// it goes ahead, both devices hand the session to the duel game and open it.
class gui_challenge_mg : public Kind<gui_challenge_mg, p_modal_gui> {
public:
    using enum challenge_event::Event;
    enum State { game_choice = 0, waiting = 1, incoming = 2, expired = 3, time_up = 4 };
    enum Action { next_game = 0, previous_game = 1, send_challenge = 2, accept = 3 };
    enum Request { challenge_sent = 0, message_detail = 1, challengee_data = 2 };
    enum Alarm { error = 0, end_of_time_up = 2, countdown = 10 };

    static constexpr std::array<int, 5> available_mg_indexes{7, 10, 4, 5, 8};
    static constexpr int selected_mg_arr_index = 2;

    State ui_state = game_choice;
    State prev_state = game_choice;
    State next_state = game_choice;
    int player_type = -1; ///< 0 the challenger, 1 the challenged; -1 not known yet.

    std::string challenger_name;
    int challenger_av = 0;
    UserId challengee_id = 0;
    std::string challengee_name;
    int challengee_av = 0;

    std::array<int, 5> displayed_mg = available_mg_indexes;
    bool mg_index_injected = false;
    std::int64_t message_id = 0; ///< Of the incoming challenge.
    int challenge_answer = -1;
    bool start_game = false;
    Request http_callback_id = challenge_sent;
    bool is_closed = true;
    double image_alpha_0 = 0; ///< The content, apart from the board.
    double image_scale_1 = 0;

    // The challenge, as the detail of the inbox message tells it.
    double match_making_timer = 0; ///< Seconds left to accept.
    std::int64_t challenge_id = 0;
    int played_mg_index = 0;

    bool bIsOnline = false; ///< Whether the challenged player is on the session server, as her data says.

    /// The game in the middle of the carousel.
    int selected_game() const { return displayed_mg[selected_mg_arr_index]; }

    int seconds_left() const { return static_cast<int>(match_making_timer); }

    /// Where the chosen game's picture stands in the carousel, in interface coordinates.
    Rect chosen_picture() const;

    /// The session server's answer to the challenge: it goes ahead, or it does not.
    void take_answer(const nlohmann::json& answer);

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_back() override;
    void on_draw_interface() override;

    void open_board();
    void leave();
    void add_buttons();
    void remove_buttons();
    void enter_state();
    void switch_state(State state, Seconds delay);
    void run_action();
    void turn_carousel(int step);
    void send();
    void accept_challenge();
    void take_challenge_reply(const std::optional<DoneAcknowledgement>& answer);
    void take_detail(const std::optional<MessageDetailAnswer>& answer);
    void take_cached_challengee();
    void ask_cache_for_challengee();
    void end_time_up();
    void ask_for_challengee();
    void count_down();
    void show_error();

    /// The game's picture, which the dialog holds while it is open: a picture loaded anew for each frame would be
    /// let go after it and never reach a window, where a picture shows some frames after it is first drawn.
    const Sprite& picture_of(int mg) const;

    void draw_players(bool with_marks) const;
    void draw_player(Vec2 centre, int avatar, const std::string& name, bool online, bool with_mark) const;
    void draw_carousel() const;
    void draw_wait(bool with_clock) const;

    mutable std::map<int, Sprite> pictures; ///< By game: the five of the carousel from the start, others as drawn.
    Ref<btn_parent> close_button;
    DelayedCall switch_due;
    double board_alpha = 0;
    double board_scale = 0;
    double spread = 0; ///< How far the two avatars stand apart, beyond the nearest.
    bool own_online = false;
    bool shows_content = false;
    bool message_unknown = false; ///< The server knows no such message as the one the challenge came in.
    ChallengeHandOver agreed;     ///< As the session server's answer agreed it; the town takes it when the dialog goes.
};

/// The layer of a challenge opened from a message or for a player.
inline constexpr int layer_challenge_dialog = -152;

/// Opens the challenge that the inbox message tells of, unless a challenge is open already.
Ref<gui_challenge_mg> open_incoming_challenge(const MessageId& message);

/// Opens the challenge on the layer, to the player, for the game, and sends it at once.
Ref<gui_challenge_mg> scp_challenge_player_to_minigame(int layer, UserId challengee_id, std::string challengee_name,
                                                       int challengee_av, int game);

} // namespace wb
