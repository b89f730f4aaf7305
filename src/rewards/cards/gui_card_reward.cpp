/*
 * Runs the card screen as a chain of delayed steps: open, deal a round, turn its cards tap by tap,
 * then deal the next queued round or finish and close. next_step holds the step to come, so hurry
 * and close can break the chain by cancelling it. count_rewards is also the index in card_list of
 * the next card to turn, and is_loading keeps taps out while a step runs. award acts once per
 * card, so turning, closing early and settling can overlap without paying a card twice.
 */
#include "rewards/cards/gui_card_reward.hpp"

#include "art/kit.hpp"
#include "art/rewards.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "minigames/fwd.hpp"
#include "rewards/cards/decks.hpp"
#include "rewards/rewards.hpp"
#include "runtime/input.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/_room_view_controller.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/interaction/neighbours.hpp"
#include "town/screens_above.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr Seconds flip_anim_time = o_card_reward::flip_anim_time;
// 0.3 of the 0.45 s flip, so the cards of a round set off 0.135 s apart.
constexpr Seconds deal_gap = flip_anim_time * 0.3;
constexpr Seconds time_to_admire = 9s;
constexpr int most_slots = 5;

// Round the screen's centre.
constexpr Rect panel_area = gui_card_reward::panel_area;
constexpr double table_x = gui_card_reward::table_x;
constexpr double cards_y = -25;
constexpr double pile_step = 80;
constexpr double turning_slide = 250;
constexpr double spread_width = 850;
constexpr double prompt_y = 222;
constexpr Rect first_total{358, -226, 174, 66};
constexpr double total_step = 70;
/// The totals' own place on the panel, as high as the table beside it. Under its heading, each card still face down
/// holds a waiting place, which the card's total takes when it is turned: the column is never an empty box.
constexpr Rect totals_area{first_total.x - 18, -292, first_total.width + 36, 570};
constexpr Rect totals_heading{totals_area.x + 12, totals_area.y + 12, totals_area.width - 24, 40};
constexpr double waiting_alpha = 0.6;
constexpr double waiting_card_scale = 0.14;

/// Where a card of a round of `count` waits to be turned, from the round's middle. The pile stands to the right, so
/// that each card slides to the left as it turns; the pile with the cards turned out of it stays in the middle,
/// whatever the count.
double pile_place(int slot, std::size_t count)
{
    // With three cards the reach is 80 * 2 + 250 = 410, so slots 0, 1 and 2 wait at 205, 125 and
    // 45. Turning takes 250 off each, which leaves them at -45, -125 and -205: the same span,
    // mirrored. A lone card waits in the middle and turns on the spot.
    if (count <= 1) return 0;
    const double reach = pile_step * static_cast<double>(count - 1) + turning_slide;
    return reach / 2 - pile_step * slot;
}

} // namespace

const Object* dealt_cards()
{
    return Target::all<gui_card_reward>().first();
}

void gui_card_reward::on_create()
{
    Super::on_create();
    hit_size = {panel_area.width, panel_area.height};
    image_alpha = 0;
    tween(dimming).to(0.6).over(open_time);
    tween(bob).to(1).over(0.45s).ease(Ease::in_out_sine).play(Play::patrol);
    next_step = after(open_time, [this] { open(); });
}

void gui_card_reward::on_destroy()
{
    // Settling comes first, while the cards and debts are still at hand, so closing_callback runs
    // after the payments.
    settle();
    Super::on_destroy();
    closing_callback.run();
    if (call_from_prolog_skip && !global().prologue_mode) scp_delayed_context(context_action::starting_funds);
}

void gui_card_reward::on_game_end()
{
    // When on_destroy settles again, did_award and the emptied owed list keep the same prizes from
    // being paid twice.
    settle();
}

void gui_card_reward::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return close();
    case turn_next: return turn_next_card();
    }
}

void gui_card_reward::on_step()
{
    // Looked at on each step, so a camera that is unlocked while the cards are up gets locked
    // again.
    if (const auto camera = first<_room_view_controller>(); camera && !camera->lock_)
        camera->user_event(_room_view_controller::lock);
}

void gui_card_reward::on_global_release()
{
    if (is_behind_dialog(*this)) return;
    // Once the last card is turned a tap anywhere counts; before that it has to land on the panel.
    if (closing)
        hurry();
    else if (is_under_pointer())
        turn_next_card();
}

void gui_card_reward::open()
{
    closed = false;
    fxPlay(snd::open);
    tween(image_alpha).to(1).over(0.3s);
    tween_scale().from(0.5).to(1).over(0.3s).ease(Ease::out_back);
    tween(totals_alpha).to(1).delay(0.7s).over(open_time - 0.1s);
    next_step = after(1.2s, [this] { deal(); });
}

void gui_card_reward::deal()
{
    if (queues.empty()) return finish();
    // The round's fields are copied out before pop_front destroys the entry that holds them.
    const CardRound round = queues.front().round;
    reward_source = queues.front().reward_source;
    nothing_right = queues.front().nothing_right;
    queues.pop_front();
    card_list.clear();
    card_taken_type.clear();
    rewards.clear();
    count_rewards = 0;

    const CardIds hand = draw_round(round, card_taken_type);
    for (int slot = 0; const std::string& card_id : hand) {
        const auto card = lay_card(card_id, slot, x + table_x + pile_place(slot, hand.size()));
        // Each new card goes to the front of the list, so the last one dealt, furthest left in the
        // pile, is the first to be turned.
        card_list.insert(card_list.begin(), card);
        if (round.type == card_type::any && !card->prize.card.title_key.empty())
            scp_tracking_get_reward_card(localizedString_en(card->prize.card.title_key), card->prize.card.tier);
        ++slot;
    }
    // An empty hand has to leave here, because the step below takes card_list.front().
    if (hand.empty()) return end_round();
    // For five cards this is 5 * 0.135 + 0.45 = 1.125 s. The last card sets off at 0.54 s and
    // slides for 0.5 s, so it lies still before the first one glows and taps are let in.
    next_step = after(deal_gap * hand.size() + flip_anim_time, [this] {
        card_list.front()->glow();
        is_loading = false;
    });
}

Ref<o_card_reward> gui_card_reward::lay_card(const std::string& card_id, int slot, double slot_x)
{
    const auto card = widgets.add(create<o_card_reward>(slot_x, y + cards_y, elements_layer() - slot));
    // Only the card's data is filled in here, enough to show its tier on the back; award works out
    // the amount later.
    card->prize.card = dealt_card(card_id);
    if (nothing_right) withhold_praise(card->prize.card);
    card->after(deal_gap * slot, [card, slot_x] { card->arrive(slot_x); });
    return card;
}

void gui_card_reward::turn_next_card()
{
    // After the last card count_rewards equals the list's size, and the index below would run past
    // its end.
    if (is_loading || is_over || count_rewards >= std::ssize(card_list)) return;
    is_loading = true;
    for (const auto& card : card_list) card->calm_down();

    const auto card = card_list[count_rewards];
    // Waiting cards lie at depths down to elements_layer() - 4. Turned ones start at 5 below it
    // and go one lower each time, so they never share a depth with the pile.
    card->depth = elements_layer() - most_slots - count_rewards;
    card->turn_over(card_list.size() == 1 ? x + table_x : card->x - turning_slide);
    // Each card rings a little higher than the last.
    fxPlay(snd::card_turn, {.pitch = 1 + 0.12 * count_rewards});
    // The card shows its face after the same flip_anim_time, so the prize appears with it. If
    // close cancels this step, it awards the card itself.
    next_step = after(flip_anim_time, [this, card] { apply(*card); });

    if (in_tutorial_mode()) tutorial_step_aside();
    if (!tracking_header.empty()) Analytics_SendEvent(tracking_header + "Flip");
}

void gui_card_reward::apply(o_card_reward& card)
{
    award(card);
    // A silver or gold card leaves before count_rewards goes up, so its replacement is found at
    // the same index.
    if (card.prize.card.is_swapped()) return replace_card();
    ++count_rewards;
    next_step = after(flip_anim_time / 2, [this, prize = card.prize] { card_applied(prize); });
}

// The better card takes the place of a silver or gold one, and is the next to be turned.
void gui_card_reward::replace_card()
{
    Ref<o_card_reward>& place = card_list[count_rewards];
    // Undoes the reversed order of the list: in a round of five with one card turned, index 1 is
    // slot 5 - 1 - 1 = 3.
    const int slot = static_cast<int>(card_list.size()) - 1 - count_rewards;
    const double slot_x = x + table_x + pile_place(slot, card_list.size());

    // The lambda keeps its own Ref to the old card, because place is overwritten just below and
    // would then send the new card away.
    place->after(0.7s, [swapped = place] { swapped->leave(); });
    const CardIds hand = draw_round({.tier = place->prize.card.swap_tier()}, card_taken_type);
    place = lay_card(hand.empty() ? std::string(spare_card) : hand.front(), slot, slot_x);
    next_step = after(1.1s, [this, card = place] {
        card->glow();
        is_loading = false;
    });
}

void gui_card_reward::card_applied(const Prize& prize)
{
    const int type = prize.card.type;
    if (prize.value != 0) {
        auto total = std::ranges::find(rewards, type, &Total::type);
        if (total == rewards.end()) total = rewards.insert(total, {type, prize.card.icon_id});
        // Types 4 to 8 show their best card and the others add up: happiness of 5 and 10 reads 10,
        // while cash of 200 and 300 reads 500.
        const bool keeps_largest = type >= card_type::population && type <= card_type::upgrade;
        total->value = keeps_largest ? std::max(total->value, prize.value) : total->value + prize.value;
        if (type <= card_type::stars) total->icon = type == card_type::cash ? reward_icon::cash : reward_icon::star;
        tween(totals_pop).from(1.12).to(1).over(0.3s).ease(Ease::out_back);
    }
    // count_rewards already points past the card just paid, so this test must come before it is
    // used as an index.
    if (count_rewards == std::ssize(card_list)) return end_round();
    card_list[count_rewards]->glow();
    is_loading = false;
}

void gui_card_reward::end_round()
{
    if (queues.empty()) return finish();
    next_step = after(1.2s, [this] {
        send_cards_away(deal_gap);
        next_step = after(1s, [this] { deal(); });
    });
}

void gui_card_reward::send_cards_away(Seconds gap)
{
    for (int i = 0; const auto& card : card_list)
        if (card) card->after(gap * i++, [card] { card->leave(); });
}

void gui_card_reward::finish()
{
    if (!tracking_header.empty()) Analytics_SendEvent(tracking_header + "Done");
    closing = true;
    tween(check_alpha).to(1).over(0.4s).ease(Ease::out_back);
    next_step = after(time_to_admire, [this] { hurry(); });

    // The cards spread out, so that all of them can be read.
    if (card_list.size() < 2) return;
    const double count = static_cast<double>(card_list.size());
    // Five cards get a step of 850 / 5 = 170 and lie from -340 to 340 round the table's middle,
    // with faces at most 164 wide. Two cards take the full 260 and lie at -130 and 130.
    const double step = std::min(260.0, spread_width / count);
    const double scale = std::min(o_card_reward::rest_scale, (step - 6) / spr::reward_card_face.width);
    for (double to_x = x + table_x - step * (count - 1) / 2; const auto& card : card_list) {
        card->after(1.3s, [card, to_x, scale] { card->glide(to_x, scale); });
        to_x += step;
    }
}

void gui_card_reward::hurry()
{
    // A second tap must not start this again: with closing false it goes to turn_next_card, which
    // finds no card left to turn.
    closing = false;
    // The timer set in finish also leads here, and without a tap there is no click.
    if (pointer().released) fxPlay(snd::click);
    tween(check_alpha).to(0).over(0.5s);
    send_cards_away(0.2s);
    next_step.cancel();
    next_step = after(1s, [this] { close(); });
}

void gui_card_reward::close()
{
    // hurry's timer, the event and give_way can each call this; only the first call does the work.
    if (std::exchange(is_over, true)) return;
    closed = is_loading = true;
    closing = false;
    next_step.cancel();
    for (const auto& card : card_list) {
        if (!card) continue;
        // Cards already turned or awarded pass through both calls unchanged, so just the rest are
        // turned, in place, and paid. As is_over is set by now, a silver or gold card among them
        // queues a round instead of being replaced on the table.
        card->turn_over(card->x);
        award(*card);
        card->after(flip_anim_time + 0.3s, [card] { card->leave(); });
    }

    fxPlay(snd::close);
    tween(image_alpha).to(0).delay(1s).over(0.3s);
    tween_scale().to(0.5).delay(1s).over(0.3s).ease(Ease::in_back);
    tween(dimming).to(0).delay(1s).over(0.6s);
    // The slowest delivery takes 1.8 s, so the prizes awarded above are paid before the screen is
    // destroyed.
    destroy_after(open_time + 1.9s);

    if (!global().prologue_mode) after(0.7s, [] { progress_overlay.destroy_all(); });
    if (in_tutorial_mode() && tutorial_state() == tutorial_step::cards) tutorial_step_done();
}

std::deque<gui_card_reward::QueuedRound> gui_card_reward::give_way()
{
    // Closing comes first, since the cards it awards can queue rounds of their own. Emptying
    // queues then keeps settle from paying unseen what the caller has taken over.
    close();
    return std::exchange(queues, {});
}

void gui_card_reward::on_draw_interface()
{
    scp_fade_back(dimming);
    // Drawing is relative to the screen's own place from here on, so the cards' rays are given
    // position() to subtract from their own.
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_sprite(spr::reward_table, table_x, -7);
    draw_sunray({table_x, cards_y}, 1.1, 0.3);
    for (const auto& card : card_list) {
        if (card) card->draw_rays(position());
    }
    // The stars at both ends of the title mirror each other, and bob rocks their tilt between 20
    // and 4 degrees.
    for (const double side : {-1.0, 1.0})
        draw_sprite(spr::rating_star, table_x + side * 205, panel_area.y + 2,
                    {.frame = star_frame::earned, .scale = 0.6, .angle = side * (16 * bob - 20)});
    draw_title_ribbon(Rect::centred(table_x, panel_area.y + 6, 340, 80), localizedString("rewards"), tone::yellow);
    draw_totals();
    draw_prompt();
}

void gui_card_reward::draw_totals() const
{
    draw_nine_slice(spr::inset, totals_area);
    const Placed fading({.alpha = totals_alpha});
    draw_label(totals_heading, localizedString("total_reward"), {.size = 26, .colour = colour::faded_ink});
    Vec2 centre = first_total.centre();
    for (const Total& total : rewards) {
        const Placed row({centre.x, centre.y, totals_pop, totals_pop});
        draw_nine_slice(spr::pill, Rect::centred(0, 0, first_total.width, first_total.height));
        draw_sprite(spr::reward_icons, -57, -5, {.frame = total.icon, .scale = 0.22});
        draw_label(Rect::centred(22, -5, 108, 50), total_line(total.type, total.value), {.size = 30});
        centre.y += total_step;
    }
    // A waiting place goes as soon as apply counts its card, while a silver or gold card keeps its
    // place for the replacement.
    for (std::size_t waiting = count_rewards; waiting < card_list.size(); ++waiting) {
        const auto& card = card_list[waiting];
        if (!card) continue;
        // A place comes with its card, as the card slides onto the table.
        const Placed row({centre.x, centre.y, 1, 1, 0, waiting_alpha * card->image_alpha});
        draw_nine_slice(spr::pill, Rect::centred(0, 0, first_total.width, first_total.height));
        draw_sprite(spr::reward_card_back, 0, -4, {.frame = card->prize.card.tier, .scale = waiting_card_scale});
        centre.y += total_step;
    }
}

void gui_card_reward::draw_prompt() const
{
    if (check_alpha > 0) {
        const Placed popping({.x = table_x, .y = prompt_y, .xscale = check_alpha, .yscale = check_alpha});
        draw_nine_slice(spr::button, Rect::centred(0, 0, 240, 80), {.frame = tone::green});
        draw_sprite(spr::glyph_check, -72, -5, {.scale = 0.6});
        draw_text_outline_auto(26, -5, localizedString("mg3_done"), 34, 130);
    } else if (!is_loading) {
        draw_text_outline_auto(table_x, prompt_y + 26, localizedString("card_tap_hint"), 30, 700);
        // is_loading is false only while an unturned card lies at count_rewards, so the index
        // holds. Taking x off turns the card's position into one on the panel.
        draw_sprite(spr::icon_hand, card_list[count_rewards]->x - x + 12, 168 + 14 * bob, {.scale = 0.55});
    }
}

} // namespace wb
