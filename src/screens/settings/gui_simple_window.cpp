/*
 * Shows a column of recording devices and a column of offline voices as option buttons, and hands
 * each pick to the speech object that owns the list. A button is tied to its entry by index alone,
 * from build_columns through on_user_event to mark_choices. After a pick the marks are read back
 * from the speech objects, so they show what is in force and not what was clicked. Devices stop at
 * rows_shown, while voices scroll under the wheel.
 */
#include "screens/settings/gui_simple_window.hpp"

#include "art/kit.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/settings/settings.hpp"
#include "speech/_STT_PC.hpp"
#include "speech/_TTS_PC.hpp"
#include "speech/ear.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/option_buttons.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

// Round the panel's centre: the microphones on the left, the voices on the right.
constexpr Rect panel_area = Rect::centred(0, 0, 1000, 440);
constexpr Vec2 close_offset{470, -190};
constexpr double device_column = -440;
constexpr double voice_column = 60;
constexpr double title_row = -150;
constexpr double first_row = -75;
constexpr double row_pitch = 75;
// How far to the right of a button its name still takes the click.
constexpr double label_reach = 360;
constexpr Rect divider = Rect::centred(0, 0, 4, 300);
constexpr Rect empty_area = Rect::centred(-250, 0, 400, 120);
/// Under both columns: how far the listening model is from ready.
constexpr Rect ear_area = Rect::centred(0, 182, 900, 34);

constexpr TextStyle title_style{.size = 28, .colour = colour::blue, .halign = HAlign::left, .max_width = 420};
constexpr TextStyle note_style{.size = 24, .colour = colour::faded_ink};
constexpr TextStyle ear_style{.size = 20, .colour = colour::faded_ink};

} // namespace

void gui_simple_window::on_create()
{
    // The count includes this instance, so a second window removes itself before it sets anything
    // up.
    if (count<gui_simple_window>() > 1) return destroy();
    Super::on_create();
    set_transition({.fade = true, .linger = 0s});
    open_time = 0.01s;
    event_after(Frames{1}, build);
}

void gui_simple_window::on_back()
{
    // Back takes the same event as the close button.
    user_event(open_or_close);
}

void gui_simple_window::on_destroy()
{
    end_settings_overlay();
    Super::on_destroy();
}

void gui_simple_window::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build: return open_window();
    case mark: return mark_choices();
    case pick_device:
        // action_id is the index given to the button in build_columns. It is tested against the
        // list as it is now, which may differ from the one that the buttons were made from.
        if (exists<_STT_PC>() && action_id >= 0 && action_id < std::ssize(the<_STT_PC>().input_devices))
            the<_STT_PC>().scp_set_stt_recording_device(the<_STT_PC>().input_devices[action_id]);
        // Runs for a refused pick too, so the marks still match the device in use.
        return mark_choices();
    case pick_voice:
        if (exists<_TTS_PC>() && action_id >= 0 && action_id < std::ssize(the<_TTS_PC>().m_PC_TTS_Available_Voices))
            the<_TTS_PC>().choose_voice(the<_TTS_PC>().m_PC_TTS_Available_Voices[action_id]);
        return mark_choices();
    }
}

void gui_simple_window::on_opened()
{
    widgets.add(createButtonParented<btn_settings_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, open_or_close}));
    build_columns();
}

void gui_simple_window::build_columns()
{
    // Makes one row's button and returns a ref for marking and moving it. Row 2 of the devices
    // lands at x - 410 and y + 75.
    const auto add = [this](double column, int row, int event, int action, const std::string& name) {
        const auto button = widgets.add(createButtonTargeted<btn_circle_with_text>(
            x + column + 30, y + first_row + row * row_pitch, elements_layer(), {this, event},
            {.action = action, .text = name}));
        button->click_the_text = true;
        button->click_text_expand = label_reach;
        button->doSpeak = false;
        return Ref<btn_parent>(button);
    };
    // Without a speech object the list is empty, and the window says that there is no microphone.
    const std::vector<std::string> microphones =
        exists<_STT_PC>() ? the<_STT_PC>().input_devices : std::vector<std::string>{};
    for (int index = 0; index < std::ssize(microphones) && index < rows_shown; ++index)
        devices.push_back(add(device_column, index, pick_device, index, microphones[index]));
    const std::vector<std::string> names =
        exists<_TTS_PC>() ? the<_TTS_PC>().m_PC_TTS_Available_Voices : std::vector<std::string>{};
    // Every voice gets its button now, even those beyond rows_shown; place_voices then hides the
    // ones out of view.
    for (int index = 0; index < std::ssize(names); ++index)
        voices.push_back(add(voice_column, index, pick_voice, index, names[index]));
    place_voices();
    mark_choices();
}

void gui_simple_window::place_voices()
{
    for (int index = 0; index < std::ssize(voices); ++index) {
        if (!voices[index]) continue;
        // With first_voice at 2, voice 1 gets row -1 and is hidden, while voice 5 gets row 3 and
        // shows at y + 150.
        const int row = index - first_voice;
        voices[index]->y = y + first_row + row * row_pitch;
        voices[index]->visible = row >= 0 && row < rows_shown;
    }
}

void gui_simple_window::on_wheel(int notches_up)
{
    // Besides skipping a list that fits, this keeps the upper limit of the clamp above zero. Six
    // voices let first_voice run from 0 to 2. Turning the wheel up goes back towards the first
    // voice.
    if (closed || std::ssize(voices) <= rows_shown) return;
    first_voice = std::clamp(first_voice + (notches_up > 0 ? -1 : 1), 0, static_cast<int>(voices.size()) - rows_shown);
    place_voices();
}

void gui_simple_window::mark_choices()
{
    const std::string device = exists<_STT_PC>() ? chosen_microphone() : "";
    const std::vector<std::string> microphones =
        exists<_STT_PC>() ? the<_STT_PC>().input_devices : std::vector<std::string>{};
    // Button n stands for entry n, so the list must keep the order and length that it had in
    // build_columns. The comparison is by name: two devices with the same name are both marked.
    for (int index = 0; index < std::ssize(devices); ++index)
        if (devices[index]) devices[index]->image_index = microphones.at(index) == device ? 1 : 0;
    const std::string voice = exists<_TTS_PC>() ? the<_TTS_PC>().m_PC_TTS_Voice : "";
    const std::vector<std::string> names =
        exists<_TTS_PC>() ? the<_TTS_PC>().m_PC_TTS_Available_Voices : std::vector<std::string>{};
    for (int index = 0; index < std::ssize(voices); ++index)
        if (voices[index]) voices[index]->image_index = names.at(index) == voice ? 1 : 0;
}

void gui_simple_window::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    // Fixed English titles: they name the PC's own devices, which are not translated either.
    draw_text(device_column, title_row, "Recording device", title_style);
    draw_text(voice_column, title_row, "Choose voice (offline)", title_style);
    draw_rounded_rectangle(divider, 2, colour::faded_ink, 0.3);
    if (devices.empty()) draw_paragraph(empty_area, localizedString("no_microphone"), note_style);
    // An empty status line leaves the strip under the columns blank.
    if (const std::string ear = ear_status_line(); !ear.empty()) draw_paragraph(ear_area, ear, ear_style);
}

} // namespace wb
