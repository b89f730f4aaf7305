#pragma once

#include "runtime/json.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

class ReplyValue;

// The grammar game's side of a live duel. The two games never talk to each other: each writes one record of its own
// into the duel session and reads both back at every poll. A step happens on a side when its poll shows both records
// at the expected point, so every rule here holds however often the same records are seen again.

/// The host's choice for a round, as its "qr_data" record carries it.
struct GrammarHostRound {
    std::string s_category_name_for_draw;
    std::string s_category_meta_file;
    std::vector<int> questions_list; ///< Question ids; entry r - 1 is round r's.
    std::vector<int> q_passed;       ///< The record's questions still to ask, 1 to 4, the one on screen first.
    int record_id = 0;

    Json record() const;
    /// Nothing when the record is not a usable hand-over: every id a whole positive number, the questions distinct
    /// and from 1 to 4. Texts are kept only for the log: the guest reads everything it shows from its own content.
    static std::optional<GrammarHostRound> from(const ReplyValue& record);
};

/// Which question a record speaks of: the round and how many of its questions are still waiting (3 to 0).
struct GrammarQuestionAt {
    int round = 1;
    int waiting = 0;
    bool operator==(const GrammarQuestionAt&) const = default;
};

/// The player's own answer to the question on screen.
struct GrammarOwnAnswer {
    bool right = false;
    std::string picked;
    int score = 0;
};

/// What the exchange asks of the game window.
class GrammarDuelGame {
public:
    virtual ~GrammarDuelGame() = default;

    /// Both sides confirmed the match. The host loads round 1 and writes its choice; both show the opponent.
    virtual void duel_confirmed(bool is_host) = 0;
    /// The guest loads the host's round and writes "round_ready"; false when the hand-over cannot be played here.
    virtual bool take_host_round(const GrammarHostRound& round) = 0;
    /// The host's hand-over was broken, or names questions this side doesn't have: the duel can't go on.
    virtual void hand_over_failed() = 0;
    /// Both are ready: the step that waits for the pair may go on.
    virtual void both_ready() = 0;
    virtual GrammarQuestionAt question_on_screen() const = 0;
    /// Nothing until the player has answered the question on screen.
    virtual std::optional<GrammarOwnAnswer> own_answer() const = 0;
    /// The opponent's answer to the question on screen, with the score its record claims.
    virtual void take_opponent_answer(const std::string& picked, int claimed_score) = 0;
    virtual void write_record(Json record) = 0;
};

/// The exchange of one duel: its once-flags, and the rules that turn the records of a poll into steps of the game.
class GrammarDuel {
public:
    explicit GrammarDuel(GrammarDuelGame& game) : game(game) {}

    /// One poll's records: the player's own (as the server last stored it) and the opponent's. `opponent_is_host` is
    /// the opponent's host flag from the match.
    void on_records(const ReplyValue& own, const ReplyValue& opponent, bool opponent_is_host);

    /// The link saw both confirmations and settled who is host.
    void matched(bool host);

    /// The host's round, written as its record.
    void send_host_round(const GrammarHostRound& round);
    void send_round_ready();
    /// Writes nothing before the player has answered.
    void send_picked_answer();

    // Told by the game.
    void question_started() { picked_answer_set = false; }
    void answers_shown() { round_ready_set = false; }
    void round_changed();

    bool session_confirm_set = false;
    bool qr_data_set = false;
    bool round_ready_set = false;
    bool picked_answer_set = false;
    std::string opponent_answer_text;

private:
    void on_confirm(const ReplyValue& own, bool opponent_is_host);
    void on_host_round(const ReplyValue& opponent);
    void on_round_ready(const ReplyValue& own, const ReplyValue& opponent);
    void on_picked_answer(const ReplyValue& opponent);
    bool is_ready_for_question_on_screen(const ReplyValue& record) const;
    bool has_moved_past_the_pair(const ReplyValue& own, const ReplyValue& opponent) const;

    GrammarDuelGame& game;
    bool is_host = true;
    bool wrote_ready = false; ///< This side has written "round_ready" for the step it waits at.
};

} // namespace wb
