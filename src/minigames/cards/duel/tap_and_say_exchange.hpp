#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace wb {

/// What the opponent of a tap-and-say duel has said so far.
struct TapAndSayAnswers {
    std::vector<std::string> answers;
    std::vector<int> answers_bools;
    bool finish_bonus = false; ///< It finished all six first and took the 40 points for it.

    /// 40 for each right answer, and the finish bonus.
    double score() const;
};

/// The records of a tap-and-say duel between two learners, with nothing of the screen in it. Both sides play the same
/// six cards at once; after the deal one pair of "round_ready" records starts the clock, every answer writes the whole
/// list so far, and the game ends at a pair of "game_end" records.
///
/// "game_end" replaces the last answer, so it carries the whole list again, and with it whether its side took the
/// finish bonus: each side shows the bonus as the side that earned it decided, and both name the same winner.
class TapAndSayExchange {
public:
    struct Steps {
        std::optional<std::vector<int>> deal;             ///< The other side deals the host's cards, by question id.
        bool refused_deal = false;                        ///< The host's record cannot be dealt.
        bool start_play = false;                          ///< The pair of "round_ready": the clock may run.
        std::optional<TapAndSayAnswers> opponent_answers; ///< Longer than before, or now with the bonus.
        bool opponent_finished = false; ///< Its "game_end" has come while this side still plays; once.
        bool end_game = false;          ///< Both records say "game_end"; once.
        std::optional<nlohmann::json> write;
    };

    Steps take(const nlohmann::json& own, const nlohmann::json& opponent, bool is_host);

    static nlohmann::json cards_sequence(const std::vector<int>& question_ids, const std::string& category,
                                         long long sender);
    static nlohmann::json round_ready();
    static nlohmann::json picked_answer(const std::vector<std::string>& answers, const std::vector<int>& flags);
    static nlohmann::json game_end(const std::vector<std::string>& answers, const std::vector<int>& flags,
                                   bool finish_bonus);

    const TapAndSayAnswers& opponent() const { return held; }

private:
    std::optional<TapAndSayAnswers> answers_in(const nlohmann::json& record) const;
    bool extends(const TapAndSayAnswers& answers) const;

    bool dealt = false;
    bool started = false;
    bool told_finish = false;
    bool ended = false;
    TapAndSayAnswers held;
};

} // namespace wb
