#pragma once

#include "runtime/json.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class ReplyValue;

// The picture conveyor's side of a live duel. The host hands over all five rounds at once; each round ends when both
// players have answered or timed out, and each side scores the answers it records, 50 for each right one.

/// The host's five pictures, as its "qr_data" record carries them.
struct ConveyorHostRounds {
    std::string s_category_name_for_draw;
    std::vector<std::string> sprite_locations; ///< In the host's served order.
    std::vector<int> question_ids;             ///< "_d_question_ids", in the same order.
    std::vector<std::string> words;            ///< "d_words", as the records have them.
    int question_index_on_sprite_list = 0;     ///< Where round 1's picture stands in those lists.
    std::vector<int> indexes;                  ///< "_indexes": where each round's picture stands, in round order.

    Json record() const;
    /// Nothing unless the lists are as long as each other, the ids whole and positive, and every position in range.
    /// The file names and words are kept for the log only: the guest shows its own content for the host's ids.
    static std::optional<ConveyorHostRounds> from(const ReplyValue& record, int rounds);
    /// The question ids in round order.
    std::vector<int> ids_in_round_order() const;
};

/// What the exchange asks of the game window.
class ConveyorDuelGame {
public:
    virtual ~ConveyorDuelGame() = default;

    /// Both sides confirmed: the match shows, and the host writes its pictures.
    virtual void duel_confirmed(bool is_host) = 0;
    /// The guest plays the host's rounds; false when they can't be played here.
    virtual bool take_host_rounds(const ConveyorHostRounds& rounds) = 0;
    virtual void hand_over_failed() = 0;
    /// Both are ready: round 1 starts the first time, the next round after that.
    virtual void both_ready() = 0;
    virtual int current_round() const = 0;
    virtual int own_answers() const = 0;
    virtual int opponent_answers() const = 0;
    /// The opponent's answer to the round on screen.
    virtual void take_opponent_answer(const std::string& picked, bool correct) = 0;
    virtual void write_record(Json record) = 0;
};

/// The exchange of one duel: its once-flags, and the rules that turn the records of a poll into steps of the game.
class ConveyorDuel {
public:
    explicit ConveyorDuel(ConveyorDuelGame& game) : game(game) {}

    void on_records(const ReplyValue& own, const ReplyValue& opponent, bool opponent_is_host);
    void matched(bool host);

    /// The host's pictures; afterwards it may write "round_ready".
    void send_host_rounds(const ConveyorHostRounds& rounds);
    /// Writes nothing until the opponent's answer of the round is here (or, at the start, the pictures).
    void send_round_ready();
    void send_picked_answer(bool correct, const std::string& answer);

    bool session_confirm_set = false;
    bool qr_data_set = false;
    bool round_ready_set = false;
    bool picked_answer_set = false; ///< Also the permission to write "round_ready".

private:
    void on_host_rounds(const ReplyValue& opponent);
    void on_round_ready(const ReplyValue& own);
    void on_picked_answer(const ReplyValue& opponent);
    bool has_moved_past_the_pair(const ReplyValue& own, const ReplyValue& opponent) const;
    void pair_seen();

    ConveyorDuelGame& game;
    bool is_host = true;
    bool wrote_ready = false; ///< This side has written "round_ready" for the step it waits at.
    std::optional<std::pair<bool, std::string>> own_answer; ///< This round's, for writing it again.
};

} // namespace wb
