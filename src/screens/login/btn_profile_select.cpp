/*
 * Draws one stored account of the welcome screen, as a wide row or a grid cell, and turns a tap on
 * it into a login. appear() sets the layout and copies the account's record into the button;
 * drawing uses that copy until read_record refreshes it. A tap goes from press to release to
 * decide(), which may ask for a credential, then to decide_login(), which may offer registration,
 * and ends in start_login(). acc_index names the record throughout, and leave() clears it so that
 * a departing button takes no more taps.
 */
#include "screens/login/btn_profile_select.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/session.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/audio.hpp"
#include "core/clock.hpp"
#include "data/localisation/localisation.hpp"
#include "player/avatars.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/gui_login_confirmation.hpp"
#include "screens/login/gui_profile_selection.hpp"
#include "screens/login/gui_profile_terminal.hpp"
#include "screens/login/welcome_style.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/confirm_request.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr std::int64_t seconds_per_day = 86400;
constexpr std::int64_t never_played_days = 2000;

constexpr double row_text_left = -132;
constexpr Colour soft_ink = rgb(0x55547A);
constexpr TextStyle row_name_style{.size = 34, .halign = HAlign::left, .max_width = 340, .literal = true};
constexpr TextStyle row_city_style{
    .size = 25, .colour = soft_ink, .halign = HAlign::left, .max_width = 340, .literal = true};
constexpr TextStyle row_time_style{.size = 20, .colour = soft_ink, .halign = HAlign::left, .max_width = 280};
constexpr TextStyle level_style{.size = 24, .colour = soft_ink, .halign = HAlign::right};
constexpr TextStyle cell_name_style{.size = 24, .max_width = 138, .literal = true};
constexpr TextStyle cell_city_style{.size = 18, .colour = soft_ink, .max_width = 138, .literal = true};
constexpr TextStyle cell_time_style{.size = 15, .colour = soft_ink, .max_width = 138};

// Other account types give no value, and the portrait is then drawn without a mark.
std::optional<int> mark_of(std::string_view type)
{
    if (type == account_kind::facebook) return account_mark::facebook;
    if (type == account_kind::google) return account_mark::google;
    if (type == account_kind::phone) return account_mark::phone;
    if (type == account_kind::email) return account_mark::email;
    return std::nullopt;
}

} // namespace

std::string last_login_text(std::int64_t last_login, std::int64_t now)
{
    // Counts full 24-hour spans, not calendar days: a login 23 hours ago is still today. A zero or
    // negative stamp counts from 1970, which is far more than 2000 days and so takes the created
    // text.
    const std::int64_t days = (now - std::max<std::int64_t>(last_login, 0)) / seconds_per_day;
    if (days < 1) return localizedString("last_login_today");
    if (days > never_played_days) {
        const DateTime at = date_timestamp(now, true);
        return replace_all(localizedString("last_login_created"), "&&var&&",
                           fmt::format("{}-{:02}-{:02} {:02}:{:02}", at.year, at.month, at.day, at.hour, at.minute));
    }
    // Seven days are still told in days; from eight on the whole weeks are told, so 10 days become
    // 10 / 7 = 1 week.
    const bool in_weeks = days > 7 && days < never_played_days;
    return replace_all(localizedString(in_weeks ? "last_login_week" : "last_login_day"), "&&var&&",
                       std::to_string(in_weeks ? days / 7 : days));
}

// The order matters: the layout decides hit_size, and hit_size places the delete button. hit_size
// is also the size of the drawn card.
void btn_profile_select::appear(int index, Display shown_as)
{
    acc_index = index;
    display_type = shown_as;
    hit_size = display_type == Display::column ? column_size : grid_size;
    read();

    // In a row the delete button sits 16 units in from the top right corner; in a cell it is
    // centred on the corner itself.
    const double inset = display_type == Display::column ? 16 : 0;
    const Vec2 corner{x + hit_size.x / 2 - inset, y - hit_size.y / 2 + inset};
    btn_delete = create_welcome_button(corner, elements_layer(), {this, ask_to_delete},
                                       {.sprite = spr::button_close, .scale = 0.58});
    // The delete button is a separate object, so it has to be tied to this one to move with it,
    // and on_destroy has to remove it.
    btn_delete->follow(self());
    tween(image_alpha).from(0).to(1).over(open_time).then([this] { btn_loaded = true; });
}

void btn_profile_select::on_destroy()
{
    destroy_instance(btn_delete);
}

void btn_profile_select::on_user_event(int event)
{
    switch (event) {
    case disappear: return leave();
    case read_record: return read();
    // Continues at decide_login, past decide(), so the credential window is not raised a second
    // time.
    case log_in: return decide_login();
    case ask_to_delete: return ask_before_deleting();
    }
}

// Copies the fields the drawing needs, so a record changed later is not shown until this runs
// again.
void btn_profile_select::read()
{
    const AccountRecord record = account_record(acc_index);
    avatar_id = record.profile.avatar;
    iLvl = record.profile.level;
    str_mayor_name = record.profile.chat;
    str_city_name = record.profile.city;
    account_type = account_type_of(acc_index);
    last_login = record.logins.LastLoginTime;
}

void btn_profile_select::leave()
{
    // Cleared at once, before the fade ends: a decide() still waiting for its frame finds
    // can_click false and does nothing.
    can_click = btn_loaded = false;
    acc_index = no_account;
    dismiss_button(btn_delete);
    // An unfinished fade-in would otherwise go on driving image_alpha against the fade-out.
    stop_tweens(image_alpha);
    tween(image_alpha).to(0).over(open_time);
    // Lives exactly as long as the fade-out takes.
    destroy_after(open_time);
}

void btn_profile_select::on_step()
{
    // Only rows are hidden outside the selection's band. A hidden row also refuses taps, since
    // on_release checks visible.
    if (display_type == Display::column) visible = gui_profile_selection::is_inside_band(bounds());
}

void btn_profile_select::on_press()
{
    // A press made while an overlay is up does not count, so the release that follows the
    // overlay's closing cannot select an account.
    was_pressed = !overlay_active();
}

void btn_profile_select::on_release()
{
    // The exchange clears the press whatever the outcome, so one press serves at most one release.
    if (!std::exchange(was_pressed, false) || !visible || !can_click || acc_index == no_account) return;
    // The delete button overlaps this one; a release over it must not log in as well.
    if (overlay_active() || (btn_delete && btn_delete->is_under_pointer())) return;
    fxPlay(snd::click);
    // The decision waits a frame, and decide() then checks again, since an overlay may have opened
    // in between.
    after(Frames{1}, [this] { decide(); });
}

void btn_profile_select::decide()
{
    if (!can_click || overlay_active()) return;
    const bool is_password_lock = device_accounts().always_need_password;
    // Only e-mail and phone accounts have a credential to ask for here; the other types go
    // straight on to decide_login().
    if (is_password_lock && (account_type == account_kind::email || account_type == account_kind::phone)) {
        const auto check = create<gui_login_confirmation>(screen_centre, elements_layer() - 20);
        check->parent = self();
        check->credential_type = account_type;
        const AccountIdentity identity = account_record(acc_index).identity;
        // A phone account is checked by its number, an e-mail account by its pass.
        check->parent_credential = account_type == account_kind::phone ? identity.phone_number : identity.pass;
        return;
    }
    decide_login();
}

// Registration is offered only when the server is usable, the account is not yet online and the
// terminal can show that page. Answering no still logs in.
void btn_profile_select::decide_login()
{
    const bool could_register = server_is_usable() && !account_record(acc_index).standing.is_online &&
                                gui_profile_terminal::can_show(TerminalState::register_guest);
    if (!could_register) return start_login();
    scpGetUserConfirm({.owner = this,
                       .title = "upgrade",
                       .body = "upgrade_account",
                       .on_yes = [this] { start_registration(); },
                       .on_no = [this] { start_login(); }});
}

void btn_profile_select::start_login()
{
    Analytics_SendEvent("WelcomeSelectAccountSuccess");
    the<gui_profile_terminal>().close();
    log_in_stored_account(acc_index);
}

void btn_profile_select::start_registration()
{
    // Logging in comes first because start_login closes the terminal, which is then asked for
    // again with the registration page.
    start_login();
    open_welcome_terminal(TerminalState::register_guest, 1s);
}

void btn_profile_select::ask_before_deleting()
{
    if (!can_click || overlay_active()) return;
    // The question names her, so that nobody removes a brother's town by mistake.
    const std::string question =
        replace_all(localizedString("delete_account_confirm"), "&&CHAT_NAME&&", str_mayor_name);
    scpGetUserConfirm({.owner = this, .title = "confirm", .body = question, .on_yes = [this] {
                           // The selection removes the account, not the button, since it holds the
                           // list this button belongs to.
                           the<gui_profile_selection>().remove_account(*this);
                       }});
}

void btn_profile_select::on_draw_interface()
{
    const Placed local(placement());
    draw_nine_slice(spr::card, Rect::centred(0, 0, hit_size.x, hit_size.y), {.frame = tone::blue});
    display_type == Display::column ? draw_row() : draw_cell();
}

// All sizes follow the diameter. At 96 the white disc has a radius of 52, a rim of 4 round the
// avatar, and the mark is drawn at 96 / 120 = 0.8, to the lower left.
void btn_profile_select::draw_portrait(Vec2 centre, double diameter) const
{
    draw_circle(centre, diameter / 2 + 4, colour::white);
    draw_avatar(avatar_id, centre, diameter);
    if (const auto mark = mark_of(account_type))
        draw_sprite(spr::welcome_account_mark, centre.x - diameter * 0.38, centre.y + diameter * 0.36,
                    {.frame = *mark, .scale = diameter / 120});
}

void btn_profile_select::draw_row() const
{
    draw_portrait({-203, -5}, 96);
    draw_text(row_text_left, -38, str_mayor_name, row_name_style);
    draw_text(row_text_left, -2, str_city_name, row_city_style);
    // Worked out on each draw, so the text moves on with the clock while the record's copy stays
    // the same.
    draw_text(row_text_left, 32, last_login_text(last_login, unix_time()), row_time_style);
    draw_text(column_size.x / 2 - 22, 32, localizedString("lvl") + " " + std::to_string(iLvl), level_style);
}

// The narrow cell stacks its lines centred under the portrait and leaves out the level.
void btn_profile_select::draw_cell() const
{
    draw_portrait({0, -44}, 76);
    draw_text(0, 15, str_mayor_name, cell_name_style);
    draw_text(0, 42, str_city_name, cell_city_style);
    draw_text(0, 65, last_login_text(last_login, unix_time()), cell_time_style);
}

} // namespace wb
