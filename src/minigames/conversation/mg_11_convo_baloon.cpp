/*
 * Lays out a talk's balloons, collects the learner's reply and judges it. A build event creates
 * chips or tiles that report back by event, one of the judge methods works out the verdict, and
 * tell_chat hands it to the chat, which later sends build for a new turn or unlock for another
 * try. The partner's balloon shares the class but only shows dots and lines. Much of the content
 * appears after a delay, so pending holds those calls and remove_elements must cancel them before
 * it empties the lists. The speak, reset and hint buttons outlast a turn and go only with the
 * balloon.
 */
#include "minigames/conversation/mg_11_convo_baloon.hpp"

#include "art/conversation.hpp"
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "minigames/conversation/answer_chips.hpp"
#include "minigames/conversation/conversation_buttons.hpp"
#include "minigames/conversation/conversation_game.hpp"
#include "minigames/conversation/mg_11_chat_screen.hpp"
#include "runtime/random.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/listening.hpp"
#include "speech/voice.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {

namespace {

constexpr Seconds option_step = 0.3s;
constexpr Seconds tile_delay = 0.5s;
constexpr Seconds first_hint_after = 2s;
constexpr double option_width = 1050;
constexpr double option_step_y = 45;
constexpr double tile_step = 116;
constexpr int tiles_per_row = 10;
constexpr double slot_row_step = 60;
constexpr Vec2 speak_at{screen_centre.x, 640};
constexpr double speak_scale = 0.6;
constexpr Vec2 attempts_at{640, 62};
constexpr Vec2 reset_at{screen_width - 178, 328};
constexpr double hint_x = screen_width - 60;
constexpr Colour right_green = rgb(0x008000);

// Takes the words by value, so make_tiles keeps the sentence order it needs for the slots. Nothing
// checks that the result differs from the input, and a list of one word or none comes back as it
// was, since the inner loop doesn't run.
std::vector<std::string> shuffled(std::vector<std::string> words)
{
    for (int time = 0; time < 3; ++time)
        for (int i = std::ssize(words) - 1; i > 0; --i) std::swap(words[i], words[random_int(0, i)]);
    return words;
}

} // namespace

Ref<mg_11_convo_baloon> scp_mg_11_create_chat_baloon(mg_11_chat_screen& chat, Vec2 at, int layer, bool is_player)
{
    const auto balloon = create<mg_11_convo_baloon>(at, layer);
    balloon->player = is_player;
    balloon->parent = chat.self();
    balloon->game_type = chat.game_type;
    balloon->question_id = chat.question_id;
    balloon->difficulty_level = chat.difficulty_level;
    balloon->round_index = chat.round_index;
    balloon->fade_out_top = !is_player;
    // Only the first turn is copied here; the chat writes the later ones into exchange before it
    // sends build.
    if (is_player && !chat.exchanges.empty()) balloon->exchange = chat.exchanges.front();
    // Must follow the assignments above, because make picks the layout from player and game_type
    // and reads the exchange.
    balloon->user_event(mg_11_convo_baloon::build);
    return balloon;
}

Vec2 mg_11_convo_baloon::size() const
{
    if (!player) return {700, 150};
    return {screen_width - 100, game_type == ReplyMode::build ? 290.0 : 200.0};
}

// In build mode the panel is 90 taller and its centre 45 lower, so the top edge stays where it is
// in the other modes: y + 45 - 145 and y + 0 - 100 both give y - 100.
Vec2 mg_11_convo_baloon::centre() const
{
    if (!player) return {x - 50, y - 10};
    return {x, y + (game_type == ReplyMode::build ? 45 : 0)};
}

void mg_11_convo_baloon::on_user_event(int event)
{
    switch (event) {
    case fade_out: return disappear();
    case build: return make();
    case picked: return judge_pick();
    case show_line: return show_held_line();
    case clear: return remove_elements();
    case tiles_moved: return judge_tiles();
    case spoken: return judge_speech();
    case reset_tiles: return send_tiles_home();
    case unlock: return unlock_elements();
    case hint: return show_hint();
    }
}

void mg_11_convo_baloon::make()
{
    remove_elements();
    if (!player) {
        // A line already waiting in text_array suppresses the typing dots.
        if (text_array.empty()) start_dots();
        return;
    }
    if (game_type == ReplyMode::build) return make_tiles();
    if (game_type == ReplyMode::speak) {
        // The button is created on the first turn and reused. Each build disables it again, until
        // judge_pick sees the right reply chosen.
        if (!speak_button) {
            speak_button = createButtonTargeted<mg_11_speak_button>(speak_at.x, speak_at.y, depth - 1, {this, spoken});
            speak_button->balloon = self();
            speak_button->question_id = question_id;
            scp_change_button_parent_scale(*speak_button, speak_scale, speak_scale);
        }
        speak_button->enabled = false;
        shows_heard = false;
    }
    make_options();
}

void mg_11_convo_baloon::make_options()
{
    const Vec2 box = size();
    const auto chat = parent;
    // Hints need a chat with a game whose has_played is still false; if either reference is empty,
    // there are none.
    const bool hints = chat && chat->_parent && !chat->_parent->has_played && game_type != ReplyMode::build;
    for (int i = 0; i < 4; ++i) {
        // The chips appear at 0, 0.3, 0.6 and 0.9 s. In a box 200 high their y values are y - 70,
        // y - 25, y + 20 and y + 65. Position and index are captured now, but exchange is read
        // when the call runs, so calls left from an older turn must be cancelled before a new
        // build.
        pending.push_back(after(option_step * i, [=, this] {
            const auto chip =
                scp_mg_11_create_baloon_choice({.at = {x - box.x / 2, y - box.y / 2 + 30 + option_step_y * i},
                                                .layer = depth - 1,
                                                .text = exchange.options[i],
                                                .owner = self(),
                                                .owner_event = picked,
                                                .index = i,
                                                .round_index = round_index,
                                                .correct_choice = exchange.correct,
                                                .hint_allowed = hints,
                                                .width = option_width,
                                                .background = true,
                                                .pronounce = game_type == ReplyMode::speak});
            elements_array.push_back(chip);
        }));
    }
}

void mg_11_convo_baloon::make_tiles()
{
    const Vec2 box = size();
    const std::vector<std::string> words = reply_words(exchange.options[exchange.correct]);
    nr_of_words = static_cast<int>(words.size());
    // The buttons stay for the whole talk, so this block runs on the first build only, and the
    // unasked hint is scheduled just once. Difficulty 1 gives one button, other levels three.
    if (hint_buttons.empty()) {
        const int count = difficulty_level == 1 ? 1 : 3;
        for (int i = 0; i < count; ++i) {
            const auto button =
                createButtonParented<btn_hint_mg14>(hint_x, y - 305 + 80.0 * i, depth - 1, {this, hint});
            hint_buttons.push_back(button);
        }
        after(first_hint_after, [this] { first_hint(); });
    }
    const double pool_top = centre().y + 30;
    // Each row of slots and of tiles is centred in the balloon.
    const auto centre_x = [&](int i) {
        // The integer division finds the first index of the row. With 12 words the first row holds
        // 10, at x - 522 to x + 522, and the second holds 2, at x - 58 and x + 58.
        const int in_row = std::min(tiles_per_row, nr_of_words - i / tiles_per_row * tiles_per_row);
        return x + tile_step * (i % tiles_per_row - (in_row - 1) / 2.0);
    };
    const auto home_of = [&](int i) { return Vec2{centre_x(i), pool_top + 55.0 * (i / tiles_per_row)}; };
    tiles.clear();
    const std::vector<std::string> order = shuffled(words);
    for (int i = 0; i < nr_of_words; ++i) {
        const Vec2 home = home_of(i);
        // Slots are created at once but tiles only after 0.5 s, so tiles is empty in between and
        // code that walks it must cope with that.
        pending.push_back(after(tile_delay, [=, this, word = order[i]] {
            const auto tile = scp_mg_11_create_baloon_choice({.at = home,
                                                              .layer = depth - 2,
                                                              .text = word,
                                                              .owner = self(),
                                                              .owner_event = tiles_moved,
                                                              .tile = true,
                                                              .width = pl_holder_clickable_txt::size.x,
                                                              .height = pl_holder_clickable_txt::size.y,
                                                              .disable_after_click = true,
                                                              .background = true});
            // Each tile goes into both lists: tiles serves hints, resets and freezing, while
            // elements_array is the one used to dismiss it.
            tiles.push_back(tile);
            elements_array.push_back(tile);
        }));
    }
    for (int i = 0; i < nr_of_words; ++i) {
        // Placeholders are positioned by their corner, hence the half size taken off the centre.
        const Vec2 corner{centre_x(i) - pl_holder_clickable_txt::size.x / 2,
                          centre().y - box.y / 2 + 20 + slot_row_step * (i / tiles_per_row)};
        const auto slot = create<pl_holder_clickable_txt>(corner, depth - 1);
        // Slots follow the sentence order in words, tiles the shuffled order, so slot i expects
        // word i whichever tile started below it.
        slot->correct_word = words[i];
        top_place_holders.push_back(slot);
        const Vec2 home = home_of(i);
        const auto mark = create<pl_holder_clickable_txt>(
            Vec2{home.x - pl_holder_clickable_txt::size.x / 2, home.y - pl_holder_clickable_txt::size.y / 2},
            depth - 1);
        // Marks show where tiles rest in the pool. They are kept apart from top_place_holders so
        // that judge_tiles doesn't count them as slots to fill.
        mark->top_ones = false;
        pool_marks.push_back(mark);
    }
    if (!reset_sentence_button)
        reset_sentence_button =
            createButtonParented<btn_next_round>(reset_at.x, reset_at.y, depth - 1, {this, reset_tiles});
    else
        reset_sentence_button->can_click = true;
}

void mg_11_convo_baloon::start_dots()
{
    draw_animation_text = true;
    next_dot(0);
}

void mg_11_convo_baloon::next_dot(int step)
{
    static constexpr std::array<std::string_view, 4> dots{".", ". .", ". . .", ". . . ?"};
    static constexpr std::array<Seconds, 3> gaps{0.2s, 0.3s, 0.3s};
    animation_text = dots[step];
    // Each step schedules the next, and the last text appears 0.8 s after the start. The test also
    // keeps the index inside gaps, which has one entry fewer than dots. dots_call holds the step
    // still to come so that remove_elements can stop the chain.
    if (step + 1 < std::ssize(dots)) dots_call = after(gaps[step], [this, step] { next_dot(step + 1); });
}

void mg_11_convo_baloon::show_held_line()
{
    remove_elements();
    if (text_array.empty()) return;
    // Taking the line out leaves text_array empty, so the chat must fill it before each show_line.
    // An empty one just clears the balloon.
    const std::string line = std::exchange(text_array, {});
    const Vec2 box = size();
    after(0.3s, [this, line, box] {
        scp_mg_11_create_npc_text({centre().x - box.x / 2 + 30, centre().y - box.y / 2 + 16}, depth - 1, line,
                                  box.x - 60, box.y - 32, self());
    });
    // The apology for a wrong reply is shown but not spoken. Other lines are voiced at once, ahead
    // of the text, which waits 0.3 s.
    if (line != mg_11_chat_screen::wrong_choice_text && global().button_speak)
        fxVoice(to_lower(line), global().lang_en_country, true);
}

void mg_11_convo_baloon::cancel_pending()
{
    for (DelayedCall& call : std::exchange(pending, {})) call.cancel();
}

// Delayed calls are cancelled first; one that ran later would add a chip of the old turn to the
// emptied list. Slots and marks aren't in elements_array and need destroying on their own, while
// tiles are dismissed through it and only their references are dropped here.
void mg_11_convo_baloon::remove_elements()
{
    dots_call.cancel();
    draw_animation_text = false;
    cancel_pending();
    for (const Ref<>& element : std::exchange(elements_array, {}))
        if (element) perform_event(element, btn_parent::dismiss);
    for (const auto& slot : std::exchange(top_place_holders, {})) destroy_instance(slot);
    for (const auto& mark : std::exchange(pool_marks, {})) destroy_instance(mark);
    tiles.clear();
}

// Judges user_choice, which must be set before picked is raised. All chips present stop taking
// clicks until an unlock or the next build.
void mg_11_convo_baloon::judge_pick()
{
    const bool right = user_choice == exchange.correct;
    Ref<clickable_text> pressed;
    for (const Ref<>& element : elements_array) {
        const Ref<clickable_text> chip(element.id());
        if (!chip) continue;
        chip->clickable = false;
        if (chip->choice_index == user_choice) pressed = chip;
    }
    if (pressed) {
        pressed->blink_color = right ? right_green : colour::red;
        pressed->user_event(clickable_text::flash);
    }
    // In the plain choice mode the pick is the whole answer. When speaking, it only decides
    // whether the learner may go on to say the reply.
    if (game_type != ReplyMode::speak) return tell_chat(right);
    if (!right) {
        // A wrong pick before speaking costs no attempt: the chat isn't told, and the chips open
        // again after half a second.
        event_after(0.5s, unlock);
        return;
    }
    // The right chip can be pressed before all four have appeared, so those still to come are
    // cancelled. The rest are dismissed, and the chosen one stays as the text to read aloud.
    cancel_pending();
    for (const Ref<>& element : elements_array)
        if (element && element != Ref<>(pressed)) perform_event(element, btn_parent::dismiss);
    std::erase_if(elements_array, [&](const Ref<>& element) { return element != Ref<>(pressed); });
    if (pressed) pressed->tween(pressed->y).to(y - 30).over(0.3s).ease(Ease::in_out_quad);
    if (speak_button) {
        speak_button->enabled = true;
        speak_button->expected_text = exchange.options[exchange.correct];
    }
}

void mg_11_convo_baloon::judge_speech()
{
    // collected_text is emptied below for the next try, so a copy is kept for drawing until the
    // next build hides it.
    heard = collected_text;
    shows_heard = true;
    // Without is_correct, both the length and the word check have to pass; one alone isn't enough.
    const bool right = is_correct || (length_diff_passed && word_diff_passed);
    Analytics_SendEvent(right ? "MG13STTTrue" : "MG13STTFalse");
    // After a wrong attempt the button stays enabled, so the learner can speak again.
    if (right && speak_button) speak_button->enabled = false;
    collected_text.clear();
    tell_chat(right);
}

// Runs on each tiles_moved event, so it usually sees an unfinished sentence. It updates the placed
// tiles either way but gives a verdict only when all slots are filled.
void mg_11_convo_baloon::judge_tiles()
{
    std::string built;
    int filled = 0;
    bool all_fit = true;
    for (std::size_t i = 0; i < top_place_holders.size(); ++i) {
        const auto& slot = top_place_holders[i];
        if (!slot || !slot->picked_clickable_text) {
            all_fit = false;
            continue;
        }
        clickable_text& tile = *slot->picked_clickable_text;
        built += (i == 0 ? "" : " ") + tile.text;
        ++filled;
        tile.clickable = true;
        tile.can_click = true;
        tile.target_x = tile.starting_x;
        tile.target_y = tile.starting_y;
        // The fit is decided by the text alone, so when a word occurs twice, either of its tiles
        // suits either slot.
        const bool fits = tile_fits(tile.text, slot->correct_word);
        tile.misplaced = !fits;
        all_fit = all_fit && fits;
    }
    // With three of four words placed, filled is 3 and the method stops here, so no attempt is
    // spent on a partial sentence.
    if (filled < nr_of_words) return;
    // Only tiles that don't fit go home and free their slots; the fitting ones stay for the next
    // try. One full wrong sentence costs one attempt, however many words are misplaced.
    if (!all_fit) {
        for (const auto& slot : top_place_holders) {
            if (!slot || !slot->picked_clickable_text) continue;
            const Ref<clickable_text> tile = slot->picked_clickable_text;
            if (tile_fits(tile->text, slot->correct_word)) continue;
            slot->picked_clickable_text = {};
            tile->go_home();
        }
        return tell_chat(false);
    }
    // With the slots gone, show_hint and first_hint find nothing to point at once the sentence is
    // complete.
    for (const auto& slot : std::exchange(top_place_holders, {})) destroy_instance(slot);
    for (const auto& mark : std::exchange(pool_marks, {})) destroy_instance(mark);
    for (const auto& tile : tiles)
        if (tile) tile->freeze();
    if (reset_sentence_button) reset_sentence_button->lock();
    // Told last, because a right verdict can end the talk and with it this balloon.
    tell_chat(true);
}

// Slots let go of their tiles before those move, so they count as empty again. No verdict is given
// and no attempt is lost.
void mg_11_convo_baloon::send_tiles_home()
{
    for (const auto& slot : top_place_holders)
        if (slot) slot->picked_clickable_text = {};
    for (const auto& tile : tiles)
        if (tile) tile->go_home();
}

void mg_11_convo_baloon::unlock_elements()
{
    for (const Ref<>& element : elements_array) {
        // Elements of another type give an empty reference and are skipped.
        const Ref<clickable_text> chip(element.id());
        if (!chip) continue;
        chip->clickable = true;
        chip->can_click = true;
        chip->disabled = false;
    }
}

bool mg_11_convo_baloon::any_hand_shown() const
{
    return std::ranges::any_of(tiles, [](const Ref<clickable_text>& tile) { return tile && tile->draw_hand; });
}

void mg_11_convo_baloon::show_hint()
{
    // One hint at a time: nothing happens while a hand is still showing on some tile.
    if (any_hand_shown()) return;
    const auto empty =
        std::ranges::find_if(top_place_holders, [](const auto& slot) { return slot && !slot->picked_clickable_text; });
    if (empty == top_place_holders.end()) return;
    // The hint is for the first empty slot. The loop doesn't stop at a match, so if the word
    // occurs twice outside the slots, both tiles get a hand.
    for (const auto& tile : tiles)
        if (tile && !tile->is_in_place_holder && tile->text == (*empty)->correct_word) tile->draw_hand = true;
}

void mg_11_convo_baloon::first_hint()
{
    // By the time this runs the sentence may already be finished and the slots gone; the test
    // keeps front() from being called on an empty list.
    if (any_hand_shown() || top_place_holders.empty()) return;
    for (const auto& tile : tiles)
        if (tile && tile->text == top_place_holders.front()->correct_word) {
            tile->draw_hand = true;
            return;
        }
}

void mg_11_convo_baloon::tell_chat(bool right)
{
    if (!parent) return;
    // Must be written before the event, since the chat reads it while handling judged.
    parent->player_chose_correct = right;
    parent->user_event(mg_11_chat_screen::judged);
}

void mg_11_convo_baloon::disappear()
{
    remove_elements();
    remove_pieces();
    tween(y).to(fade_out_top ? -100 : 100).over(0.3s).ease(Ease::in_out_quad);
    tween(image_alpha).to(0).over(0.3s).ease(Ease::in_out_quad);
    // Slightly longer than the 0.3 s tweens, so the balloon finishes fading before it goes.
    destroy_after(0.35s);
}

void mg_11_convo_baloon::remove_pieces()
{
    // A faded balloon comes here twice, from disappear and again from on_destroy; the flag makes
    // the second pass do nothing.
    if (std::exchange(removed, true)) return;
    destroy_instance(speak_button);
    destroy_instance(reset_sentence_button);
    for (const auto& button : std::exchange(hint_buttons, {})) destroy_instance(button);
}

// The chat can also destroy a balloon without fading it, and then this is the only cleanup.
void mg_11_convo_baloon::on_destroy()
{
    remove_elements();
    remove_pieces();
}

void mg_11_convo_baloon::on_draw_interface()
{
    if (image_alpha <= 0) return;
    const Vec2 box = size();
    const Rect area = Rect::centred(centre().x, centre().y, box.x, box.y);
    draw_nine_slice(player ? spr::mg11_reply_panel : spr::mg11_partner_panel, area, {.alpha = image_alpha});
    if (player && shows_heard && !heard.empty())
        draw_paragraph(
            Rect::centred(x, y + 50, box.x - 40, 60), heard,
            {.font = Font::reading, .size = 26, .colour = colour::white, .alpha = image_alpha, .outline = 2});
    if (player && game_type == ReplyMode::build)
        draw_line({x - 580, centre().y - 5}, {x + 580, centre().y - 5}, 3, colour::white, 0.6 * image_alpha);
    if (draw_animation_text)
        draw_text(area.x + 40, area.centre().y, animation_text,
                  {.size = 44, .colour = colour::ink, .alpha = image_alpha, .halign = HAlign::left, .max_width = 600});
    if (!player) return;
    draw_nine_slice(spr::pill, Rect::centred(attempts_at.x, attempts_at.y, 190, 70), {.alpha = image_alpha});
    // Three attempts put dots at x 580, 640 and 700; fewer leave the right-hand places empty.
    for (int i = 0; i < attemps; ++i)
        draw_sprite(spr::mg11_dot, attempts_at.x - 60 + 60.0 * i, attempts_at.y, {.scale = 1, .alpha = image_alpha});
}

Ref<mg11_npc_text> scp_mg_11_create_npc_text(Vec2 at, int layer, const std::string& text, double max_width,
                                             double max_height, Ref<> owner)
{
    const auto line = create<mg11_npc_text>(at, layer);
    line->text = text;
    line->max_width = max_width;
    line->max_height = max_height;
    // Joining the balloon's elements lets remove_elements dismiss the line along with the rest.
    // Without an owner, whoever created the text has to remove it.
    if (const Ref<mg_11_convo_baloon> balloon(owner.id()); balloon) balloon->elements_array.push_back(line);
    line->tween(line->image_alpha).from(0).to(1).over(0.25s);
    return line;
}

void mg11_npc_text::on_user_event(int event)
{
    if (event == 0) destroy();
}

void mg11_npc_text::on_draw_interface()
{
    if (text.empty()) return;
    draw_paragraph({x, y, max_width, max_height}, text,
                   {.font = Font::reading,
                    .size = 34,
                    .colour = colour::ink,
                    .alpha = image_alpha,
                    .halign = HAlign::left,
                    .valign = VAlign::middle});
}

} // namespace wb
