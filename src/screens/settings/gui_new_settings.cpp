/*
 * Runs the settings window: a title, a row of five tabs, and the content of whichever tab is
 * chosen. Tab buttons, content buttons and switches all send run_action, and act() decides by the
 * number in action_id what happens. Parts that last as long as the window is open belong to the
 * frame group, while a tab's own parts belong to widgets and are replaced on each tab change. The
 * texts and pictures are drawn by the window itself, faded by tab_alpha. While overlay_active is
 * set, neither act() nor the close event does anything, so whatever set it has to have it cleared
 * again. Actions that lead to another screen usually close this window first and hand the delayed
 * step to an object that outlives it.
 */
#include "screens/settings/gui_new_settings.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_record.hpp"
#include "accounts/auto_login_state.hpp"
#include "accounts/logout.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "art/logo.hpp"
#include "art/settings.hpp"
#include "art/welcome.hpp"
#include "core/_mgc.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "core/start_up_stages.hpp"
#include "core/version.hpp"
#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "rewards/push/push_token.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"
#include "runtime/time.hpp"
#include "screens/login/account_editor.hpp"
#include "screens/login/fwd.hpp"
#include "screens/login/welcome.hpp"
#include "screens/settings/fwd.hpp"
#include "screens/settings/gui_credit.hpp"
#include "screens/settings/gui_new_select_language.hpp"
#include "screens/settings/gui_parental_control_ask_for_pin.hpp"
#include "screens/settings/gui_parental_control_settings.hpp"
#include "screens/settings/gui_simple_window.hpp"
#include "screens/settings/gui_veskaro_popup.hpp"
#include "screens/settings/gui_veskaro_portal.hpp"
#include "screens/settings/gui_voice_advance_setting.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "screens/settings/settings.hpp"
#include "screens/settings/settings_rules.hpp"
#include "screens/tutorial/fwd.hpp"
#include "screens/tutorial/help/gui_help_slide.hpp"
#include "screens/tutorial/tutorial.hpp"
#include "server/fwd.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/fwd.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "ui/buttons/btn_checkbox.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/links.hpp"
#include "ui/buttons/option_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/language/btn_flag_lang.hpp"

#include <algorithm>
#include <array>

namespace wb {
namespace {

constexpr Vec2 open_place{screen_centre.x, screen_centre.y + 20};
// Above the top edge of the screen, so the window slides down into view and leaves the same way.
constexpr Vec2 closed_place{screen_centre.x, -screen_centre.y};

constexpr Vec2 off_screen_left{-512, screen_centre.y};
// The help tab's two buttons stand between the help list and the panel's lower lip, clear of both. Its heading stands
// midway between the tabs and the help list, where the tall marks of Devanagari clear the tabs too.
constexpr double help_button_row = 258;
constexpr double help_button_height = 60;
constexpr double help_heading_row = -172;
constexpr double help_button_spread = 230;

constexpr Seconds tab_fade = 0.25s;
// As long as a fade out and a fade in together, 0.25 s + 0.25 s; a change to tab_fade needs the
// same change here, or taps get through in the middle of a switch.
constexpr Seconds tab_lock = 0.5s;
constexpr Seconds school_terminal_delay = 1.5s;
constexpr Seconds link_delay = 1s;
constexpr Seconds logout_delay = 0.5s;
constexpr Seconds intro_delay = 1.5s;

// Round the window's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 1180, 620);
constexpr Rect title_area = Rect::centred(0, -310, 360, 72);
constexpr Vec2 close_offset{560, -290};
constexpr double tab_row = -222;
// Sixteen more than a tab's width. Five tabs stand at -444 to 444 round the centre, and their
// outer edges at 547 stay inside the panel's half width of 590.
constexpr double tab_pitch = 222;
constexpr Vec2 tab_size{206, 64};
constexpr double content_top = -160;

// The contact tab: a letter beside its links, the pair standing in the middle of the room under the two lines.
constexpr double contact_middle = 74;
constexpr double contact_pitch = 120;
constexpr double contact_link_column = 150;
constexpr Vec2 contact_picture{-280, contact_middle};

// The account tab: the account on the left, the parental lock on the right.
constexpr double account_column = -210;
constexpr double lock_column = 350;
constexpr Rect account_text_area = Rect::centred(account_column, -130, 640, 44);
constexpr Rect second_line_area = Rect::centred(account_column, -86, 640, 36);
constexpr Vec2 lock_centre{lock_column, -70};
constexpr Rect lock_text_area = Rect::centred(lock_column, 60, 380, 70);
constexpr Vec2 parental_button_place{lock_column, 160};
constexpr Vec2 pin_check_start{screen_centre.x, -300};
constexpr Vec2 parental_start{-512, screen_centre.y};

// The general tab: the languages on the left, the switches on the right.
// The switches' column reaches as far towards the flags as their scroll bar leaves room for, so that the two buttons
// under the switches hold "Teachers and parents" and its translations whole.
constexpr double switch_column = 265;
// Centred on 265, the switches span -35 to 565. The flags, 380 wide round -290, end at -100, which
// leaves room for their page bar.
constexpr double switch_width = 600;
constexpr double pair_text_size = 24;
constexpr double language_column = -290;
constexpr double heading_row = -160;
constexpr Vec2 language_grid_centre{language_column, 85};
constexpr int flag_rows = 3;
constexpr int flag_columns = 2;
constexpr Vec2 devices_button_place{switch_column + 215, heading_row};

// The about tab: what the game is on the left, the credits on the right.
constexpr double about_column = -290;
constexpr std::array about_rows{-150.0, -90.0, -30.0};
// The game's logo with the studio's stamp beside it, the pair centred on the column.
constexpr Vec2 about_logo{about_column - 45, 60};
constexpr double about_logo_scale = 0.3;
constexpr Vec2 about_stamp{about_column + 140, 60};
constexpr double about_stamp_scale = 0.45;
constexpr Rect about_copy_area = Rect::centred(about_column, 150, 480, 36);
constexpr Rect about_dev_area = Rect::centred(about_column, 204, 500, 60);
constexpr Vec2 update_button_place{about_column, 276};
constexpr Vec2 credits_centre{290, 50};

constexpr TextStyle tab_text{.size = 28, .max_width = 620};
constexpr TextStyle heading_text{.size = 30, .colour = colour::blue, .max_width = 460};
constexpr TextStyle note_text{.size = 26, .colour = colour::faded_ink, .max_width = 620};

// One button of the contact tab. Both label and key are localisation keys: label names the button,
// and key holds the address it opens. The action has to lie between first_link and last_link, or
// act() will not open it.
struct ContactLink {
    int action;
    std::string_view label;
    std::string_view key;
    std::string_view analytics;
};

// The link texts hold an address without its scheme; a language without one leaves its button out.
constexpr std::array contact_links{
    ContactLink{18, "goto_cc", "more_link_7", "SettingContactUsCustomPage"},
    ContactLink{19, "lang_web", "more_link_1", "SettingContactUsWebOpen"},
    ContactLink{20, "lang_facebook", "more_link_2", "SettingContactUsFBOpen"},
    ContactLink{21, "lang_instagram", "more_link_4", "SettingContactUsIGOpen"},
    ContactLink{22, "lang_twitter", "more_link_3", "SettingContactUsTwitterOpen"},
    ContactLink{23, "lang_youtube", "more_link_5", "SettingContactUsYTOpen"},
    ContactLink{24, "term_of_service", "view_tos_link", "SettingContactUsTOCOpen"},
};

// The position in these two lists is also the tab's action number and its Tab value, so all three
// must keep the same order.
constexpr std::array<std::string_view, 5> tab_labels{"account2", "general", "mg3_10", "contact_us", "about"};
constexpr std::array<std::string_view, 5> tab_analytics{"SettingAccountOpen", "SettingGeneralOpen", "SettingHelpOpen",
                                                        "SettingContactUsOpen", "SettingAboutOpen"};

bool has_link(std::string_view key)
{
    // A text of nothing but spaces counts as no link, so a translation can leave a link out by
    // being blank.
    return has_localized_string(key) && !trimmed(localizedString(key)).empty();
}

bool holds_push_choice()
{
    // Asks about the account now in use, not about the device as a whole; switch_push() and the
    // push switch both rely on this answer.
    return scp_holds_push_choice(the<_player>().i_curent_acc_uid);
}

} // namespace

bool settings_overlay_active()
{
    const auto window = first<gui_new_settings>();
    return window && window->overlay_active;
}

void end_settings_overlay()
{
    // Gives the window back its taps and its close event. An overlay opened from here has to lead
    // to this call when it ends, since the window does not notice by itself that it has gone.
    for (gui_new_settings* window : all<gui_new_settings>()) window->overlay_active = false;
}

void close_settings_window()
{
    // The buttons are objects of their own, held in frame and widgets, so they are dismissed
    // before the window that owns the groups is destroyed. This skips toggle_window().
    perform_event<gui_new_settings>(settings_event::remove_widgets);
    destroy_all<gui_new_settings>();
}

void refresh_settings_tab()
{
    for (gui_new_settings* window : all<gui_new_settings>()) {
        // A closed window or one that has not shown its first tab has nothing to rebuild; it
        // builds its content afresh when show_tab() runs.
        if (window->closed || window->state_id == gui_new_settings::no_tab) continue;
        window->refresh_tab();
    }
}

void gui_new_settings::refresh_tab()
{
    // Destroyed at once rather than dismissed, as the new buttons take the same places in the same
    // step. The state and the fade are left alone, so the tab does not flicker. The help list is
    // not in this group and survives.
    widgets.destroy();
    build_tab();
}

void gui_new_settings::on_create()
{
    // A second window removes itself before it touches anything shared; the context row stays as
    // the first window left it.
    if (count<gui_new_settings>() > 1) return destroy();
    Super::on_create();
    set_transition({.closed_at = closed_place, .open_at = open_place, .fade = true, .ease = Ease::out_circ});
    // The account tab builds its rows and texts from this copy, taken once at creation.
    account_type = the<_player>().account_type;
    // Has its counterpart in on_closing(), which brings the row back.
    hide_context_row();
    event_after(Frames{1}, open_or_close);
}

// Receives the events of the window's own buttons and timers as well as those sent from outside,
// such as remove_widgets from close_settings_window(). Opening and closing share one event, and
// closed tells which of the two is meant.
void gui_new_settings::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        if (overlay_active) return;
        Analytics_SendEvent(closed ? "SettingOpen" : "SettingClose");
        if (!closed && exists<gui_help_detail>()) return;
        return toggle_window();
    case remove_widgets: frame.dismiss(); return widgets.dismiss();
    case run_action: return act();
    case after_reminder:
        // The flag must go first, or act() would return at once. By now skip_register_dialog is
        // true, so leave_account() passes over the reminder and goes on to log out.
        overlay_active = false;
        action_id = switch_account;
        return act();
    case open_pending_link:
        if (!link.empty()) {
            // Only a page of the game's own or an address that open_link takes is opened.
            if (open_web_address(link, "https://")) Analytics_SendEvent("SettingLinksExtLinkOpen");
            // Emptied whether or not the page was opened, so that another pending event finds
            // nothing left to open.
            link.clear();
        }
        return;
    }
}

void gui_new_settings::on_key_release(Key key)
{
    // The back key is ignored while an overlay or dialog is up, and also while a tab is still
    // fading in or out, which is when tab_alpha is below 1.
    if (key != Key::back || closed || overlay_active || tab_alpha < 1 || dialog_is_open()) return;
    // The detail closes itself on the same key.
    if (exists<gui_help_detail>()) return;
    user_event(open_or_close);
}

void gui_new_settings::on_step()
{
    Super::on_step();
    // A screen on top brings its own close button, which would stand beside this one.
    if (close_button) close_button->visible = !overlay_active && !exists<gui_help_detail>();
}

void gui_new_settings::on_opened()
{
    close_button = frame.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y,
                                                                      elements_layer(), {this, open_or_close}));
    tabs.clear();
    for (int tab = 0; tab < std::ssize(tab_labels); ++tab) {
        // Tab 2 stands in the middle: tab 0 is at 2 * 222 = 444 to the left and tab 4 as far to
        // the right.
        tabs.push_back(frame.add(createButtonTargeted<btn_simple_rect>(
            x + (tab - 2) * tab_pitch, y + tab_row, elements_layer(), {this, run_action},
            {.action = tab,
             .text = to_upper(localizedString(tab_labels[tab])),
             .frame = tone::grey,
             .size = tab_size,
             .text_size = 26})));
    }
    // The first tab takes the same path as a tap on it. As state_id differs from account_tab at
    // that point, act() does not treat it as the tab already shown.
    action_id = account_tab;
    act();
}

void gui_new_settings::on_closing()
{
    frame.dismiss();
    // The help list is created outside both groups, so it has to be told separately to close.
    perform_event<gui_help_slide>(gui_help_slide::open_or_close);
    restore_context_row();
}

void gui_new_settings::on_language_changed()
{
    // A new language closes the window, whose labels were read in the old one.
    if (!closed) close_window();
}

// The single place where a tap turns into an action. It first rules out moments when the window
// must not react, then runs the action, reports it, and sets the switches to the real settings.
// Actions that report their own events, such as flip() and switch_push(), have no entry in
// send_analytics().
void gui_new_settings::act()
{
    // A switch turns itself over when tapped; it shows the setting again whatever came of that.
    const auto show_settings = [this] {
        // Other windows may have toggles too, so only those that target this window are set.
        for (btn_toggle* toggle : all<btn_toggle>())
            if (toggle->_target.includes(*this)) toggle->state = is_switched_on(toggle->action_id);
    };
    // Even a refused tap has to end in show_settings(), since the switch has already turned itself
    // over and would otherwise show a setting that was never changed.
    if (exists<gui_connection_hints, gui_help_detail>() || overlay_active || switching_tab || closed)
        return show_settings();
    const int action = action_id;
    switch (action) {
    case account_tab:
    case general_tab:
    case help_tab:
    case contact_tab:
    case about_tab:
        // Tapping the tab already on show neither rebuilds it nor counts as an analytics event.
        if (action == state_id) return;
        show_tab(static_cast<Tab>(action));
        break;
    case auto_login: switch_auto_login(); break;
    case switch_account: leave_account(); break;
    case reset_email:
    case reset_password:
        // Raised before the editor opens, so the window underneath is already blocked when the
        // editor appears. The two cases share it and differ only in which editor opens.
        overlay_active = true;
        action == reset_email ? open_email_editor() : open_password_editor();
        break;
    case link_phone:
        overlay_active = true;
        open_phone_link_editor();
        break;
    case register_guest: register_this_guest(); break;
    case school_link: ask_before_school_link(); break;
    case parental_control: open_parental_control(); break;
    case voice_settings:
    case observer_portal:
    case devices_and_voices: open_overlay(action); break;
    case update_game: open_link_later("more_link_6"); break;
    case change_phone:
        overlay_active = true;
        Analytics_SendEvent("SettingAccountsPhoneNumberRegis");
        open_phone_number_editor();
        break;
    case sound_effects:
        flip(global().fx, &AccountSettings::sfx, "SettingSoundSFXDisabled", "SettingSoundSFXEnabled");
        break;
    case music:
        flip(global().music, &AccountSettings::music, "SettingSoundMusicDisabled", "SettingSoundMusicEnabled");
        // Runs after flip(), so the value tested is the new one. Switching the music off also
        // stops the other sounds playing at that moment; switching it on starts nothing here.
        if (!global().music) {
            stop_all_sounds();
            global().bgm = {};
        }
        break;
    case read_aloud:
        flip(global().button_speak, &AccountSettings::read, "SettingSoundVoiceReadsDisabled",
             "SettingSoundVoiceReadsEnabled");
        break;
    case push: switch_push(); break;
    case intro_tour:
        Analytics_SendEvent("SettingHelpIntroductionOpen");
        close_window();
        // The delay runs on the context box because this window is closing. Without a context box
        // the window just closes and no tour starts.
        if (const auto box = first<gui_context_box>())
            box->after(intro_delay, [] { scp_delayed_context(context_action::intro_tutorial); });
        break;
    case replay_tutorial:
        close_window();
        replay_gameplay_tutorial();
        break;
    default:
        if (action >= first_link && action <= last_link) {
            // A number inside the range but without an entry in the list is ignored.
            const auto entry = std::ranges::find(contact_links, action, &ContactLink::action);
            if (entry != contact_links.end()) open_link_later(entry->key);
        }
        break;
    }
    send_analytics(action);
    show_settings();
}

// Reads each setting from where it is really kept, never from the switch. add_switch() uses it for
// the first state and act() to correct the switches after a tap. Actions that are not switches
// give false.
bool gui_new_settings::is_switched_on(int action) const
{
    switch (action) {
    case auto_login: return scp_is_autologin_set();
    case sound_effects: return global().fx;
    case music: return global().music;
    case read_aloud: return global().button_speak;
    case push: return holds_push_choice();
    default: return false;
    }
}

void gui_new_settings::send_analytics(int action) const
{
    if (action >= account_tab && action <= about_tab) {
        // The account tab that opens with the window is not a tap and is left out; first_build
        // stays true until the delayed step in show_tab() has built that tab.
        if (action != account_tab || !first_build) Analytics_SendEvent(tab_analytics[action]);
        return;
    }
    if (action == switch_account) Analytics_SendEvent("SettingAccountLogout");
    if (action == reset_email) Analytics_SendEvent("SettingAccountResetEmail");
    if (action == reset_password) Analytics_SendEvent("SettingAccountResetPassword");
    if (action == register_guest) Analytics_SendEvent("SettingAccountRegisterOpen");
    if (action == parental_control) Analytics_SendEvent("SettingAccountParentalControlOpen");
    if (action == voice_settings) Analytics_SendEvent("SettingGeneralAdvanceSettingOpen");
    const auto entry = std::ranges::find(contact_links, action, &ContactLink::action);
    if (entry != contact_links.end()) Analytics_SendEvent(entry->analytics);
}

// Fades the old tab out, swaps the content, and fades the new one in. From general to about,
// tab_alpha reaches 0 at 0.25 s, state_id changes there, and tab_alpha is back at 1 at 0.5 s, when
// the lock ends. Until the swap, state_id still names the old tab, so its texts are the ones drawn
// while fading.
void gui_new_settings::show_tab(Tab tab)
{
    // The help list does not belong to widgets, so dismissing that group would leave it standing
    // over the next tab.
    if (tab != help_tab) destroy_all<gui_help_slide>();
    switching_tab = true;
    after(tab_lock, [this] { switching_tab = false; });
    widgets.dismiss();
    // A fade still running would pull tab_alpha against the new one.
    stop_tweens(tab_alpha);
    tween(tab_alpha).to(0).over(tab_fade).ease(Ease::in_circ);
    // With no tab shown yet there is nothing to fade out, so the first one is built without that
    // wait.
    const Seconds fade = state_id == no_tab ? 0s : tab_fade;
    after(fade, [this, tab] {
        state_id = tab;
        for (int number = 0; number < std::ssize(tabs); ++number)
            if (tabs[number]) tabs[number]->image_index = number == tab ? tone::blue : tone::grey;
        tween(tab_alpha).to(1).over(tab_fade).ease(Ease::out_circ);
        build_tab();
        first_build = false;
    });
}

// Creates only the parts that are objects, such as buttons, switches and lists; the texts come
// from the matching draw method on every frame. It reads state_id, so that must be set first. It
// removes nothing, so callers have to clear widgets beforehand.
void gui_new_settings::build_tab()
{
    switch (state_id) {
    case account_tab: return add_account_tab();
    case general_tab: return add_general_tab();
    case help_tab: return add_help_tab();
    case contact_tab: return add_contact_tab();
    case about_tab: return add_about_tab();
    case no_tab: return;
    }
}

Rect gui_new_settings::panel_box() const
{
    // Turns the panel's place round the window's centre into screen coordinates. With the window
    // at (600, 400) the corner (-590, -310) becomes (10, 90); the size stays the same.
    return {x + panel_area.x, y + panel_area.y, panel_area.width, panel_area.height};
}

// Takes a place measured from the window's centre and a localisation key, not a finished text. The
// button joins widgets, so it goes when the tab does.
Ref<btn_parent> gui_new_settings::add_button(Vec2 place, int action, std::string_view label, int tone, double width,
                                             double height)
{
    return widgets.add(createButtonTargeted<btn_setting_element>(
        x + place.x, y + place.y, elements_layer(), {this, run_action},
        {.action = action, .text = localizedString(label), .frame = tone, .size = {width, height}, .text_size = 26}));
}

Ref<btn_parent> gui_new_settings::add_switch(Vec2 place, int action, std::string_view label, double width)
{
    const auto toggle = widgets.add(createButtonTargeted<btn_toggle>(
        x + place.x, y + place.y, elements_layer(), {this, run_action},
        {.action = action, .text = localizedString(label), .size = {width, 70}, .text_size = 26}));
    // Set here because act() corrects the switches only after a tap; a new one would otherwise not
    // show the stored setting.
    toggle->state = is_switched_on(action);
    return toggle;
}

// Stacks the rows downwards by the kind of account and by whether the device is online; row always
// holds the next free height. Auto-login and switching accounts come last and are there for every
// account. The parental button has a fixed place in the right column and does not move with the
// rows.
void gui_new_settings::add_account_tab()
{
    const _player& player = the<_player>();
    // The window keeps this text between tabs and refreshes, so it is emptied first; a kind of
    // account without a second line would otherwise show an old one.
    second_line.clear();
    if (account_type == "Google") second_line = player.s_curent_acc_email;
    if (account_type == "Facebook") second_line = player.i_curent_acc_fbid;
    if (account_type == "phone number") second_line = mask_phone_number(player.phone_number);

    // An e-mail account online has four rows, which stand closer.
    const bool four_rows = account_type == account_kind::email && is_online();
    const double pitch = four_rows ? 88 : 96;
    double row = four_rows ? -20 : -10;
    if (account_type == "guest" && is_online()) {
        second_line = localizedString("guest_register_hint");
        // Both guest buttons depend on this one condition. When they are shown, the switch moves
        // from -10 down to 86.
        if (is_action_offered(context_action::register_guest)) {
            add_button({account_column - 130, row}, register_guest, "register", tone::green, 250);
            add_button({account_column + 130, row}, school_link, "school_link", tone::blue, 250);
            row += 96;
        }
    }
    if (account_type == account_kind::email && is_defined<gui_edit_account_detail>()) {
        // Wide enough for "Cambiar contraseña" at the buttons' own size.
        add_button({account_column - 158, row}, reset_email, "change_email", tone::blue, 306);
        add_button({account_column + 158, row}, reset_password, "change_password", tone::blue, 306);
        row += pitch;
        // Offline, the phone row is left out, while the e-mail and password buttons stay.
        if (is_online()) {
            add_button({account_column, row}, link_phone,
                       the<_player>().phone_number.empty() ? "add_phone_number" : "phone_number", tone::blue);
            row += pitch;
        }
    }
    if (account_type == account_kind::phone && is_online()) {
        add_button({account_column, row}, change_phone, "phone_number", tone::blue);
        row += 96;
    }
    add_switch({account_column, row}, auto_login, "auto_login");
    add_button({account_column, row + pitch + 4}, switch_account, "switch_acc", tone::blue);
    add_button(parental_button_place, parental_control, "parental_control", tone::purple);
}

// Four switches stand 84 apart from -90 to 162, with two half-width buttons at 250 below them. The
// headings above both columns are drawn by draw_general_tab().
void gui_new_settings::add_general_tab()
{
    const double first_row = -90;
    add_switch({switch_column, first_row}, sound_effects, "soundfx", switch_width);
    add_switch({switch_column, first_row + 84}, music, "music", switch_width);
    add_switch({switch_column, first_row + 168}, read_aloud, "voice_read", switch_width);
    add_switch({switch_column, first_row + 252}, push, "push_notification", switch_width);
    // Two halves of 295 with a gap of 10 fill the 600 of the switches. Their centres lie 152.5 to
    // either side of the column, so the outer edges line up at -35 and 565.
    constexpr double half = (switch_width - 10) / 2;
    for (const auto& [side, action, label, tone] : {std::tuple{-1, voice_settings, "advance_setting", tone::blue},
                                                    std::tuple{1, observer_portal, "veskaro_portal", tone::purple}}) {
        // A long name takes two lines on these narrow buttons rather than shrinking out of sight.
        const auto button =
            add_button({switch_column + side * (half + 10) / 2, first_row + 340}, action, label, tone, half);
        button->text_size = pair_text_size;
        button->label_wraps = true;
    }
    if (global().isPC)
        widgets.add(createButtonTargeted(x + devices_button_place.x, y + devices_button_place.y, elements_layer(),
                                         {this, run_action},
                                         {.action = devices_and_voices,
                                          .sprite = spr::button_round,
                                          .frame = tone::blue,
                                          .size = {64, 64},
                                          .icon = spr::glyph_microphone}));
    add_language_grid(language_grid_centre);
}

void gui_new_settings::add_language_grid(Vec2 centre)
{
    const auto grid = widgets.add(create<gui_new_select_language>(x + centre.x, y + centre.y, elements_layer()));
    // Has to happen right after creation: the grid opens one frame later and lays out its flags
    // with the shape it has then. Three rows of two make 6 flags a page.
    grid->max_row = flag_rows;
    grid->max_col = flag_columns;
}

void gui_new_settings::add_help_tab()
{
    // refresh_tab() calls this again while the list is still there, as the list is not part of
    // widgets; the check keeps it from being doubled.
    if (!exists<gui_help_slide>()) {
        auto list = create<gui_help_slide>(off_screen_left, elements_layer());
        list->host_in_settings();
        list->event_after(Frames{11}, gui_help_slide::open_or_close);
    }
    // A visitor gets the help list alone, without the buttons that start a tutorial.
    if (global().is_visitor) return;
    const bool has_tour = is_defined<gui_tutorial>();
    if (has_tour)
        add_button({-help_button_spread, help_button_row}, intro_tour, "introduction", tone::blue, 420,
                   help_button_height);
    // With a tour the two buttons stand at -230 and 230; at 420 wide, that leaves 40 between them.
    // Without one, this button takes the middle.
    add_button({has_tour ? help_button_spread : 0, help_button_row}, replay_tutorial, "play_tutorial", tone::green, 420,
               help_button_height);
}

void gui_new_settings::add_contact_tab()
{
    std::vector<const ContactLink*> shown;
    // Pointers are enough, as contact_links lives as long as the program. An entry needs both a
    // link and a label in the current language to be shown.
    for (const ContactLink& entry : contact_links)
        if (has_link(entry.key) && has_localized_string(entry.label)) shown.push_back(&entry);
    // Centres the rows on contact_middle: three links stand at -46, 74 and 194. The count becomes
    // a double before 1 is taken away, since an unsigned zero would wrap round to a huge number.
    double row = contact_middle - contact_pitch * (static_cast<double>(shown.size()) - 1) / 2;
    for (const ContactLink* entry : shown) {
        add_button({contact_link_column, row}, entry->action, entry->label,
                   entry->action == 24 ? tone::purple : tone::blue, 460, 84);
        row += contact_pitch;
    }
}

void gui_new_settings::add_about_tab()
{
    widgets.add(create<gui_credit>(x + credits_centre.x, y + credits_centre.y, elements_layer()));
    // An update without a link to follow gets no button, though draw_about_tab() still says that a
    // new version is available.
    if (start_up_offers_update() && has_link("more_link_6"))
        add_button(update_button_place, update_game, "update", tone::green, 300);
}

// Changes one setting both in the running game and in the account's record, so the two agree. The
// member pointer picks the field of the record, which lets sound, music and reading aloud share
// this code. The event is chosen after the change, so it names the new state.
void gui_new_settings::flip(bool& setting, std::optional<bool> AccountSettings::*stored, std::string_view off_event,
                            std::string_view on_event)
{
    setting = !setting;
    Analytics_SendEvent(setting ? on_event : off_event);
    change_current_account([&](AccountRecord& record) { record.settings.*stored = setting; });
}

void gui_new_settings::switch_auto_login()
{
    const bool on = !scp_is_autologin_set();
    Analytics_SendEvent(on ? "SettingAccountAutoLoginOn" : "SettingAccountAutoLoginOff");
    scp_set_autologin(on, the<_player>().i_curent_acc_uid);
}

// The device record has room for one account and one flag. Turning push on therefore replaces
// whichever account was stored before, and turning it off stores this account with the flag down.
// The token is sent after the record has changed.
void gui_new_settings::switch_push()
{
    const bool on = !holds_push_choice();
    Analytics_SendEvent(on ? "SettingAccountsPNEnabled" : "SettingAccountsPNDisabled");
    change_device_accounts([on](DeviceAccounts& device) {
        device.account_to_use_push_notification = the<_player>().i_curent_acc_uid;
        device.should_use_push_notification = on;
    });
    send_push_token();
}

// Logs out, but first reminds an online guest to register. The answer to register goes to _login;
// the other comes back here as after_reminder, which runs this method again and gets past the
// reminder.
void gui_new_settings::leave_account()
{
    _player& player = the<_player>();
    if (player.account_type == "guest" && !player.skip_register_popup && is_online() &&
        !std::exchange(skip_register_dialog, true)) {
        overlay_active = true;
        auto& dialog = *show_info_dialog(localizedString("register"), localizedString("reg_reminder_txt"));
        dialog.is_inform_dialog = false;
        dialog.btn_text = localizedString("no"); // A question wants a yes or a no.
        dialog._parent = Target::all<_login>();
        dialog._parent_event = _login::register_current_account;
        dialog._parent_2 = this;
        dialog._parent_event_2 = after_reminder;
        dialog.create_checkbox_btn = true;
        dialog.checkbox_action_id = gui_alliance_info_dialog::registration_reminder;
        return;
    }
    // The town is told to save before the logout, which follows half a second later.
    perform_event<_town>(town_event::save);
    close_window();
    state<AutoLoginState>().should_autologin = false;
    // The timer belongs to _login, which makes it independent of this closing window.
    the<_login>().event_after(logout_delay, _login::logout);
    global().isFirstLaunch = false;
    the<_mgc>().play_first_tutorial = false;
    change_current_account([](AccountRecord& record) { record.logins.LastLoginTime = unix_time(); });
}

// Replaces the settings window instead of lying over it, so overlay_active is not needed. With the
// lock on, the PIN screen comes first; without it, the parental settings open directly.
void gui_new_settings::open_parental_control()
{
    close_window();
    if (the<_player>().b_parental_lock)
        create<gui_parental_control_ask_for_pin>(pin_check_start, layer_gui_elements);
    else
        create<gui_parental_control_settings>(parental_start, layer_gui_elements);
}

// Opens a screen over the window, which stays open beneath it and ignores taps until
// end_settings_overlay() is called. Any action other than the two tested opens the portal, so a
// new overlay needs a branch of its own.
void gui_new_settings::open_overlay(int action)
{
    overlay_active = true;
    if (action == voice_settings)
        create<gui_voice_advance_setting>(Vec2{x, 0}, depth - 101);
    else if (action == devices_and_voices)
        create<gui_simple_window>(position(), depth - 101);
    else
        create<gui_veskaro_portal>(position(), depth - 101);
}

void gui_new_settings::register_this_guest()
{
    // Registering needs the server, so an offline guest gets a notice and the settings window
    // stays open.
    if (!is_online()) {
        scpGetUserConfirm({.title = "alert", .body = "device_offline", .isAcknowledge = true});
        return;
    }
    Analytics_SendEvent("SettingAccountsSaveProgress");
    close_window();
    scp_delayed_context(context_action::register_guest);
}

void gui_new_settings::ask_before_school_link()
{
    if (!is_online()) {
        scpGetUserConfirm({.title = "alert", .body = "device_offline", .isAcknowledge = true});
        return;
    }
    // The window closes only on a yes; after any other answer it is still there as it was.
    scpGetUserConfirm(
        {.owner = this, .title = "alert", .body = "school_usage", .on_yes = [this] { leave_for_school_link(); }});
}

void gui_new_settings::leave_for_school_link()
{
    close_window();
    open_welcome_terminal(TerminalState::link_school, school_terminal_delay);
}

// Keeps one address at a time. If a second link is tapped half a second after the first, the first
// timer opens the second address and clears it, and the later timer finds nothing to open.
void gui_new_settings::open_link_later(std::string_view key)
{
    link = trimmed(localizedString(key));
    event_after(link_delay, open_pending_link);
}

void gui_new_settings::on_draw_interface()
{
    draw_backdrop();
    // From here on, coordinates are measured from the window's centre and follow its movement,
    // which is why the draw methods do not add x and y as the button helpers do. The backdrop
    // comes earlier because it belongs to the screen.
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_title_ribbon(title_area, localizedString("settings_title"), tone::blue);
    // Adds only the tab's fade on top of the window's placement. The panel and the ribbon are
    // drawn before it and so stay solid while tabs change.
    const Placed content({0, 0, 1, 1, 0, tab_alpha});
    switch (state_id) {
    case account_tab: return draw_account_tab();
    case general_tab: return draw_general_tab();
    case help_tab: return draw_help_tab();
    case contact_tab: return draw_contact_tab();
    case about_tab: return draw_about_tab();
    case no_tab: return;
    }
}

void gui_new_settings::draw_account_tab() const
{
    // The kinds of account are named in the learner's language; the names of sign-in services stay as they are.
    const std::string kind_key = "account_kind_" + replace_all(to_lower(account_type), " ", "_");
    const std::string shown_type = has_localized_string(kind_key) ? localizedString(kind_key) : account_type;
    draw_label(account_text_area, replace_all(localizedString("account_type_info"), "&&ACCOUNT_TYPE&&", shown_type),
               tab_text);
    if (!second_line.empty()) draw_label(second_line_area, second_line, note_text);
    const bool locked = the<_player>().b_parental_lock;
    draw_sprite(locked ? spr::settings_locked : spr::settings_unlocked, lock_centre.x, lock_centre.y);
    const std::string status = to_lower(localizedString(locked ? "locked" : "unlocked"));
    draw_paragraph(lock_text_area,
                   replace_all(localizedString("parental_control_status"), "&&parental_status&&", status),
                   {.size = 26, .max_width = lock_text_area.width});
}

void gui_new_settings::draw_general_tab() const
{
    draw_text(switch_column, heading_row, localizedString("general_setting"), heading_text);
    draw_text(language_column, heading_row, localizedString("choose_lang"), heading_text);
}

void gui_new_settings::draw_help_tab() const
{
    // A developer who has entered a hidden sequence on the list is greeted in its place.
    const auto list = first<gui_help_slide>();
    // The list may not exist at the moment of drawing, so it is tested before its greeting is
    // read.
    draw_text(0, help_heading_row, list && list->greeted ? list->caption : localizedString("help_hint"), heading_text);
}

void gui_new_settings::draw_contact_tab() const
{
    // Across the whole window, as nothing stands beside it: in the narrow column of a heading it shrank below the
    // line under it.
    TextStyle heading = heading_text;
    heading.max_width = 900;
    draw_text(0, content_top, localizedString("need_help"), heading);
    draw_text(0, content_top + 50, localizedString("visit_sosmed"), note_text);
    draw_sprite(spr::settings_contact, contact_picture.x, contact_picture.y);
}

void gui_new_settings::draw_about_tab() const
{
    const _meta& meta = the<_meta>();
    // The same question decides about the update button in add_about_tab(), so text and button
    // normally agree.
    const bool has_update = start_up_offers_update();
    draw_text(about_column, about_rows[0], localizedString("game_name"),
              {.size = 44, .colour = colour::blue, .outline = 0});
    draw_text(about_column, about_rows[1], meta.s_version, {.size = 40, .colour = colour::ink});
    draw_text(about_column, about_rows[2], localizedString(has_update ? "new_version_available" : "on_latest_version"),
              tab_text);
    draw_sprite(spr::logo, about_logo.x, about_logo.y, {.scale = about_logo_scale});
    draw_sprite(spr::welcome_studio_stamp, about_stamp.x, about_stamp.y, {.scale = about_stamp_scale});
    draw_paragraph(about_copy_area, localizedString("copy"), {.size = 22, .colour = colour::faded_ink});
    draw_paragraph(about_dev_area, localizedString("dev"), {.size = 22, .colour = colour::faded_ink});
}

namespace {

// Adds a step to the logout that reports success only if a settings window still exists when the
// step runs; a logout without one is not counted here.
const LogoutSteps settings_report{{LogoutStep::settings_report, [] {
                                       if (exists<gui_new_settings>())
                                           Analytics_SendEvent("SettingAccountLogoutSuccess");
                                   }}};

} // namespace

} // namespace wb
