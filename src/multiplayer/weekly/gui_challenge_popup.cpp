/*
 * Shows the weekly challenge as two views that fade in turn on one panel, the main view and the
 * leaderboard, both drawing from the same `rows`. Buttons and delayed calls come in as user
 * events; `act` leads on to run_action, which picks the board in `board_type` and asks for it.
 * request_board sends the request a frame later, and take_board refills `rows` from the answer,
 * along with the learner's own rank and score after a find-me. The opener creates the popup first
 * and fills in links, standing and event type right after.
 */
#include "multiplayer/weekly/gui_challenge_popup.hpp"

#include "art/challenge.hpp"
#include "art/kit.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/gui_buff.hpp"
#include "player/weekly_challenge.hpp"
#include "runtime/services.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "server/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/context_actions.hpp"
#include "town/screens_above.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/links.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/format.h>

namespace wb {

namespace {
const plays<gui_challenge_popup> plays_challenge_popup{challenge_popup};
} // namespace
namespace {

constexpr int board_length = 10;
constexpr int guest_rows = 3;
constexpr Frames main_view_delay{10};

// `type` is compared with the event type the server names. `description` and `word` are
// localisation keys: the first becomes the main view's text, the second replaces &&type&& in the
// sentence shown for an empty board.
struct EventKind {
    std::string_view type;
    std::string_view description;
    std::string_view word;
    int frame; ///< Of the symbol and the banner.
};

constexpr EventKind event_kinds[] = {
    {"stars", "event_1", "wc_type1", challenge_kind::stars},
    {"friends", "weeklychallenge_text3", "wc_type2", challenge_kind::friends},
    {"scores", "weeklychallenge_text2", "wc_type3", challenge_kind::scores},
    {"ticket", "weeklychallenge_text4", "wc_type4", challenge_kind::ticket},
    {"superticket", "weeklychallenge_text5", "wc_type5", challenge_kind::superticket},
};

const EventKind* kind_of(std::string_view type)
{
    for (const EventKind& kind : event_kinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

// Round the popup's centre.
constexpr Rect panel_area = Rect::centred(0, -10, 780, 600);
constexpr Vec2 close_place{372, -290};
constexpr Vec2 banner_centre{0, -210};
constexpr Rect description_area = Rect::centred(0, -62, 640, 96);
constexpr Rect rank_panel = Rect::centred(-170, 62, 300, 110);
constexpr Rect score_panel = Rect::centred(170, 62, 300, 110);
constexpr double bottom_row_y = 222;
constexpr double bottom_row_step = 130;
constexpr Vec2 round_button_size{96, 96};
constexpr Vec2 register_place{0, 130};
constexpr Vec2 wide_button_size{220, 72};
constexpr Vec2 register_size{300, 72}; ///< "REGISTRARSE" in capitals, clear of the button's ends.

constexpr Rect guest_heading = Rect::centred(0, -116, 600, 44);
constexpr Rect guest_rows_area{-330, -88, 660, 120};
constexpr Rect guest_text = Rect::centred(0, 66, 640, 44);

// Ten rows of 36 fill the 360. draw_board starts them 8 lower, at -182, so they end at 178, just
// above the board's buttons, whose tops are at 222 - 36 = 186.
constexpr Rect board_area{-350, -190, 700, 360};
constexpr double board_row_height = 36;
constexpr Vec2 board_symbol{0, -250};
constexpr double board_buttons_y = 222;
// The buttons are 220 wide, so this step leaves 16 between neighbours at -236, 0 and 236.
constexpr double board_button_step = 236;
constexpr Vec2 back_place{-372, -290};

std::string own_id()
{
    return std::to_string(the<_player>().iUID);
}

} // namespace

bool gui_challenge_popup::is_guest() const
{
    return the<_player>().i_curent_acc_is_guest;
}

void gui_challenge_popup::on_create()
{
    Super::on_create();
    set_transition({.fade = true, .linger = 0.5s});
    // The window opens a frame after creation, when open_challenge_popup_with has already set the
    // links, the standing and the event type, which it can do only once create has returned.
    after(Frames{1}, [this] { open_window(); });
}

// `open_or_close` does both jobs, chosen by `closed`, so the close button and the back key send
// the same event. While a gui_connection_hints exists it does not close. `switch_view` likewise
// goes by `leaderboard_closed`, and `act` relies on `action_id` holding the pressed button's
// action.
void gui_challenge_popup::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        if (closed) return open_window();
        if (!exists<gui_connection_hints>()) close_window();
        return;
    case build_main_view: return build_main();
    case remove_buttons: return widgets.dismiss();
    case switch_view:
        if (dialog_is_open()) return;
        return leaderboard_closed ? show_board() : show_main();
    case act: return run_action();
    case clear_rows:
        rows.clear();
        me_rank = -1;
        return;
    case open_link_1: open_link(link_1); return;
    case open_link_2: open_link(link_2); return;
    }
}

void gui_challenge_popup::on_key_release(Key key)
{
    // A message over the popup takes the key itself.
    if (key == Key::back && takes_back_key(*this)) user_event(open_or_close);
}

// The content springs slightly past full size before it settles, as out_back does. The buttons
// come ten frames later through build_main_view, which does nothing if the popup has been closed
// by then.
void gui_challenge_popup::on_opening()
{
    Analytics_SendEvent("ChallengeOpen");
    fade(image_alpha_1, 1, 0s);
    tween(content_scale).to(1).over(open_time).ease(Ease::out_back);
    request_board();
    event_after(main_view_delay, build_main_view);
}

void gui_challenge_popup::on_closing()
{
    Analytics_SendEvent("ChallengeClose");
    if (const auto bar = first<gui_buff>()) bar->open_challenge = false;
    request_due.cancel();
    destroy_instance(close_button);
    fade(image_alpha_1, 0, 0s);
    fade(image_alpha_2, 0, 0s);
    tween(content_scale).to(0).over(open_time + 0.5s).ease(Ease::in_back);
}

void gui_challenge_popup::on_destroy()
{
    Super::on_destroy();
    restore_context_row();
}

void gui_challenge_popup::fade(double& alpha, double to, Seconds delay)
{
    // A fade still running on the same value is stopped first, or two tweens would write to it. A
    // fade lasts half of open_time: when the views change, the old one is gone at 0.5 open_time
    // and the new one starts at 1 open_time, so the two do not overlap.
    stop_tweens(alpha);
    tween(alpha).to(to).delay(delay).over(open_time / 2);
}

// Asking again before the waiting call has fired cancels it, so only the last one goes out.
// `board_type` is read when the call fires, not when the board is asked for. A request already
// sent is not taken back by the cancel.
void gui_challenge_popup::request_board()
{
    request_due.cancel();
    request_due = after(Frames{1}, [this] {
        const auto take_answer = [this](const std::optional<ChallengeBoardAnswer>& answer) { take_board(answer); };
        scp_http_request(on_answer<ChallengeBoardAnswer>(self(), take_answer), "getChallengeRanks.php",
                         {{"id", own_id()}, {"type", board_type}, {"users", std::to_string(board_length)}});
    });
}

void gui_challenge_popup::build_main()
{
    // This comes from delayed events, so the popup may have closed in the meantime, and buttons
    // made now would belong to a closed window.
    if (closed) return;
    // Each return to the main view builds again, but the close button is not among `widgets`, so
    // it outlives their dismissal and is made only if it is gone.
    if (!close_button) {
        const auto button = createButtonTargeted<btn_gui_confirm_no>(x + close_place.x, y + close_place.y,
                                                                     elements_layer(), {this, open_or_close});
        button->skip_confirm = true;
        close_button = button;
    }
    close_button->can_click = true;

    const EventKind* kind = kind_of(eventType);
    effect_text = kind ? localizedString(kind->description) : "";
    if (no_rank_txt.empty())
        no_rank_txt =
            replace_all(localizedString("no_rank_challange"), "&&type&&", kind ? localizedString(kind->word) : "");
    add_bottom_row();
    if (is_guest())
        widgets.add(createButtonTargeted(x + register_place.x, y + register_place.y, elements_layer(), {this, act},
                                         {.action = register_guest,
                                          .text = to_upper(localizedString("register")),
                                          .sprite = spr::button,
                                          .frame = tone::green,
                                          .size = register_size}));
    // The board is asked for here and not in show_board, which starts with the rows already
    // fetched. A guest's three rows come from this request as well, and from the "top" board,
    // since a guest gets no tab buttons to change `board_type`.
    request_board();
}

void gui_challenge_popup::add_bottom_row()
{
    struct Slot {
        Sprite icon;
        Callback target;
        std::string social_link;
    };
    std::vector<Slot> slots;
    const Slot first{spr::challenge_link, {this, open_link_1}, ""};
    const Slot board{spr::icon_trophy, {this, switch_view}, ""};
    if (!link_2.empty())
        slots = {first, board, {spr::challenge_link, {this, open_link_2}, ""}};
    else if (!link_1.empty())
        slots = {first, board};
    else
        slots = {board};
    slots.push_back({spr::challenge_social, {}, localizedString("fb_link")});
    slots.push_back({spr::challenge_photos, {}, localizedString("ig_link")});

    // Centres the row: five slots start at -130 * 4 / 2 = -260 and end at 260, four run from -195
    // to 195.
    double slot_x = -bottom_row_step * static_cast<double>(slots.size() - 1) / 2;
    for (const Slot& slot : slots) {
        const ButtonOptions face{
            .sprite = spr::button_round, .frame = tone::blue, .size = round_button_size, .icon = slot.icon};
        const Vec2 place{x + slot_x, y + bottom_row_y};
        if (slot.social_link.empty())
            widgets.add(createButtonTargeted(place.x, place.y, elements_layer(), slot.target, face));
        else
            widgets.add(createButtonLink<btn_link_custom_spr>(place.x, place.y, elements_layer(), slot.social_link,
                                                              true, face));
        slot_x += bottom_row_step;
    }
}

void gui_challenge_popup::show_board()
{
    widgets.dismiss();
    leaderboard_closed = false;
    fade(image_alpha_1, 0, 0s);
    fade(image_alpha_2, 1, open_time);
    Analytics_SendEvent("ChallengeLeaderBoards");

    const auto add = [this](double slot, Action action, std::string_view label, int frame) {
        return widgets.add(createButtonTargeted(x + slot * board_button_step, y + board_buttons_y, elements_layer(),
                                                {this, act},
                                                {.action = action,
                                                 .text = std::string(localizedString(label)),
                                                 .sprite = spr::button,
                                                 .frame = frame,
                                                 .size = wide_button_size}));
    };
    widgets.add(createButtonTargeted(
        x + back_place.x, y + back_place.y, elements_layer(), {this, act},
        {.action = back, .sprite = spr::button_round, .frame = tone::blue, .size = {72, 72}, .icon = spr::glyph_back}));
    if (is_guest()) {
        add(0, register_guest, "register", tone::green);
        return;
    }
    // The colours given here suit the world board; light_tabs then sets them by `board_type`,
    // which keeps its value while the main view shows. Find-me is grey at rank 0, where run_action
    // ignores it.
    b_global = add(-1, global_board, "global", tone::blue);
    b_friends = add(0, friends_board, "friends", tone::grey);
    b_findme = add(1, find_me, "find_me", rank_ == 0 ? tone::grey : tone::green);
    light_tabs();
}

void gui_challenge_popup::light_tabs()
{
    const bool friends = board_type == "friend" || board_type == "nearfriend";
    if (b_global) b_global->image_index = friends ? tone::grey : tone::blue;
    if (b_friends) b_friends->image_index = friends ? tone::blue : tone::grey;
}

void gui_challenge_popup::show_main()
{
    widgets.dismiss();
    leaderboard_closed = true;
    fade(image_alpha_2, 0, 0s);
    fade(image_alpha_1, 1, open_time);
    // The buttons wait open_time, the same delay as the main view's fade-in, so they do not stand
    // over the leaderboard while it fades. build_main checks `closed` again when the time is up.
    after(open_time, [this] { user_event(build_main_view); });
}

void gui_challenge_popup::run_action()
{
    if (dialog_is_open() || exists<gui_connection_hints>()) return;
    switch (action_id) {
    case global_board:
    case friends_board:
        board_type = action_id == global_board ? "top" : "friend";
        find_me_ = false;
        Analytics_SendEvent(action_id == global_board ? "ChallengeLeaderBoardsGlobal" : "ChallengeLeaderBoardsFriends");
        light_tabs();
        return request_board();
    case back:
        find_me_ = false;
        Analytics_SendEvent("ChallengeLeaderBoardsBack");
        return show_main();
    case find_me:
        if (rank_ == 0) return;
        // Find-me stays within the board in view: from top or near it asks for near, from friend
        // or nearfriend for nearfriend. `find_me_` then tells take_board to look for the learner's
        // row; the tabs and back clear it.
        if (board_type == "top" || board_type == "near") {
            board_type = "near";
            Analytics_SendEvent("ChallengeLeaderBoardsGlobalFindMe");
        } else {
            board_type = "nearfriend";
            Analytics_SendEvent("ChallengeLeaderBoardsFriendsFindMe");
        }
        find_me_ = true;
        return request_board();
    case register_guest: return register_this_guest();
    }
}

/// A board that did not come, or that the server does not have, leaves the list empty.
void gui_challenge_popup::take_board(const std::optional<ChallengeBoardAnswer>& answer)
{
    user_event(clear_rows);
    if (!answer) return;
    eventType = answer->eventType;
    if (answer->bDone != 1) return;
    for (const LeaderboardRow& row : answer->Leaderboard) {
        rows.push_back({.ranker_id = row.id,
                        .ranker_seq = row.rank,
                        .ranker_score = row.score,
                        .ranker_name = row.chat_name,
                        .ranker_city = row.user_name});
        // Only a find-me board updates the learner's rank and score. Other boards may list the
        // learner too, but that row is not marked and the standing stays as it was.
        if (!find_me_ || row.id != the<_player>().iUID) continue;
        me_rank = row.rank;
        rank_ = row.rank;
        score_ = row.score;
    }
}

void gui_challenge_popup::register_this_guest()
{
    if (!is_online()) {
        scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
        return;
    }
    scp_player_save();
    close_window();
    scp_delayed_context(context_action::register_guest);
}

void gui_challenge_popup::on_draw_interface()
{
    scp_fade_back(0.65 * openness);
    const Placed local(placement());
    draw_sunray(banner_centre, 2.2, image_alpha_1 * openness);
    draw_nine_slice(spr::panel, panel_area);
    // Placements nest and last until their scope ends. The sunray and the panel are drawn before
    // this one, so they follow the window's placement alone, while the content is scaled by
    // `content_scale` as well. Each view's fade ends with its own block.
    const Placed scaled({.xscale = content_scale, .yscale = content_scale});
    const EventKind* kind = kind_of(eventType);
    if (image_alpha_1 > 0) {
        const Placed faded({.alpha = image_alpha_1});
        if (kind) draw_sprite(spr::challenge_banner, banner_centre.x, banner_centre.y, {.frame = kind->frame});
        draw_main();
    }
    if (image_alpha_2 > 0) {
        const Placed faded({.alpha = image_alpha_2});
        draw_board();
    }
}

void gui_challenge_popup::draw_main() const
{
    const EventKind* kind = kind_of(eventType);
    if (is_guest()) {
        draw_label(guest_heading, localizedString("top_3_leaderboard"), {.size = 30});
        draw_rows(guest_rows_area, guest_rows);
        draw_paragraph(guest_text, localizedString("guest_register"), {.font = Font::reading, .size = 24});
        return;
    }
    draw_paragraph(description_area, effect_text, {.font = Font::reading, .size = 26});
    for (const Rect& area : {rank_panel, score_panel}) draw_nine_slice(spr::inset, area);
    draw_text(rank_panel.centre().x, rank_panel.centre().y, "#" + string_thousands(rank_),
              {.size = 48, .max_width = rank_panel.width - 30, .literal = true});
    const Vec2 symbol{score_panel.x + 56, score_panel.centre().y};
    if (kind) draw_sprite(spr::challenge_symbol, symbol.x, symbol.y, {.frame = kind->frame, .scale = 0.6});
    // The text ends 16 short of the panel's edge: the symbol is at 20 + 56 = 76, the text starts
    // at 120 and may take 320 - 76 - 60 = 184, up to 304.
    draw_text(symbol.x + 44, symbol.y, string_thousands(score_),
              {.size = 44, .halign = HAlign::left, .max_width = score_panel.right() - symbol.x - 60});
}

void gui_challenge_popup::draw_board() const
{
    const EventKind* kind = kind_of(eventType);
    if (kind) draw_sprite(spr::challenge_symbol, board_symbol.x, board_symbol.y, {.frame = kind->frame, .scale = 0.7});
    if (rows.empty()) {
        draw_paragraph(board_area, no_rank_txt, {.font = Font::reading, .size = 28});
        return;
    }
    draw_text(board_area.x + 10, board_area.y - 12, localizedString("leaderboard_header_1"),
              {.size = 22, .colour = colour::faded_ink, .halign = HAlign::left});
    draw_rows({board_area.x, board_area.y + 8, board_area.width, board_area.height - 8}, board_length);
}

void gui_challenge_popup::draw_rows(Rect area, std::size_t count) const
{
    Rect line{area.x, area.y, area.width, board_row_height};
    for (std::size_t index = 0; index < rows.size() && index < count; ++index, line.y += board_row_height) {
        const Row& row = rows[index];
        // The learner's row is found by rank, and only once a find-me has set `me_rank`. It gets
        // its own background on odd indexes too, where other rows have none.
        const bool own = me_rank >= 0 && row.ranker_seq == me_rank;
        if (own || index % 2 == 0)
            draw_rounded_rectangle(line.grown(-2), 14, own ? colour::yellow : colour::sand, own ? 0.7 : 0.45);
        const double middle = line.centre().y;
        draw_text(line.x + 34, middle, std::to_string(row.ranker_seq), {.size = 22, .max_width = 56});
        draw_text(line.x + 76, middle, fmt::format("{} ({})", row.ranker_name, row.ranker_city),
                  {.size = 22, .halign = HAlign::left, .max_width = line.width - 240, .literal = true});
        draw_text(line.right() - 16, middle, string_thousands(row.ranker_score),
                  {.size = 22, .halign = HAlign::right, .max_width = 140});
    }
}

} // namespace wb

namespace wb {

void open_challenge_popup_with(const WeeklyStanding& standing)
{
    const auto popup = create<gui_challenge_popup>(screen_centre + Vec2{0, 50}, layer_reward_gui_elements);
    popup->link_1 = standing.link;
    popup->link_2 = standing.link_2;
    popup->score_ = standing.score;
    popup->rank_ = standing.rank;
    popup->eventType = standing.type;
}

void close_challenge_popup()
{
    perform_event<gui_challenge_popup>(challenge_popup_event::close);
}

} // namespace wb
