/*
 * Builds the boxes, buttons and messages of the parental panels and opens the next panel in the
 * chain. Most openings go through later(), which leaves the creation to the _mgc object, so that
 * it does not hang on the panel that is closing.
 */
#include "screens/settings/parental_panels.hpp"

#include "core/_mgc.hpp"
#include "core/clock.hpp"
#include "core/layers.hpp"
#include "data/localisation/localisation.hpp"
#include "runtime/time.hpp"
#include "runtime/values.hpp"
#include "screens/settings/gui_parental_control_ask_for_pin.hpp"
#include "screens/settings/gui_parental_control_settings.hpp"
#include "screens/settings/gui_parental_security.hpp"
#include "screens/settings/prompt_actions.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/panels/widgets.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

// Both starting places lie outside the screen, to the left of it and above it.
constexpr Vec2 settings_panel_start{-512, screen_centre.y};
constexpr Vec2 pin_panel_start{screen_centre.x, -500};
constexpr Vec2 pin_box_size{240, 76};
constexpr Vec2 date_box_size{130, 76};
constexpr double text_size = 32;

// The call runs after the function that asked for it has returned, so it must hold its values
// itself and not refer to locals.
void later(std::function<void()> call)
{
    the<_mgc>().after(Frames{2}, std::move(call));
}

} // namespace

// The box is not added to a Widgets collection, unlike the confirm button, so the caller has to
// keep the reference to destroy it. The placeholder is finished text here, whereas make_date_box()
// takes a key and translates it.
Ref<p_btn_text_box> make_pin_box(const Object& panel, Vec2 at, std::string_view placeholder)
{
    auto box = Ref<p_btn_text_box>(create<tb_enter_pin>(at, panel.elements_layer() - 1).id());
    box->placeholder = placeholder;
    // new_pin_problem() accepts exactly four digits, so the two must change together.
    box->limit = 4;
    box->inset_w = pin_box_size.x;
    box->inset_h = pin_box_size.y;
    box->text_size = text_size;
    return box;
}

Ref<p_btn_text_box> make_date_box(const Object& panel, Vec2 at, std::string_view placeholder_key, int limit,
                                  Callback on_keyboard_closed)
{
    const auto box = create<tb_numbers_only>(at, panel.elements_layer() - 1);
    box->placeholder = localizedString(placeholder_key);
    box->limit = limit;
    box->inset_w = date_box_size.x;
    box->inset_h = date_box_size.y;
    box->text_size = text_size;
    // The box reports to this target when its keyboard closes, which lets a panel check a date box
    // by box.
    box->parent_ = on_keyboard_closed.target;
    box->parent_user_event = on_keyboard_closed.event;
    return Ref<p_btn_text_box>(box.id());
}

Ref<btn_parent> add_confirm_button(const Object& panel, Widgets& widgets, Vec2 at, int event)
{
    const auto button = createButtonTargeted<btn_gui_yes>(at.x, at.y, panel.elements_layer(), {&panel, event});
    button->auto_dismiss = false;
    return widgets.add(Ref<btn_parent>(button.id()));
}

std::string wait_message(std::int64_t seconds)
{
    // Rounds up, so the parent is not told to come back too early: 60 seconds give 1 minute and 61
    // give (61 + 59) / 60 = 2. Zero seconds still read as 1 minute.
    const std::int64_t minutes = std::max<std::int64_t>(1, (seconds + 59) / 60);
    return replace_all(localizedString(minutes > 1 ? "parental_wait_minutes" : "parental_wait_minute"), "&&MINUTES&&",
                       fmt::format("{}", minutes));
}

// The event is sent only once the parent has acknowledged the message, so a panel can hold back
// its next step until then.
void report_not_saved(Target panel, int event_after)
{
    scpGetUserConfirm({.title = "error_short",
                       .body = "parental_not_saved",
                       .on_yes = [panel, event_after] { perform_event(panel, event_after); },
                       .isAcknowledge = true,
                       .must_show = true});
}

Today today()
{
    const DateTime now = date_timestamp(unix_time(), true);
    return {.year = now.year, .month = now.month, .day = now.day};
}

void reopen_parental_settings()
{
    later([] { create<gui_parental_control_settings>(settings_panel_start, layer_gui_elements); });
}

void open_pin_setup_later()
{
    later(open_pin_setup_now);
}

void open_pin_setup_now()
{
    create<gui_parental_security>(pin_panel_start, layer_gui_elements);
}

void open_pin_check_later(bool guards_setup)
{
    // The flag is set after create() has returned, so code that runs inside create() still sees
    // its default.
    later([guards_setup] {
        create<gui_parental_control_ask_for_pin>(pin_panel_start, layer_gui_elements)->go_to_security = guards_setup;
    });
}

void reopen_settings()
{
    scp_delayed_context(context_action::settings);
}

} // namespace wb
