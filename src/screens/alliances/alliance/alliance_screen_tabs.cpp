/*
 * Runs and draws two tabs of the alliance screen: the alliance's information, and the donations of
 * cash or stars. A status request and a donation both end in take_donation_answer, which updates
 * the counts and waits, rebuilds the buttons and charges the player only for a donation the server
 * accepted. It then asks for the player's alliance again, so that the window copies fresh totals.
 * donation_sent marks the donation under way and holds back another, while on_step runs the waits
 * down between answers.
 */
#include "screens/alliances/alliance/gui_alliance_screen.hpp"

#include "art/kit.hpp"
#include "art/player.hpp"
#include "art/ui.hpp"
#include "core/_timer.hpp"
#include "core/clock.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "player/mission_progress.hpp"
#include "runtime/draw.hpp"
#include "runtime/time.hpp"
#include "screens/alliances/alliance/alliance_profile.hpp"
#include "screens/alliances/alliance/gui_alliance.hpp"
#include "server/http/game_data.hpp"
#include "server/http/requests.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

// The info tab (the alliance, its treasury and level) and the donations tab.
namespace wb {
namespace {

// Within the frame, from its top left.
constexpr Vec2 heading_badge{90, 80};
constexpr double heading_badge_scale = 0.9;
constexpr Rect heading_name{170, 28, 440, 56};
constexpr Rect heading_owner{205, 86, 400, 36};
constexpr Vec2 crown_offset{-22, 0};

constexpr double treasury_y = 176;
// Centres of the three icons, 190 apart. An amount starts 26 to the right of its icon and is at
// most 150 wide, so it ends 14 short of the next icon's centre.
constexpr double treasury_x[] = {60, 250, 440};
constexpr Rect info_panel{30, 262, 600, 190};
constexpr Rect level_bar{120, 491, 250, 30};
constexpr Rect level_text{120, 517, 250, 24};
constexpr Rect members_text{400, 486, 230, 40};

// The donations tab.
constexpr Vec2 donations_heading{0, 0};
constexpr Rect donate_panel{40, 190, 1196, 430};
// The explanation's two lines stand under the panel's title, and a clear gap under them, in every language, before
// the cards.
constexpr Rect explanation{80, 236, 1116, 72};
// Each kind's card holds its button clear of its lower lip; while the quota is spent the greyed button moves up to
// make room under it for the time until the quota comes back.
constexpr Rect kind_panels[] = {{250, 332, 320, 264}, {706, 332, 320, 264}};
// The heights from here to the wait bar's are measured from the card's top edge to the middle of
// the thing drawn.
constexpr double kind_picture_y = 44;
constexpr double kind_picture_scale = 0.7;
constexpr double kind_amount_y = 97;
constexpr double kind_count_y = 131;
constexpr double kind_button_y = 202;
// With a height of 60 the raised button covers 148 to 208, and the bar, 24 high around 227, covers
// 215 to 239, still inside the card's 264.
constexpr double kind_waiting_button_y = 178;
constexpr double kind_wait_bar_y = 227;
constexpr Vec2 wait_bar_size{260, 24};
constexpr Vec2 donate_button_size{220, 60};
constexpr Rect total_area{650, 70, 560, 40};

constexpr Colour panel_tint = rgb(0xECE6FF);
// Subtracted from the screen's depth, since a smaller depth lies in front.
constexpr int dialog_above = 10;

std::string money(double amount)
{
    return "$ " + string_thousands(amount);
}

} // namespace

void gui_alliance_screen::on_step()
{
    // On the other tabs the waits stand still, until an answer from the server sets them again.
    if (state != gui_alliance_controller::donations_tab) return;
    // The timer's delta counts frames, so dividing by the frame rate gives seconds: at 60 frames a
    // second a delta of 3 is 0.05 s. Without a timer one frame is assumed.
    const double elapsed = (exists<_timer>() ? the<_timer>().delta : 1) / frame_rate;
    // The pairs carry pointers, so that the loop writes to the members themselves and not to
    // copies.
    for (auto [kind, left] : {std::pair{cash_donation, &cash_timeleft}, std::pair{star_donation, &star_timeleft}}) {
        const Ref<btn_parent>& button = kind == cash_donation ? btn_donate_cash : btn_donate_stars;
        // Only a wait whose button is there and locked runs down. The clamp stops it at zero and
        // keeps it within longest_wait, by which the wait bar is divided.
        if (button && !button->can_click) *left = std::clamp(*left - elapsed, 0.0, longest_wait);
    }
}

/// A status that the server did not find is not answered, and the tab stays without its buttons.
void gui_alliance_screen::ask_donation_status()
{
    // One status request at a time; take_donation_answer opens the way for the next.
    if (donations_called) return;
    donations_called = true;
    const auto take_answer = [this](const std::optional<DonationAnswer>& answer) {
        // no_donation marks this as the status answer, so it can neither charge the player nor
        // open a dialog.
        take_donation_answer(answer, no_donation);
    };
    get_game_data(on_answer<DonationAnswer>(self(), take_answer),
                  {"alliance", "donate_status", the<_player>().alliance.alliance_id});
}

void gui_alliance_screen::donate(DonationKind kind)
{
    // The checks run before anything changes: a donation refused here for want of money or network
    // leaves the buttons standing and donation_sent clear, so the learner can try again.
    if (donation_sent != no_donation) return;
    const _player& player = the<_player>();
    // Having exactly the amount is enough. Each kind is checked against its own currency.
    if (kind == cash_donation ? player.iCash < money_donate : player.iSpecial1 < star_donate) {
        show_info_dialog(localizedString("error_short"), localizedString("cant_afford"), depth - dialog_above);
        return;
    }
    if (!is_online()) {
        scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
        return;
    }
    // Set before the request goes out, and cleared only by the answer to a donation. The buttons
    // go meanwhile and are made again by take_donation_answer.
    donation_sent = kind;
    destroy_instance(btn_donate_cash);
    destroy_instance(btn_donate_stars);
    // The answer names the kind it was sent for: a status that comes meanwhile neither takes it nor charges for it.
    const auto take_answer = [this, kind](const std::optional<DonationAnswer>& answer) {
        take_donation_answer(answer, kind);
    };
    set_game_data(on_answer<DonationAnswer>(self(), take_answer),
                  {"alliance", "donate", the<_player>().alliance.alliance_id},
                  Json{{"xp", 0},
                       {"stars", kind == star_donation ? star_donate : 0},
                       {"cash", kind == cash_donation ? money_donate : 0},
                       {"token", 0}});
}

/// The status and the donation answer alike: the counts, the buttons, and the charge for a donation that went. `sent`
/// is the kind of the donation answered, none for the status; without an answer the counts and waits stay as they are.
void gui_alliance_screen::take_donation_answer(const std::optional<DonationAnswer>& answer, DonationKind sent)
{
    donations_called = false;
    // A status answer leaves a donation under way marked. It may put the buttons back on the tab,
    // but donate() turns their presses away until the donation itself is answered.
    if (sent != no_donation) donation_sent = no_donation;
    if (answer) {
        const ReplyValue& left = answer->quota_left;
        // The server tells what is left and the tab shows what is used: with a maximum of 5, 3
        // left becomes 2 and reads 2/5. A field that is missing keeps the earlier count.
        if (left["stars"].present()) star_donations = max_donations - left["stars"].integer();
        if (left["cash"].present()) cash_donations = max_donations - left["cash"].integer();
    }
    // False without an answer as well, so the charges below need both an answer and the server's
    // consent.
    const bool donated = answer && answer->donated;
    // The currency is taken from what was sent, and the player pays here rather than in donate(),
    // so a refused or lost donation needs no refund. The mission's progress moves by the same
    // amount.
    if (donated && sent == star_donation) {
        scp_player_add_special(-star_donate, 0);
        scp_check_and_upload_mission_progress("social_donated_stars", star_donate);
    }
    if (donated && sent == cash_donation) {
        scp_player_add_cash(-money_donate);
        scp_check_and_upload_mission_progress("social_donated_cash", money_donate);
    }
    if (sent != no_donation && !answer) {
        // No answer came: nothing was charged, and the learner hears why nothing happened.
        scpGetUserConfirm({.title = "error", .body = "no_net", .isAcknowledge = true});
    } else if (sent != no_donation && !donated) {
        // The case without an answer was taken by the branch above, so there is an answer to read
        // the message from.
        show_info_dialog(localizedString("alliance"), server_words(answer->message), depth - dialog_above);
    }
    // The waits have to be stored before the buttons are made, because they decide each button's
    // place, colour and lock.
    if (answer) {
        const ReplyValue& waits = answer->quota_decay;
        if (waits["cash"].present()) cash_timeleft = std::clamp(waits["cash"].number(), 0.0, longest_wait);
        if (waits["stars"].present()) star_timeleft = std::clamp(waits["stars"].number(), 0.0, longest_wait);
    }
    // The learner may have left the tab before the answer came, and the buttons must not appear
    // over another one. On the tab both are rebuilt even without an answer, which brings back
    // those that donate() removed.
    if (state == gui_alliance_controller::donations_tab) {
        make_donate_button(cash_donation, cash_timeleft);
        make_donate_button(star_donation, star_timeleft);
    }
    // Asked after every answer, the status and refusals included, so the totals shown follow the
    // server's.
    ask_own_alliance();
}

// Drawing and button making both take the card from here, so the button stays on its card if the
// layout changes.
Rect gui_alliance_screen::donation_card(DonationKind kind) const
{
    return in_frame(kind_panels[kind == cash_donation ? 0 : 1]);
}

void gui_alliance_screen::make_donate_button(DonationKind kind, double time_left)
{
    // A reference to the member, so that the new button is stored in it. The old one is destroyed
    // first, which lets this run again for every answer without leaving two buttons on a card.
    Ref<btn_parent>& button = kind == cash_donation ? btn_donate_cash : btn_donate_stars;
    destroy_instance(button);
    const Rect panel = donation_card(kind);
    button = createButtonTargeted(panel.centre().x, panel.y + (time_left > 0 ? kind_waiting_button_y : kind_button_y),
                                  elements_layer(), {this, action},
                                  {.action = kind == cash_donation ? donate_action : donate_stars_action,
                                   .text = localizedString("donate"),
                                   .sprite = spr::button,
                                   .frame = time_left > 0 ? tone::grey : tone::green,
                                   .size = donate_button_size});
    button->ignore_click_arr = {Target::all<gui_alliance_info_dialog>()};
    if (time_left > 0)
        after(Frames{2}, [button] {
            if (button) button->lock();
        });
}

/// Whatever came, the window shows the alliance as the player keeps it, which a found one has changed already.
void gui_alliance_screen::ask_own_alliance()
{
    // The answer's content is ignored on purpose: the refresh copies from the player, so it also
    // runs when no answer came.
    const auto take_answer = [this](const std::optional<OwnAllianceAnswer>& /*answer*/) { take_refresh(); };
    get_game_data(on_answer<OwnAllianceAnswer>(self(), take_answer), {"alliance", "mine"});
}

void gui_alliance_screen::take_refresh()
{
    copy_alliance();
}

void gui_alliance_screen::draw_alliance_heading(Vec2 at) const
{
    // The heading's areas are measured from its own top left corner, and this shifts them to where
    // the tab wants the heading.
    const auto moved = [&](Rect area) { return Rect{at.x + area.x, at.y + area.y, area.width, area.height}; };
    draw_sprite(spr::alliance_badge, at.x + heading_badge.x, at.y + heading_badge.y,
                {.frame = alliance_icon, .scale = heading_badge_scale});
    draw_label(moved(heading_name), alliance_name,
               {.size = 44, .colour = colour::ink, .halign = HAlign::left, .max_width = heading_name.width});
    // An unknown owner leaves out the crown along with the name.
    if (alliance_owner.empty()) return;
    const Rect owner = moved(heading_owner);
    draw_sprite(spr::alliance_rank, owner.x + crown_offset.x, owner.centre().y,
                {.frame = alliance_member_record::creator, .scale = 0.6});
    draw_label(owner, alliance_owner,
               {.size = 26, .colour = colour::faded_ink, .halign = HAlign::left, .max_width = owner.width});
}

void gui_alliance_screen::draw_info_tab() const
{
    draw_alliance_heading({frame.x, frame.y});
    const Sprite icons[] = {spr::icon_cash, spr::icon_star, spr::icon_gem};
    // Icons, amounts and treasury_x are matched by index, in the order cash, stars, tokens; a
    // change to one needs the same change in the others.
    const std::string amounts[] = {money(alliance_cash), string_thousands(alliance_stars),
                                   string_thousands(alliance_tokens)};
    for (int i = 0; i < 3; ++i) {
        const double x = frame.x + treasury_x[i];
        draw_sprite(icons[i], x, frame.y + treasury_y, {.scale = 0.45});
        draw_label(Rect{x + 26, frame.y + treasury_y - 18, 150, 36}, amounts[i],
                   {.size = 28, .colour = colour::ink, .halign = HAlign::left, .max_width = 150});
    }
    const Rect panel = in_frame(info_panel);
    draw_titled_panel(panel, localizedString("alliance_info"), tone::purple);
    // A long description is drawn smaller, rather than cut off.
    const Rect words{panel.x + 30, panel.y + 60, panel.width - 60, panel.height - 80};
    draw_paragraph(words, alliance_info,
                   {.size = 28, .colour = colour::ink, .wrap_width = words.width, .max_height = words.height});

    const LevelRange range = level_of(alliance_level, alliance_xp);
    const double span = range.end - range.start;
    // The bar shows the progress within the present level: with a range of 100 to 300, 150 xp
    // fills a quarter. A level without a span shows a full bar, which also avoids dividing by
    // zero.
    draw_bar(in_frame(level_bar), span > 0 ? std::clamp((alliance_xp - range.start) / span, 0.0, 1.0) : 1,
             tone::yellow);
    // The text gives the total xp against the level's end, so the same 150 xp reads 150 / 300
    // beside a bar a quarter full.
    draw_label(in_frame(level_text), fmt::format("{} / {}", string_thousands(alliance_xp), string_thousands(range.end)),
               {.size = 20, .colour = colour::faded_ink});
    // The member counts are read straight from the player's record, so the tab can be drawn only
    // while a player exists.
    const _player& player = the<_player>();
    draw_label(
        in_frame(members_text),
        fmt::format("{}/{} {}", player.alliance.current_users, player.alliance.max_user, localizedString("members")),
        {.size = 28, .colour = colour::ink, .max_width = members_text.width});
}

void gui_alliance_screen::draw_donations_tab() const
{
    draw_alliance_heading({frame.x + donations_heading.x, frame.y + donations_heading.y});
    draw_titled_panel(in_frame(donate_panel), localizedString("donation_q"), tone::green);
    draw_paragraph(in_frame(explanation), localizedString("help_your_alliance"), {.size = 26, .colour = colour::ink});
    const Sprite pictures[] = {spr::icon_cash, spr::icon_star};
    const std::string amounts[] = {string_thousands(money_donate), string_thousands(star_donate)};
    // Index 0 is cash and 1 is stars in all four arrays, the same order as kind_panels.
    const int counts[] = {cash_donations, star_donations};
    const double waits[] = {cash_timeleft, star_timeleft};
    for (int i = 0; i < 2; ++i) {
        const Rect panel = donation_card(i == 0 ? cash_donation : star_donation);
        draw_nine_slice(spr::panel, panel, {.tint = panel_tint});
        draw_sprite(pictures[i], panel.centre().x, panel.y + kind_picture_y, {.scale = kind_picture_scale});
        draw_label(Rect::centred(panel.centre().x, panel.y + kind_amount_y, panel.width, 44), amounts[i],
                   {.size = 36, .colour = colour::ink});
        if (star_donations != -1)
            draw_label(Rect::centred(panel.centre().x, panel.y + kind_count_y, panel.width, 36),
                       fmt::format("{}/{}", counts[i], max_donations), {.size = 28, .colour = colour::faded_ink});
        // The bar starts full at longest_wait and empties as on_step runs the wait down: half the
        // longest wait left fills half of it. At zero both the bar and the time vanish.
        if (waits[i] > 0) {
            const Rect bar =
                Rect::centred(panel.centre().x, panel.y + kind_wait_bar_y, wait_bar_size.x, wait_bar_size.y);
            draw_bar(bar, waits[i] / longest_wait, tone::blue);
            draw_label(bar, scp_format_time(Seconds(waits[i])), {.size = 18, .colour = colour::white, .outline = 2});
        }
    }
    // The alliance's totals, as the screen last copied them, and not what this player has given.
    draw_label(in_frame(total_area),
               fmt::format("{}: {} · {} {}", localizedString("total"), money(alliance_cash),
                           string_thousands(alliance_stars), localizedString("stars")),
               {.size = 26, .colour = colour::ink, .halign = HAlign::right, .max_width = total_area.width});
}

} // namespace wb
