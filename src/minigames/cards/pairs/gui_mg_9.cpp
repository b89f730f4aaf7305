/*
 * Runs the four rounds of the pair game as a chain of delayed calls: start_round counts down, deal
 * lays out two rows of cards, start_play unlocks them and starts the clock, and judge_cards
 * answers the card_turned events. A round ends in decide_round, by the last pair or by time_up,
 * and leave_round leads to the next round or the results. Delays that belong to a round in play
 * sit in countdown_group, so that deciding the round can cancel them. cur_round counts from 1, so
 * lists by round are read at cur_round - 1.
 */
#include "minigames/cards/pairs/gui_mg_9.hpp"

#include "art/kit.hpp"
#include "art/word_games.hpp"
#include "core/audio.hpp"
#include "core/timers.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/cards/pairs/mg9_card.hpp"
#include "minigames/cards/pairs/pairs_result.hpp"
#include "runtime/random.hpp"
#include "speech/voice.hpp"
#include "ui/dialogs/dialog_guard.hpp"

namespace wb {

namespace {

struct Preview {
    bool pictures;
    bool words;
};

// Needs a row for each round: both kinds face up, then words, then pictures, then neither.
constexpr Preview hint_round[] = {{true, true}, {false, true}, {true, false}, {false, false}};
constexpr Seconds preview_per_card = 1s / 3.0;
constexpr Seconds clock_delay = 1.55s;

constexpr double column_step = 211;
constexpr double row_offset = 164;
constexpr double fall_height = 637;

} // namespace

void gui_mg_9::on_create()
{
    Super::on_create();
    scene = spr::mg9_scene;
    set_up_game({.mg_index = 9, .restart_event = restart, .finish_event = finish});
}

void gui_mg_9::on_questions_ready()
{
    while (batches.size() < total_round) {
        batches.push_back(take_picture_words(num_pairs));
        if (batches.back().empty()) return;
    }
    start_game();
    start_round();
}

void gui_mg_9::on_user_event(int event)
{
    if (event == card_turned) return judge_cards();
    if (event == time_up) return decide_round(false);
    Super::on_user_event(event);
}

void gui_mg_9::start_round()
{
    mg_state = State::introduction;
    scp_mg_analytics_set_current_round(++cur_round);
    // One more than the first digit shown, as count_down takes one off before drawing: 3, 2, 1,
    // and at 0 the deal.
    cd_round = 4;
    pair_correct = 0;
    iTime = iTimeRound;
    digit_in = 0;
    tween(title_in).to(1).over(open_time * 2).ease(Ease::out_cubic);
    after(cur_round == 1 ? 1s + open_time * 2 : 1s, [this] { count_down(); });
}

void gui_mg_9::count_down()
{
    fxPlay(snd::mg9_count, {.pitch = --cd_round > 0 ? 0.8 : 1});
    if (cd_round == 0) return deal();
    tween(digit_in).from(0).to(1).over(open_time / 2).ease(Ease::out_cubic);
    after(1s, [this] { count_down(); });
}

void gui_mg_9::deal()
{
    tween(title_in).to(0).over(open_time * 2).ease(Ease::out_quint);
    const auto deal_delay = [this](int column) { return Frames{1} + open_time * 0.75 * column; };
    const Preview preview = hint_round[cur_round - 1];
    Seconds until_play = Frames{1};
    // Adds up the delays of the four columns, 0.75 * (0 + 1 + 2 + 3) = 4.5 open_time and a few
    // frames, which outlasts the last card's own 2.25. Each card shown face up adds a third of a
    // second below, so round one waits 8/3 s longer.
    for (int column = 0; column < num_pairs; ++column) until_play += deal_delay(column);

    cards.clear();
    for (const auto type : {mg9_card::Type::picture, mg9_card::Type::word}) {
        const bool is_picture = type == mg9_card::Type::picture;
        const bool is_hint = is_picture ? preview.pictures : preview.words;
        // Each row is shuffled by itself, so a picture and its word need not share a column. The
        // numbers listed must match num_pairs.
        std::array<int, num_pairs> pairs{0, 1, 2, 3};
        shuffle(pairs);
        for (int column = 0; column < num_pairs; ++column) {
            const PictureWord& entry = batches[cur_round - 1][pairs[column]];
            const auto card = widgets.add(createButtonTargeted<mg9_card>(
                table_centre.x + (1.5 - column) * column_step, table_centre.y, elements_layer(), {this, card_turned},
                {.text = with_blanks(entry.word)}));
            card->card_type = type;
            card->image = entry.picture;
            card->glow_index = pairs[column];
            card->deal(deal_delay(column), table_centre.y + (is_picture ? -row_offset : row_offset), is_hint);
            cards.push_back(card);
            if (is_hint) until_play += preview_per_card;
        }
    }
    after(until_play, [this] { start_play(); });
}

void gui_mg_9::start_play()
{
    mg_state = State::play;
    fxPlay(snd::mg9_count, {.pitch = 1.2});
    fxVoice("PLAY", "en");
    turn_cards_down();
    after(clock_delay, [this] {
        scp_timer(
            iTimeRound, 1, *this, time_up, [this](double left) { iTime = to_int(left); }, dialog_is_open);
    }).in_group(countdown_group);
}

std::vector<Ref<mg9_card>> gui_mg_9::open_cards() const
{
    std::vector<Ref<mg9_card>> open = cards;
    std::erase_if(open, [](Ref<mg9_card> card) { return !card || !card->fliped || card->paired; });
    return open;
}

void gui_mg_9::judge_cards()
{
    const auto open = open_cards();
    // With one card open, its own kind is locked and the other left free, so a second tap gives a
    // picture and a word; with two open, everything is locked. The tapped card is face up before
    // it sends its event, so open[0] exists.
    for (const auto card : cards) card->clicked = open.size() > 1 || card->card_type == open[0]->card_type;
    if (open.size() < 2) return;
    if (open[0]->text != open[1]->text) {
        after(open_time * 2, [this] { turn_cards_down(); }).in_group(countdown_group);
        return;
    }
    // Set before turn_cards_down, which would otherwise turn the pair over again.
    open[0]->paired = open[1]->paired = true;
    play_varied(snd::correct, 0.3);
    turn_cards_down();
    ++pair_match;
    if (++pair_correct == num_pairs) decide_round(true);
}

void gui_mg_9::turn_cards_down()
{
    for (const auto card : cards) card->turn_down();
}

void gui_mg_9::decide_round(bool won)
{
    cancel_group(countdown_group);
    for (const auto card : cards) card->clicked = true;
    rounds_scoring[cur_round - 1] = won ? Outcome::won : Outcome::lost;
    // Counts pairs left unfound, not wrong tries: 3 of 4 found adds 1, a won round adds 0.
    pair_miss += num_pairs - pair_correct;
    report_round(won);
    if (won) {
        ++round_passed;
        tween(robo_fall).from(fall_height).to(0).over(open_time * 2).ease(Ease::out_cubic);
        after(open_time * 2, [] { fxPlay(snd::mg9_clank); });
    } else {
        fxPlay(snd::mg_time_up);
    }
    after(won ? 2.5s : 1.5s, [this] { leave_round(); });
}

void gui_mg_9::leave_round()
{
    // The total can be reached in the last round only. The exchange lets this branch run once, so
    // the delayed second call goes on to the results.
    if (round_passed == total_round && !std::exchange(eye_glow, true)) {
        fxPlay(snd::fanfare);
        after(2.5s, [this] { leave_round(); });
        return;
    }
    after(open_time, [] { perform_event<mg9_card>(btn_parent::dismiss); });
    if (cur_round < total_round)
        after(std::max<Seconds>(1s, open_time), [this] { start_round(); });
    else
        after(open_time * 2, [this] { show_results(); });
}

void gui_mg_9::show_results()
{
    mg_state = State::results;
    PairsResult pairs{.pair_match = pair_match, .pair_miss = pair_miss, .round_passed = round_passed};
    for (int round = 0; round < total_round; ++round) {
        // Filled from the front by count, not by which rounds were won: winning rounds 1 and 4
        // gives 1, 1, 0, 0.
        pairs.robo_alp.push_back(round < round_passed);
        // Each word takes the outcome of its round, so a pair found in a lost round is recorded as
        // wrong.
        for (const PictureWord& entry : batches[round])
            record_answer(entry.question_id, rounds_scoring[round] == Outcome::won);
    }
    end_game({.stars_won = scp_mg_reward_star(mg_index, round_passed),
              .total_score = 100.0 * pair_match / (total_round * num_pairs),
              .total_round = total_round,
              .details = std::move(pairs)},
             {.cards_after = 2s});
}

} // namespace wb
