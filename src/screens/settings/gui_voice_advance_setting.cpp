/*
 * Runs a panel with two columns of choices: three accents that stay on view, and three levels that
 * give way to an information text. A tap comes back as a user event, with action_id telling which
 * page or choice was meant. A choice is written to the global state first, and the buttons are
 * then coloured from that state, so they hold no choice of their own. What was picked is also
 * noted in two strings, which are joined into one analytics event when the panel closes.
 */
#include "screens/settings/gui_voice_advance_setting.hpp"

#include "accounts/account_record.hpp"
#include "art/kit.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/time.hpp"
#include "runtime/values.hpp"
#include "screens/settings/settings.hpp"
#include "server/telemetry/analytics.hpp"
#include "speech/hearing/leniency.hpp"
#include "speech/voice.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/option_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

namespace wb {
namespace {

// One row of the left column. The code is what the global state and the device record hold; the
// last field is only a piece of an event name.
struct Accent {
    std::string_view label; ///< Always shown in English.
    std::string_view code;
    std::string_view analytics;
};

// A row's index is also its button's action, so the accents take 0 to 2. A fourth row would get 3,
// which is first_leniency, and apply() would take it for a level.
constexpr std::array<Accent, 3> accent_table{Accent{"en_us_dialect", "en-us", "USA"},
                                             Accent{"en_uk_dialect", "en-gb", "UK"},
                                             Accent{"en_in_dialect", "en-in", "INDIA"}};

struct Leniency {
    std::string_view label;
    int easy_mode;
    std::string_view analytics;
};

// Row n is sent as first_leniency + n, so these take the actions 3 to 5.
constexpr std::array<Leniency, 3> leniency_table{Leniency{"diff_easy", leniency::easy, "Easy"},
                                                 Leniency{"diff_medium", leniency::medium, "Medium"},
                                                 Leniency{"diff_strict", leniency::hard, "Strict"}};

constexpr Seconds preview_delay = 1s;
constexpr int accent_frame_in_force = tone::green;
constexpr int accent_frame_other = tone::blue;

// Round the panel's centre: the accents on the left, the leniency on the right.
constexpr Rect panel_area = Rect::centred(0, 0, 1000, 500);
constexpr Vec2 close_offset{470, -220};
constexpr double accent_column = -250;
constexpr double leniency_column = 250;
constexpr double title_row = -150;
// Both columns use these offsets from the panel's centre, so an accent and a level with the same
// index stand side by side.
constexpr std::array rows{-60.0, 40.0, 140.0};
constexpr Vec2 accent_size{300, 71};
constexpr double radio_x = leniency_column - 150;
constexpr Vec2 page_button_place{leniency_column + 170, 140};
/// Under the column's title and above the page button, which stands at its foot.
constexpr Rect info_area = Rect::centred(leniency_column, -5, 420, 190);
constexpr Rect divider = Rect::centred(0, 20, 4, 380);

constexpr TextStyle title_style{.size = 28, .colour = colour::blue, .max_width = 360};
constexpr TextStyle info_style{.size = 22};

} // namespace

void gui_voice_advance_setting::on_create()
{
    // The count includes this object, so more than 1 means that another panel of this kind exists
    // already.
    if (count<gui_voice_advance_setting>() > 1) return destroy();
    Super::on_create();
    // The closed place is where the panel was created, read before it starts to move.
    set_transition({.closed_at = Vec2{x, y}, .open_at = screen_centre, .fade = true, .ease = Ease::out_expo});
    // The panel opens itself with the event that its close button sends later, as that event
    // toggles the window.
    event_after(0.2s, open_or_close);
}

void gui_voice_advance_setting::on_destroy()
{
    end_settings_overlay();
    Super::on_destroy();
}

void gui_voice_advance_setting::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build_page: return show_page(action_id);
    case pick: return apply(action_id);
    }
}

// The buttons' places are worked out once, from x and y at this moment. In on_create the panel has
// still to travel to screen_centre, so buttons made there would get places round its starting
// point.
void gui_voice_advance_setting::on_opened()
{
    widgets.add(createButtonParented<btn_settings_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, open_or_close}));
    for (std::size_t index = 0; index < accents.size(); ++index) {
        accents[index] = widgets.add(createButtonTargeted<btn_setting_element>(
            x + accent_column, y + rows[index], elements_layer(), {this, pick},
            {.action = static_cast<int>(index),
             .text = localizedString_en(accent_table[index].label),
             .size = accent_size,
             .text_size = global().lang == "my" ? 22.0 : 26.0}));
        accents[index]->doSpeak = false;
    }
    show_page(radio_page);
}

// Takes down the changing buttons of the page on view and builds those of the page asked for; the
// accents are left alone. Each reference is emptied as its button is dismissed, so on the
// information page mark_choices() finds no radios to mark. The first call comes from on_opened(),
// before there is a radio or a page button.
void gui_voice_advance_setting::show_page(int page)
{
    // A tap can still arrive while the window is closing, and would otherwise put new buttons on a
    // panel that is leaving.
    if (closed) return;
    draw_modes = page == radio_page;
    for (Ref<btn_parent>& radio : radios) perform_event(std::exchange(radio, {}), btn_parent::dismiss);
    perform_event(std::exchange(page_button, {}), btn_parent::dismiss);
    if (draw_modes) {
        for (std::size_t index = 0; index < radios.size(); ++index) {
            radios[index] = widgets.add(
                createButtonTargeted<btn_circle_with_text>(x + radio_x, y + rows[index], elements_layer(), {this, pick},
                                                           {.action = first_leniency + static_cast<int>(index),
                                                            .text = localizedString(leniency_table[index].label)}));
            radios[index]->do_pulse = false;
            radios[index].as<btn_circle_with_text>()->click_the_text = true;
        }
    }
    // The button carries the page it leads to, not the one it stands on: beside the radios it
    // sends info_page, and beside the text radio_page.
    page_button = widgets.add(
        createButtonTargeted(x + page_button_place.x, y + page_button_place.y, elements_layer(), {this, build_page},
                             {.action = draw_modes ? info_page : radio_page,
                              .sprite = spr::button_round,
                              .frame = tone::blue,
                              .icon = draw_modes ? Sprite(spr::glyph_info) : Sprite(spr::glyph_back)}));
    mark_choices();
}

// Splits the one range of actions that both columns share. For example, choice 4 is not below
// first_leniency, so it becomes row 4 - 3 = 1, "Medium", while choice 1 is the accent row 1,
// "en-gb". A number past the end of a table makes at() throw.
void gui_voice_advance_setting::apply(int choice)
{
    if (closed) return;
    if (choice >= first_leniency) {
        const Leniency& level = leniency_table.at(choice - first_leniency);
        set_easy_mode(level.easy_mode);
        // The level that online scoring is told follows from it.
        stt_set = level.analytics;
    } else {
        const Accent& chosen = accent_table.at(choice);
        const std::string code(chosen.code);
        global().lang_en_country = code;
        global().support_local_en = true;
        accent = chosen.analytics;
        // The accent is read when the sample is spoken, not when the timer is set, so a second
        // pick within that second is heard in the newer accent.
        after(preview_delay,
              [] { forceVoice(to_lower(localizedString_en("en_speech_example")), global().lang_en_country); });
        change_device_accounts([&code](DeviceAccounts& device) { device.tts_en = code; });
    }
    mark_choices();
}

// Reads the choices in force from the global state, so it can be called after any change or
// rebuild. A code or level that is in no row leaves its whole column unmarked.
void gui_voice_advance_setting::mark_choices()
{
    for (std::size_t index = 0; index < accents.size(); ++index)
        if (accents[index])
            accents[index]->image_index =
                global().lang_en_country == accent_table[index].code ? accent_frame_in_force : accent_frame_other;
    for (std::size_t index = 0; index < radios.size(); ++index)
        if (radios[index]) radios[index]->image_index = global().easy_mode == leniency_table[index].easy_mode ? 1 : 0;
}

// Reports the opening as a whole: a later pick in a column replaces the earlier one, and a column
// without a pick is sent as no change. Picking UK and then Strict sends
// "SettingGeneralAdvanceSettingsUseUKSTTStrict".
void gui_voice_advance_setting::on_closing()
{
    for (Ref<btn_parent>& radio : radios) radio = {};
    if (!accent.empty() && !stt_set.empty())
        Analytics_SendEvent("SettingGeneralAdvanceSettingsUse" + accent + "STT" + stt_set);
    else if (!accent.empty())
        Analytics_SendEvent("SettingGeneralAdvanceSettingsUse" + accent + "STTNoChange");
    else if (!stt_set.empty())
        Analytics_SendEvent("SettingGeneralAdvanceSettingsNoChangeSTT" + stt_set);
    else
        Analytics_SendEvent("SettingGeneralAdvanceSettingNoChange");
}

void gui_voice_advance_setting::on_step()
{
    Super::on_step();
    // Remembers the last frame with a dialog on screen, for on_key_release().
    if (dialog_is_open()) dialog_seen = frame_count();
}

void gui_voice_advance_setting::on_key_release(Key key)
{
    // The back key that dismisses a dialog must not close this panel as well. With a dialog last
    // seen in frame 100, a release in frame 101 is ignored and one in frame 102 counts. The
    // starting value of -2 lets the key work even in frame 0.
    if (key == Key::back && !closed && frame_count() - dialog_seen > 1 && !keyboard().is_visible()) close_window();
}

void gui_voice_advance_setting::on_draw_interface()
{
    draw_backdrop();
    // Comes after the backdrop and before the panel, because the rectangles below are offsets from
    // the panel's centre, not places on the screen.
    const Placed local(placement());
    draw_titled_panel(panel_area, localizedString("advance_setting"), tone::blue);
    draw_label(Rect::centred(accent_column, title_row, 380, 50), localizedString("dialect_setting_title"), title_style);
    draw_label(Rect::centred(leniency_column - 40, title_row, 300, 50), localizedString("change_stt_mode"),
               title_style);
    draw_rounded_rectangle(divider, 2, colour::faded_ink, 0.3);
    // The text takes the place of the radios, which show_page() has dismissed by then.
    if (!draw_modes) draw_paragraph(info_area, localizedString("easy_mode_info"), info_style);
}

} // namespace wb
