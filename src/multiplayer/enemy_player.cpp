/*
 * Plays the opponent's side of a duel, human or bot, as a stage machine driven by alarms and user
 * events. An accepted login leads to the search, a human found there to `meet` and a confirmation
 * record, and a refused login or search to `turn_to_bot`. With a human, a repeating poll fetches
 * both sides' records; `take_session_answer` settles the host from them and passes them on to the
 * game's `duel_window`. The bot waits out a random thinking time and then chooses among the copied
 * choices. Both kinds answer through `duel_opponent_pick`, so the game handles them alike.
 */
#include "multiplayer/enemy_player.hpp"

#include "core/globals.hpp"
#include "data/xml/xml.hpp"
#include "minigames/framework/traits.hpp"
#include "multiplayer/bot_rules.hpp"
#include "multiplayer/duel_responders.hpp"
#include "multiplayer/emotes.hpp"
#include "player/_player.hpp"
#include "player/evaluation_history.hpp"
#include "runtime/json.hpp"
#include "runtime/log.hpp"
#include "runtime/random.hpp"
#include "runtime/time.hpp"
#include "server/http/requests.hpp"
#include "town/town.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <numeric>

namespace wb {

namespace {

constexpr std::string_view bot_names_file = "bot_name.xml";
constexpr int first_difficulty = 1;
constexpr int shortest_offline_wait = 3; // Seconds before the bot stands in when the device can't go online.
constexpr int longest_offline_wait = 8;
constexpr double shortest_reaction = 1;
constexpr std::string_view timed_out = "Timed out!";

/// The file the game keeps its plays in: the question module's, which games of one module share.
int data_file_of(int game)
{
    const MinigameTraits& traits = minigame_traits(game);
    // A `data_file` of 0 means the game names no file of its own.
    return traits.data_file != 0 ? traits.data_file : traits.question_module;
}

UserId own_id()
{
    return exists<_player>() ? the<_player>().iUID : 0;
}

std::string text_of(const nlohmann::json& answer, const char* key)
{
    // `find` gives `end()` for JSON that is no object, so an array or null reads as empty text,
    // just like a missing key or a number under it.
    const auto found = answer.find(key);
    return found != answer.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// A whole number as the server sends it, as a number or a text; nothing for anything else.
std::optional<std::int64_t> number_of(const nlohmann::json& answer, const char* key)
{
    const auto found = answer.find(key);
    if (found == answer.end()) return std::nullopt;
    if (found->is_number_integer()) return found->get<std::int64_t>();
    // The fraction is cut off, not rounded: 2.9 becomes 2.
    if (found->is_number_float()) return static_cast<std::int64_t>(found->get<double>());
    if (found->is_boolean()) return found->get<bool>() ? 1 : 0;
    if (found->is_string()) {
        const std::string text = found->get<std::string>();
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be the number: "12" gives 12, while "12a", an empty text and a
        // number too large for 64 bits give nothing.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
    }
    return std::nullopt;
}

int done_of(const nlohmann::json& answer)
{
    // A missing "done" reads as 0, which the checks for 1 and -1 take as a failure.
    return static_cast<int>(number_of(answer, "done").value_or(0));
}

bool answers(const nlohmann::json& answer, std::string_view module, std::string_view type)
{
    return text_of(answer, "module") == module && text_of(answer, "type") == type;
}

/// A record as its JSON text: an object, or an empty one for anything else.
nlohmann::json record_from(const nlohmann::json& entry)
{
    const std::string text = text_of(entry, "Data");
    if (text.empty()) return nlohmann::json::object();
    nlohmann::json record = parse_any_json(text);
    return record.is_object() ? record : nlohmann::json::object();
}

bool can_go_online()
{
    // Being online is not enough: an account that is not online, an offline login or high latency
    // each send the duel to a bot.
    return is_online() && exists<_player>() && the<_player>().i_curent_acc_online && !the<_player>().offline_login &&
           !global().high_latency;
}

const challenge_state* hand_over()
{
    // The town carries the agreed challenge or rematch as a base class. Null means there is no
    // town: `start` then searches as usual, and `join_session` falls back to a bot.
    return exists<_town>() ? static_cast<const challenge_state*>(&the<_town>()) : nullptr;
}

} // namespace

duel_window* enemy_player::window() const
{
    // A cast across to the interface that the game's window inherits. It is null when the parent
    // is gone or is no duel game, so callers must check it.
    return dynamic_cast<duel_window*>(_parent.get());
}

void enemy_player::on_create()
{
    if (singleton()) return;
    if (exists<_async_TCP>()) the<_async_TCP>()._stop_listening_to_server = false;
    alarm[start_alarm] = 1;
}

void enemy_player::on_destroy()
{
    data_file.reset();
    // One that met a human logs the link out, also when the link lost her and the bot played on.
    if (!is_bot() || !left_name.empty()) async_logout(self());
}

void enemy_player::on_step()
{
    // The bot thinks no further while a dialog stands over the game, as the game's own clocks do.
    if (dialog_is_open()) {
        // Once the clock is cancelled it is no longer pending, so later steps under the same
        // dialog leave the held time alone. A pick with 1.5 s to go when the dialog opens comes
        // 1.5 s after it closes.
        if (!reaction.pending()) return;
        held_reaction = reaction.time_left();
        reaction.cancel();
    } else if (held_reaction > 0s) {
        reaction = after(std::exchange(held_reaction, 0s), [this] { user_event(pick); });
    }
}

void enemy_player::on_alarm(int number)
{
    switch (number) {
    case matchmaking_timeout_alarm: return give_up_search();
    case start_alarm: return start();
    case session_poll_alarm: return poll_session();
    case search_poll_alarm: return poll_search();
    case bot_set_up_alarm: return set_up_bot();
    }
}

void enemy_player::on_user_event(int event)
{
    switch (event) {
    // Unlike `think`, this only replaces the choices and leaves the bot's clock as it is.
    case refresh_choices: obj_interactable = _interactable; return;
    case think: return start_thinking();
    case pick: return answer();
    case forced_wrong_pick: return answer_wrong_now();
    case opponent_dropped: return show_dropped();
    case join: return join_session();
    case write_own_record: return write_record();
    }
}

// Matchmaking.

void enemy_player::start()
{
    // The online check comes before the challenge, so even an agreed challenge turns into a bot
    // duel on a device that can't go online. A friend's challenge needs neither login nor search
    // here, while a rematch is looked up only after the login answer.
    if (!can_go_online()) return turn_to_bot(Seconds(random_int(shortest_offline_wait, longest_offline_wait)));
    if (const challenge_state* agreed = hand_over(); agreed && agreed->friend_challenge()) return join_session();
    stage_ = OpponentStage::matchmaking;
    async_login(self(), async_mg7_login_responder);
}

void enemy_player::take_login_answer(const nlohmann::json& answer)
{
    if (!answers(answer, "auth", "login")) return log_debug("duel: not a login answer");
    const int done = done_of(answer);
    // Both 1 and -1 count as logged in; any other value logs out and brings the bot.
    if (done == 1 || done == -1) {
        if (const challenge_state* agreed = hand_over(); agreed && agreed->rematch()) return join_session();
        duel_window* game = window();
        async_find_game(self(), mg_index, game ? game->duel_difficulty() : "1.1", async_mg7_game_found_responder);
        // Two clocks run side by side: the timeout bounds the whole search, and the poll asks
        // again at each cooldown until a match or a refusal stops it.
        alarm[matchmaking_timeout_alarm] = frames_in(matchmaking_timeout);
        alarm[search_poll_alarm] = frames_in(timer_get_data_cooldown);
        return;
    }
    async_logout(self());
    alarm[matchmaking_timeout_alarm] = alarm_off;
    turn_to_bot(Frames{1});
}

void enemy_player::take_search_answer(const nlohmann::json& answer)
{
    if (text_of(answer, "module") != "matchmaking") return;
    const std::string type = text_of(answer, "type");
    log_debug("duel: a matchmaking answer, " + type);
    if (type == "request") {
        // A request answered with -1 asks for the last request at once, without waiting for the
        // next poll.
        if (done_of(answer) == -1) async_get_last_request(self(), mg_index, async_mg7_game_found_responder);
    } else if (type == "findgame") {
        if (done_of(answer) == 1) return take_match(answer);
        async_logout(self());
        alarm[search_poll_alarm] = alarm[matchmaking_timeout_alarm] = alarm_off;
        // The host flag must be set before the bot is ready, because the game then starts its
        // round as the side that deals.
        if (duel_window* game = window()) game->search_refused();
        turn_to_bot(Frames{1});
    } else if (type == "lastrequest") {
        const auto status = answer.find("status");
        // Without a `status` of true nothing has been found yet, and the search poll goes on
        // asking.
        if (status != answer.end() && status->is_boolean() && status->get<bool>()) take_match(answer);
    }
}

void enemy_player::take_match(const nlohmann::json& answer)
{
    alarm[search_poll_alarm] = alarm_off;
    const auto users = answer.find("users");
    if (users == answer.end() || !users->is_array()) return;
    const std::optional<std::int64_t> session = number_of(answer, "session");
    std::optional<HumanOpponent> human;
    for (const nlohmann::json& player : *users) {
        if (!player.is_object()) continue;
        const std::optional<std::int64_t> id = number_of(player, "User_ID");
        // Skips this player, entries without an id and bots; an entry that doesn't say whether it
        // is a bot counts as one. Without a session number nobody qualifies. For player 11, a list
        // of 11 and a bot 12 leaves no human, so the local bot takes over.
        if (!id || *id == own_id() || number_of(player, "Is_Bot").value_or(1) != 0 || !session) continue;
        human = HumanOpponent{.session_id = *session,
                              .id = *id,
                              .name = text_of(player, "Chat_Name"),
                              .icon = static_cast<int>(number_of(player, "Icon_Index").value_or(0)),
                              .is_host = number_of(player, "Is_Host").value_or(0) == 1};
    }
    if (human) meet(*human);
    if (!human) {
        async_logout(self());
        alarm[matchmaking_timeout_alarm] = alarm_off;
        return turn_to_bot(Frames{1});
    }
    // The matchmaking timeout keeps running until the confirmations are paired, so a human who
    // never confirms gives way to a bot. `meet` has to come before the record is sent, since
    // writing it needs the session id.
    alarm[session_poll_alarm] = frames_in(timer_get_data_cooldown);
    send_session_record({{"data_type", "session_confirm"}});
}

void enemy_player::poll_search()
{
    async_get_last_request(self(), mg_index, async_mg7_game_found_responder);
    // The poll sets its own alarm again, so whoever ends the search must switch that alarm off.
    alarm[search_poll_alarm] = frames_in(timer_get_data_cooldown);
}

void enemy_player::give_up_search()
{
    alarm[search_poll_alarm] = alarm_off;
    alarm[session_poll_alarm] = alarm_off;
    // -1 stands for no session; `poll_session` stops on it.
    opponent_.session_id = -1;
    async_logout(self());
    turn_to_bot(Frames{1});
}

void enemy_player::on_message_dropped(const Object* asker)
{
    // Messages dropped for other senders do not concern the duel.
    if (asker == this) show_connection_broke();
}

void enemy_player::on_session_link_lost()
{
    // The human's name is kept now because `set_up_bot` overwrites it. A name kept here also makes
    // `on_destroy` log out although a bot is playing by then.
    if (is_live()) left_name = opponent_.name;
    // A bot already playing keeps its stage, and `set_up_bot` then ignores the alarm set below.
    if (stage_ != OpponentStage::bot) stage_ = OpponentStage::bot_set_up;
    alarm[matchmaking_timeout_alarm] = alarm[search_poll_alarm] = alarm[session_poll_alarm] = alarm_off;
    alarm[bot_set_up_alarm] = frames_in(bot_after_lost_link);
}

void enemy_player::join_session()
{
    const challenge_state* agreed = hand_over();
    if (!agreed) return turn_to_bot(Frames{1});
    if (const RematchHandOver* rematch = agreed->rematch()) {
        meet({.session_id = rematch->session_id,
              .id = rematch->opponent_id,
              .name = rematch->opponent_name,
              .icon = rematch->opponent_icon,
              .is_host = rematch->is_host});
        // The rematch sends no confirmation record that would bring the session responder along,
        // and the poll sends its request without one, so it is set by hand.
        async_set_responder(self(), async_get_responder_script(mg_index));
        async_continue_rematch_mode();
        alarm[session_poll_alarm] = frames_in(timer_get_data_cooldown);
        return;
    }
    // Without a challenge, the empty one: session 0 and nobody named.
    const ChallengeHandOver no_challenge{};
    const ChallengeHandOver& challenge = agreed->friend_challenge() ? *agreed->friend_challenge() : no_challenge;
    // Starts from what is already known of the opponent, so a challenge that lists nobody else
    // still yields a complete `HumanOpponent`.
    HumanOpponent human{
        .session_id = challenge.session_id, .id = opponent_.id, .name = opponent_.name, .icon = opponent_.icon};
    for (const ChallengePlayer& player : challenge.challenge_data) {
        // The list holds both sides, so this player is passed over: for player 11, a list of 11
        // and 12 makes 12 the opponent.
        if (player.User_ID == own_id()) continue;
        human = {.session_id = challenge.session_id,
                 .id = player.User_ID,
                 .name = player.Chat_Name,
                 .icon = player.Icon_Index,
                 .is_host = player.Is_Host};
    }
    meet(human);
    alarm[session_poll_alarm] = frames_in(timer_get_data_cooldown);
    send_session_record({{"data_type", "session_confirm"}});
}

void enemy_player::async_continue_rematch_mode()
{
    duel_window* game = window();
    if (!game) return;
    // A rematch skips the handshake. Confirming first takes the stage past `joined`, so a later
    // answer can't pair the confirmations and start the duel a second time.
    confirm();
    game->matched(opponent_.is_host);
}

void enemy_player::meet(const HumanOpponent& human)
{
    // The handshake in `take_session_answer` runs only in this stage, so each new human has to
    // pass through it.
    stage_ = OpponentStage::joined;
    opponent_ = human;
}

void enemy_player::confirm()
{
    if (!is_bot()) stage_ = OpponentStage::confirmed;
}

// The session.

void enemy_player::write_record()
{
    // The text is already stored in `data_from_mg` by the time this runs; a duel that is not live
    // simply sends nothing.
    if (!is_live()) return;
    const TcpResponder responder = async_get_responder_script(mg_index);
    if (!responder) return log_debug("duel: a record of a game that is no duel");
    // The text stays: it is the last record this side wrote.
    async_send_private_session_data(self(), opponent_.session_id, data_from_mg, responder);
}

void enemy_player::poll_session()
{
    // Returns without setting the alarm again, which ends the polling.
    if (opponent_.session_id == -1) return;
    async_send_raw("module=session&type=getData&session_id=" + std::to_string(opponent_.session_id));
    alarm[session_poll_alarm] = frames_in(timer_get_data_cooldown);
}

void enemy_player::take_session_answer(const nlohmann::json& answer)
{
    if (!answer.is_object()) return;
    take_emote(answer);
    nlohmann::json own = nlohmann::json::object();
    nlohmann::json opponent = nlohmann::json::object();
    // An answer without "userData" can still be about the login, so it is looked at there before
    // the session checks.
    if (!take_records(answer, own, opponent)) return take_answer_without_records(answer);
    if (text_of(answer, "module") != "session" || done_of(answer) != 1) return;
    if (opponent_.session_id == -1) return async_get_last_request(self(), mg_index, async_mg7_game_found_responder);

    // The pair of confirmations settles the host once. A host that saw the pair first may already have written its
    // next record over its confirmation, so any record of the opponent's counts as confirmed.
    duel_window* game = window();
    // The stage check makes this run once per match, since `confirm` leaves `joined`. If the
    // opponent's host flag is set, `matched` gets false and this side waits for the other's
    // questions.
    if (!record_kind(opponent).empty() && record_kind(own) == "session_confirm" && stage_ == OpponentStage::joined) {
        confirm();
        // The opponent's object holds the opponent's host flag: this side is the other.
        if (game) game->matched(!opponent_.is_host);
        alarm[matchmaking_timeout_alarm] = alarm_off;
    }
    if (game && alive()) game->duel_records(own, opponent);
    // The game's own code has just run and may have ended this object or the session, so both are
    // asked again.
    if (alive() && is_live()) watch_progress(opponent);
}

void enemy_player::watch_progress(const nlohmann::json& opponent)
{
    // A step is a new record of this side's own, or a new record of the opponent's that names a step of a duel. A
    // record that names none, or one written over this side's by somebody else, is no step.
    static constexpr std::array steps{"session_confirm", "qr_data",       "cards_sequence", "round_ready",
                                      "question_ready",  "picked_answer", "game_end"};
    const std::string kind = record_kind(opponent);
    const bool sensible = std::ranges::find(steps, kind) != steps.end();
    // Keys are kept sorted in the JSON object, so equal records give equal text, whatever order
    // they arrived in.
    const std::string theirs = opponent.dump();
    // A negative `step_frame` marks the first call, which only starts the clock. Sending the same
    // record again is no step, and since only sensible records are stored, a stray one between two
    // equal ones doesn't restart the clock either.
    if (step_frame < 0 || data_from_mg != own_step || (sensible && theirs != opponent_step)) {
        step_frame = frame_count();
        own_step = data_from_mg;
        if (sensible) opponent_step = theirs;
        return;
    }
    if (told_stalled || frame_count() - step_frame < frames_in(stalled_duel)) return;
    // Neither side has moved for longer than a game lasts: the opponent is as good as gone.
    told_stalled = true;
    log_debug("duel: the opponent's record stopped making sense or changing");
    show_dropped();
}

void enemy_player::take_emote(const nlohmann::json& answer)
{
    const std::string text = text_of(answer, "sessionData");
    if (text.empty()) return;
    const nlohmann::json emote = parse_any_json(text);
    // An emote without a sender counts as this player's own and is ignored.
    if (record_kind(emote) != "emoji" || number_of(emote, "sender_id").value_or(own_id()) == own_id()) return;
    const std::int64_t index = number_of(emote, "emoji_index").value_or(-1);
    if (index >= 0 && index < emote_kinds) show_opponent_emote(static_cast<int>(index));
    // Empties the shared session data, so that the next poll doesn't show the same emote again.
    // This also clears an index outside 0 to `emote_kinds` - 1, which is not shown.
    async_send_session_data(self(), opponent_.session_id, "", duel_session_responder);
}

bool enemy_player::take_records(const nlohmann::json& answer, nlohmann::json& own, nlohmann::json& opponent)
{
    const auto users = answer.find("userData");
    if (users == answer.end()) return false;
    // "userData" that is no list still counts as an answer with records: both stay empty objects,
    // and the drop timer is left as it was.
    if (!users->is_array()) return true;
    bool someone_offline = false;
    for (const nlohmann::json& entry : *users) {
        if (!entry.is_object()) continue;
        if (number_of(entry, "User_ID").value_or(0) == own_id()) {
            own = record_from(entry);
            continue;
        }
        opponent = record_from(entry);
        // A missing "Online_Status" counts as offline.
        if (number_of(entry, "Online_Status").value_or(0) == 0) {
            someone_offline = true;
            // The timer runs from the first answer that shows the opponent offline; restarting it
            // at each poll would keep it from ever running out.
            if (!opponent_dropped_timer.pending())
                opponent_dropped_timer = after(timeout_wait_for_opponent_if_he_drops, [this] { show_dropped(); });
        }
    }
    // One answer with nobody offline is enough to call off the drop.
    if (!someone_offline) opponent_dropped_timer.cancel();
    return true;
}

void enemy_player::take_answer_without_records(const nlohmann::json& answer)
{
    if (answers(answer, "auth", "request") && done_of(answer) != 1) {
        // The server lost this login: log in again, and give it 20 s.
        relogin_asked = true;
        async_login(self(), duel_session_responder);
        // Further refusals do not push the deadline back; only an answer to the login stops this
        // timer.
        if (!user_dropped_timer.pending())
            user_dropped_timer = after(timeout_wait_for_opponent_if_he_drops, [this] { show_dropped(); });
        return;
    }
    if (!answers(answer, "auth", "login")) return;
    // Only the answer to the login asked for here decides: any other is an earlier login's, or a stray one.
    if (!std::exchange(relogin_asked, false)) return log_debug("duel: a login answer that was not asked for");
    user_dropped_timer.cancel();
    if (const int done = done_of(answer); done != 1 && done != -1) return show_connection_broke();
    // With a session, polling resumes on the next frame; without one, the last request may still
    // tell of a match.
    if (opponent_.session_id != -1)
        alarm[session_poll_alarm] = 1;
    else
        async_get_last_request(self(), mg_index, async_mg7_game_found_responder);
}

void enemy_player::show_connection_broke()
{
    duel_window* game = window();
    if (!game) return;
    // The parent and the event are copied into the handler, so pressing the button doesn't depend
    // on this object still existing.
    scpGetUserConfirm({.owner = _parent,
                       .title = "async_error",
                       .body = "async_connection_broke",
                       .on_yes = [parent = _parent, event = game->duel_exit_event()] { perform_event(parent, event); },
                       .isAcknowledge = true});
}

// The bot.

void enemy_player::turn_to_bot(Seconds delay)
{
    // Once the bot is set up it stays: a late failure of the search changes nothing.
    if (stage_ != OpponentStage::bot) stage_ = OpponentStage::bot_set_up;
    alarm[search_poll_alarm] = alarm_off;
    // A delay that rounds down to 0 frames still waits one.
    alarm[bot_set_up_alarm] = std::max(1, frames_in(delay));
}

void enemy_player::set_up_bot()
{
    duel_window* game = window();
    // The stage may have moved on since the alarm was set; this check keeps a bot from being set
    // up twice or over a human.
    if (stage_ != OpponentStage::bot_set_up || !game) return;
    data_file = MinigameFile::read(data_file_of(mg_index), own_id());

    // Entry 1 comes up twice as often as each of the others.
    const Xml names = xmlFromFile(bot_names_file);
    // With a total of 4, the draws 0 and 1 both give N1, two chances in five, and N2 to N4 have
    // one in five each.
    const int entry = std::max(1, random_int(0, xml_int(names, "root.total")));
    const std::string path = "root.person.N" + std::to_string(entry);
    opponent_.name = scp_xml_get_node_data(names, path + ".name");
    opponent_.icon = xml_int(names, path + ".icon");

    mg0_result = scp_get_last_eval_score();
    // Without a data file the player counts as never having played, and the level rests on the
    // last score.
    const int played = *data_file ? data_file->difficulty(first_difficulty).times_played : 0;
    level = bot::level_for(mg0_result, played);

    // The stage changes before the game is told, since the game may ask the bot to think straight
    // away.
    stage_ = OpponentStage::bot;
    game->bot_ready();
}

void enemy_player::start_thinking()
{
    // Only a bot gets a clock, from 1 s up to the slowest reaction of its level. For a human just
    // the choices are copied, for `human_pick` to search later.
    if (is_bot()) {
        const double seconds = random_real(shortest_reaction, bot::slowest_reaction(level));
        reaction = after(Seconds(seconds), [this] { user_event(pick); });
        held_reaction = 0s;
    }
    obj_interactable = _interactable;
}

void enemy_player::answer()
{
    duel_window* game = window();
    if (!alive() || !game) return;
    if (!is_bot()) return game->duel_opponent_pick(human_pick());

    const bool right = !chance(bot::wrong_chance(level));
    // Shuffling the indexes first lets the bot take any of several fitting choices, not the
    // topmost. With order 2, 0, 1 and only choice 0 right, the flags read false, true, false; a
    // right answer is found at position 1, which leads back to choice 0.
    std::vector<int> order(obj_interactable.size());
    std::iota(order.begin(), order.end(), 0);
    shuffle(order);
    std::vector<bool> rights;
    // Once `game_finished` is set, each choice counts as wrong, so a bot bent on a right answer
    // finds nothing to press and hands over `none`.
    for (const int index : order) rights.push_back(!game_finished && obj_interactable[index].right);
    const int at = bot::first_entry(rights, right);
    if (at >= 0) last_pick = order[at];
    // The game may ask for the pick before the clock runs out, and the clock must not then bring a
    // second one.
    reaction.cancel();
    held_reaction = 0s;
    game->duel_opponent_pick({.index = at >= 0 ? last_pick : OpponentPick::none, .right = right});
}

OpponentPick enemy_player::human_pick() const
{
    if (opponent_answer_text == timed_out) return {.timed_out = true};
    // The human's answer arrives as text and is matched to the choices on this screen; of two with
    // the same text, the first is taken.
    for (std::size_t i = 0; i < obj_interactable.size(); ++i)
        if (obj_interactable[i].text == opponent_answer_text)
            return {.index = static_cast<int>(i), .right = obj_interactable[i].right};
    log_debug("duel: the opponent's answer is none of the choices on screen");
    return {};
}

void enemy_player::answer_wrong_now()
{
    duel_window* game = window();
    if (!is_bot() || !alive() || !game) return;
    reaction.cancel();
    held_reaction = 0s;
    std::vector<bool> rights;
    for (const DuelChoice& choice : obj_interactable) rights.push_back(choice.right);
    // Takes the first wrong choice in screen order, without shuffling: with only choice 0 right,
    // that is choice 1.
    const int at = bot::first_entry(rights, false);
    if (at >= 0) last_pick = at;
    game->duel_opponent_pick({.index = at, .right = false});
}

void enemy_player::show_dropped()
{
    // The offline timer, the login timer, the stall check and the `opponent_dropped` event all
    // lead here; the game's exit event runs when the dialog is confirmed.
    duel_window* game = window();
    if (!game) return;
    scpGetUserConfirm({.owner = _parent,
                       .title = "async_error",
                       .body = "async_opponent_dropped",
                       .on_yes = [parent = _parent, event = game->duel_exit_event()] { perform_event(parent, event); },
                       .isAcknowledge = true});
}

void send_session_record(const nlohmann::json& record)
{
    if (!exists<enemy_player>()) return log_debug("duel: a record without an opponent");
    enemy_player& opponent = the<enemy_player>();
    // The text must be in place before the event, because `write_record` sends what it finds
    // there. `watch_progress` also reads a change in it as a step by this side.
    opponent.data_from_mg = record.dump();
    opponent.user_event(enemy_player::write_own_record);
}

std::string record_kind(const nlohmann::json& record)
{
    // Anything but an object has no kind, and the empty text matches none of the known ones.
    return record.is_object() ? text_of(record, "data_type") : std::string();
}

} // namespace wb
