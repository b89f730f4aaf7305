#pragma once

#include "minigames/cards/board/p_card_game.hpp"
#include "minigames/cards/duel/tap_and_say_exchange.hpp"
#include "speech/listening.hpp"

namespace wb {

class obj_tap_card;

/// Tap-and-say. Six closed picture cards of one category and 90 s on the clock: the learner opens a card, it shows its
/// picture and word and speaks it, and the learner says the word. A right answer is worth 40 points; a wrong one may be
/// tried once more. The clock runs while the learner chooses and speaks, not while the card gets ready to listen.
/// Afterwards the cards can be said again in the review, for practice only.
class gui_mg_5 : public Kind<gui_mg_5, p_card_game> {
public:
    enum Event { start_round = 2, finish = 9, restart = 14 };
    enum Alarm { enable_cards = 2 };

    static constexpr double clock_seconds = 90;
    static constexpr Seconds first_round_after = 1.5s;

    int road_to_end = 0; ///< Cards finished: answered right, or failed on the last attempt.
    std::vector<std::string> users_answers;
    bool already_marked = false; ///< A right verdict was booked in this round.
    bool card_opened = false;
    bool round_repeated = false;
    Ref<btn_image_object> lastselect;
    std::vector<int> correct_ids_list;
    std::vector<int> question_id_list;
    std::vector<std::string> word_list;
    Ref<obj_tap_card> tap_card;

    std::string clock_text() const override;
    bool may_open(const btn_image_object& card) const override;
    void take_opening(btn_image_object& card) override;
    bool takes_verdict() const override;
    void take_verdict(btn_image_object& card, bool is_right) override;
    void end_round(bool advances) override;
    bool in_review() const override { return review; }

    // The duel.
    bool user_done = false;        ///< The learner has answered all six cards, against the bot.
    bool bot_done = false;         ///< The bot has answered all six.
    bool start_count_down = false; ///< The opponent has finished: the clock ticks every second.
    std::vector<Ref<btn_image_object>> bot_picked;

    bool finish_bonus = false; ///< The learner finished all six first.
    bool sent_game_end = false;

    void duel_opponent_pick(const OpponentPick& pick) override;
    void duel_matched() override;
    void duel_records(const nlohmann::json& own, const nlohmann::json& opponent) override;

private:
    void on_create() override;
    void on_step() override;
    void on_alarm(int number) override;
    void on_user_event(int event) override;
    void on_closing() override;
    void on_destroy() override;

    void start_play() override;
    void end_play() override;
    void begin_round();
    /// Every card takes taps from the next frame.
    void scp_mg5_enable_cards();
    void close_play();
    void book_answer(btn_image_object& card, const std::string& text, bool is_right);
    void toggle_cards_review();
    void show_cards_for_review(bool shown);

    // tap_and_say_duel.cpp
    bool offers_duel() const override { return true; }
    bool against_bot() const;
    void schedule_bot_pick(Seconds wait);
    /// The bot's first pick comes 6 to 10 s into the play.
    void start_bot_picks();
    void learner_finished();
    void end_duel_play();
    int right_answers() const;
    void tick_clock();
    void take_opponent_answers(const TapAndSayAnswers& answers);
    void send_game_end();
    void end_live_duel();
    /// The host writes its cards; the other side, having dealt them, says that it is ready.
    void write_deal(const std::vector<CardWord>& in_slot_order);
    void bot_takes_over() override;

    bool live_play_started = false;

    TapAndSayExchange exchange;
    DelayedCall bot_pick;
    int last_tick = -1; ///< The second last shown, for the tick of each new one.

    // tap_and_say_listening.cpp
    void prepare_speech();
    void scp_mg5_stt_responder(const SpeechResponse& response);
    void give_up_listening_after(Seconds wait);

    DelayedCall listening_limit;
    bool moved_for_review = false;
};

} // namespace wb
