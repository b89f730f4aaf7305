/*
 * Lets a player found an alliance or, with is_create false, edit the one she has; both cases share
 * one form of name, info, badge and private checkbox. The form is built when the window has opened
 * and filled from the fields set beforehand. A press checks the lengths, sends the fields to the
 * server and waits. Only a successful answer is kept in alliance_data_obj and shown in a dialog,
 * whose confirmation raises success_seen; store_alliance() then writes the player's record and
 * closes the window. create_clicked and change_clicked let one request of each kind run at a time.
 */
#include "screens/alliances/alliance/gui_alliance_create.hpp"

#include "art/kit.hpp"
#include "art/ui.hpp"
#include "core/audio.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "player/alliance_records.hpp"
#include "player/currencies.hpp"
#include "runtime/draw.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/values.hpp"
#include "screens/alliances/alliance/gui_alliance_screen.hpp"
#include "server/http/game_data.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/interaction/hud/gui_playername.hpp"
#include "town/interaction/hud/hud.hpp"
#include "ui/buttons/btn_checkbox.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/dialogs/dialog_guard.hpp"
#include "ui/dialogs/gui_alliance_info_dialog.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/text_input/tb_text_left_aligned.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace wb {
namespace {

// At -600 the panel, 620 high, has its lower edge at -290, above the screen's top at 0, so the
// closed window is out of sight.
constexpr double closed_y = -600;
constexpr int badge_count = 6;
constexpr int badges_per_row = 3;

// Round the window's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 1000, 620);
constexpr Rect title_area = Rect::centred(0, -300, 380, 72);
constexpr Vec2 close_offset{470, -282};
constexpr Vec2 preview_offset{-340, -100};
constexpr double preview_scale = 1.6;
constexpr Rect choose_label = Rect::centred(-340, 20, 280, 40);
constexpr Vec2 first_badge{-440, 100}; // A chosen badge grows; from 90 it reached up to its label.
constexpr double badge_step = 100;
constexpr double badge_scale = 0.6;
constexpr Vec2 name_offset{150, -170};
constexpr Vec2 info_offset{150, -40};
constexpr Vec2 private_offset{-50, 70};
constexpr Vec2 price_icon{-60, 200};
constexpr Rect price_label = Rect::centred(125, 178, 250, 36);
constexpr Rect price_value = Rect::centred(125, 220, 250, 44);
constexpr Vec2 create_offset{370, 210};
constexpr Vec2 create_size{200, 80};
constexpr Vec2 cancel_offset{160, 210};

} // namespace

void btn_alliance_badge::on_create()
{
    Super::on_create();
    set_face(spr::alliance_badge, 0);
    draw_texts = false;
    do_pulse = false;
    // Buttons 90 wide at steps of 100 leave 10 between neighbours, so one tap cannot hit two
    // badges.
    width = height = badge_step - 10;
    use_nineslice = false;
}

void btn_alliance_badge::on_tapped()
{
    // The badge hands its own number straight to the window, since build() gives it the event
    // noone. Without a parent, or with one of another kind, the tap does nothing.
    if (const auto window = _parent.first()) {
        if (auto* screen = dynamic_cast<gui_alliance_create*>(window)) screen->choose_badge(badge_id);
    }
}

void btn_alliance_badge::draw_content() const
{
    if (selected) draw_circle({0, 0}, badge_step / 2 - 4, colour::yellow, 0.7);
    draw_sprite(spr::alliance_badge, 0, 0, {.frame = badge_id, .scale = badge_scale * (selected ? 1.2 : 1)});
}

void gui_alliance_create::on_create()
{
    Super::on_create();
    // The edit opens over the alliance window, which gives the town back when it closes.
    after(Frames{1}, [this] { actually_close = is_create; });
    set_transition({.closed_at = Vec2{x, closed_y}, .ease = Ease::linear});
    // Opening waits a frame too, so code that creates the window can still set is_create, the
    // texts and the badge before on_opening() and build() read them.
    after(Frames{1}, [this] { open_window(); });
}

void gui_alliance_create::on_destroy()
{
    // The text boxes are not in widgets, so they are removed by hand: on_closing() does it as the
    // window leaves, and this covers a window destroyed without closing.
    destroy_instance(tb_alliance_name);
    destroy_instance(tb_alliance_descripion);
    Super::on_destroy();
}

void gui_alliance_create::on_user_event(int event)
{
    switch (event) {
    case open_or_close:
        if (!closed) close_window();
        return;
    case build_widgets: return build();
    case badge_chosen: return choose_badge(action_id);
    case create_pressed: return send_creation();
    case success_seen: return store_alliance();
    case save_pressed: return send_update();
    case private_toggled:
        if (btn_is_private)
            Analytics_SendEvent(btn_is_private->checked ? "AllianceCreateIsPrivateOn" : "AllianceCreateIsPrivateOff");
        return;
    }
}

void gui_alliance_create::on_key_release(Key key)
{
    if (key == Key::back && !closed && !keyboard().is_visible() && !dialog_is_open()) close_window();
}

void gui_alliance_create::on_opening()
{
    // An edit opens over an alliance window and leaves the HUD as it found it, here and in
    // on_closing().
    if (is_create) scp_show_HUD(false);
    Analytics_SendEvent(is_create ? "AllianceCreateOpen" : "AllianceScreenEditOpen");
}

void gui_alliance_create::on_opened()
{
    build();
}

void gui_alliance_create::build()
{
    // The name box marks the form as built, so a build_widgets event after on_opened() adds
    // nothing twice.
    if (tb_alliance_name) return;
    const std::vector<Target> ignore = {Target::all<gui_alliance_info_dialog>()};
    widgets.add(createButtonTargeted<btn_game_gui_close>(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                         {this, open_or_close}));
    const auto button = [&](Vec2 offset, int event, const char* label, int look) {
        const auto made = widgets.add(create_alliance_big_button(position() + offset, elements_layer(), {this, event},
                                                                 localizedString(label), look, create_size));
        made->ignore_click_arr = ignore;
        made->follow(this);
    };
    if (is_create) {
        button(create_offset, create_pressed, "create", btn_alliance_big::default_look);
    } else {
        button(cancel_offset, open_or_close, "cancel", btn_alliance_big::second_look);
        button(create_offset, save_pressed, "save", btn_alliance_big::default_look);
    }

    btn_is_private = widgets.add(create<btn_checkbox>(position() + private_offset, elements_layer()));
    btn_is_private->checked = is_private;
    btn_is_private->txt = localizedString("private_alliance");
    btn_is_private->text_max_width = 300;
    btn_is_private->parent_ = this;
    btn_is_private->parent_user_event = private_toggled;
    btn_is_private->call_parent_event_without_group = true;

    // Makes a text box with the text it starts with; alliance_name_inject and alliance_info_inject
    // bring in the present values for an edit. They are read here once, so setting them later
    // changes nothing on screen.
    const auto make_box = [&](Vec2 offset, int limit, const char* placeholder, const std::string& text) {
        const auto box = create<tb_text_left_aligned>(position() + offset, elements_layer());
        box->limit = limit;
        box->can_space = true;
        box->placeholder = localizedString(placeholder);
        box->text = text;
        box->inset_w = 560;
        box->ignore_click_arr = ignore;
        box->follow(this);
        return box;
    };
    tb_alliance_name = make_box(name_offset, name_limit, "enter_alliance_name", alliance_name_inject);
    tb_alliance_name->tab_order = 0;
    tb_alliance_descripion = make_box(info_offset, info_limit, "your_alliance_info", alliance_info_inject);
    tb_alliance_descripion->allow_multiline = true;
    tb_alliance_descripion->inset_h = 120;
    tb_alliance_descripion->tab_order = 1;

    for (int badge = 0; badge < badge_count; ++badge) {
        // Badges fill rows of three from the top left: number 4 has column 1 and row 1, so it lies
        // 100 right of and 100 below the first, at -340, 200 from the window's centre.
        const Vec2 at = position() + first_badge +
                        Vec2{(badge % badges_per_row) * badge_step, (badge / badges_per_row) * badge_step};
        const auto button = createButtonParented<btn_alliance_badge>(at.x, at.y, elements_layer(), {this, noone});
        button->badge_id = badge;
        button->selected = badge == selected_badge;
        button->ignore_click_arr = ignore;
        badges.push_back(widgets.add(button));
    }
}

void gui_alliance_create::choose_badge(int badge)
{
    selected_badge = badge;
    // The buttons are told apart by badge_id, so the earlier choice loses its mark in the same
    // pass; the large preview follows by itself because on_draw_interface() reads selected_badge.
    for (const auto& button : badges) button->selected = button->badge_id == badge;
    Analytics_SendEvent(fmt::format("AllianceCreateBadge_{}_select", badge));
}

/// The name first: the learner hears of one thing at a time.
bool gui_alliance_create::names_are_long_enough(const std::string& name, const std::string& info, bool editing) const
{
    // A text of exactly the shortest length passes. Only an edit logs the failure, and the return
    // after each dialog keeps a second one from opening on top.
    if (char_count(name) < shortest_name) {
        show_info_dialog("", localizedString("alliance_name_too_short"), dialog_layer());
        if (editing) Analytics_SendEvent("AllianceCreateNameTooShort");
        return false;
    }
    if (char_count(info) < shortest_info) {
        show_info_dialog("", localizedString("alliance_info_too_short"), dialog_layer());
        if (editing) Analytics_SendEvent("AllianceCreateInfoTooShort");
        return false;
    }
    return true;
}

Json gui_alliance_create::alliance_fields(const std::string& name, const std::string& info) const
{
    Json fields = Json::object();
    // The flag travels as 1 or 0 and the badge number as text, in creation and update alike. A
    // missing checkbox counts as not private.
    fields["is_private"] = btn_is_private && btn_is_private->checked ? 1 : 0;
    fields["name"] = name;
    fields["info"] = info;
    fields["icon"] = std::to_string(selected_badge);
    return fields;
}

void gui_alliance_create::send_creation()
{
    Analytics_SendEvent("AllianceCreateOK");
    if (create_clicked) return;
    const std::string name = tb_alliance_name ? tb_alliance_name->text : "";
    const std::string info = tb_alliance_descripion ? tb_alliance_descripion->text : "";
    // The lengths are checked before create_clicked is set; the other way round, a short name
    // would leave the flag up with no answer to clear it, and the button would stay dead.
    if (!names_are_long_enough(name, info, false)) return;
    // The price is charged when the server has made the alliance, so a refusal or a lost request costs nothing.
    create_clicked = true;
    Json creation = alliance_fields(name, info);
    creation["level"] = 1;
    creation["xp"] = 1;
    creation["max"] = 10;
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<AllianceChangeAnswer>& answer) {
        take_creation(answer.value_or(AllianceChangeAnswer{}));
    };
    set_game_data(on_answer<AllianceChangeAnswer>(self(), take_answer), {"alliance", "create"}, creation);
}

void gui_alliance_create::take_creation(const AllianceChangeAnswer& answer)
{
    // An answer is taken once per request. Clearing the flag before success is looked at lets the
    // player press again after a refusal.
    if (!create_clicked) return;
    create_clicked = false;
    const std::string& create_message = answer.message;
    if (!answer.success) {
        Analytics_SendEvent("AllianceCreateError");
        show_info_dialog("", create_message.empty() ? localizedString("alliance_create_failed") : create_message,
                         dialog_layer());
        return;
    }
    Analytics_SendEvent("AllianceCreateSuccess");
    // Kept until the player confirms the dialog, because store_alliance() runs only on
    // success_seen. The price is taken now, the player's record is written then.
    alliance_data_obj = answer.alliance_data_obj;
    scp_player_add_cash(-creation_price, true);
    const auto dialog = show_info_dialog(localizedString("alliance"), create_message, dialog_layer());
    dialog->btn_text = localizedString("ok");
    dialog->_parent = this;
    dialog->_parent_event = success_seen;
}

/// Nothing changes on screen before the server has taken the change: a refused name is not shown as the alliance's.
void gui_alliance_create::send_update()
{
    if (change_clicked) return;
    const std::string name = tb_alliance_name ? tb_alliance_name->text : "";
    const std::string info = tb_alliance_descripion ? tb_alliance_descripion->text : "";
    // The result is kept rather than acted on at once, so the save is logged whenever the name is
    // long enough, even if the info is too short and nothing is sent.
    const bool long_enough = names_are_long_enough(name, info, true);
    if (char_count(name) >= shortest_name) Analytics_SendEvent("AllianceScreenEditSave");
    if (!long_enough) return;
    change_clicked = true;
    // An answer that did not come is a refusal without words.
    const auto take_answer = [this](const std::optional<AllianceChangeAnswer>& answer) {
        take_update_answer(answer.value_or(AllianceChangeAnswer{}));
    };
    // The same fields as for creation, without level, xp and max; the alliance id in the path
    // tells which alliance to change.
    set_game_data(on_answer<AllianceChangeAnswer>(self(), take_answer),
                  {"alliance", "update", the<_player>().alliance.alliance_id}, alliance_fields(name, info));
}

void gui_alliance_create::take_update_answer(const AllianceChangeAnswer& answer)
{
    if (!change_clicked) return;
    change_clicked = false;
    const std::string& change_message = answer.message;
    if (!answer.success) {
        show_info_dialog("", change_message.empty() ? localizedString("alliance_no_answer") : change_message,
                         dialog_layer());
        return;
    }
    alliance_data_obj = answer.alliance_data_obj;
    const auto dialog = show_info_dialog(localizedString("alliance"), change_message, dialog_layer());
    dialog->btn_text = localizedString("ok");
    dialog->_parent = this;
    dialog->_parent_event = success_seen;
}

void gui_alliance_create::store_alliance()
{
    const alliance_record alliance = read_alliance(alliance_data_obj);
    // The record must be written before the controller is created: its on_create() calls
    // leads_alliance(), which reads the founder from the player's record.
    scp_alliance_write_info_to_player_obj(alliance);
    if (is_create) {
        create<gui_alliance_controller>(screen_centre, depth);
    } else {
        // An edit leaves the alliance screen open underneath, so its copies of the name, info and
        // badge are brought up to date by hand if it exists.
        if (const auto screen = first<gui_alliance_screen>()) {
            screen->alliance_name = alliance.name;
            screen->alliance_info = alliance.info;
            screen->alliance_icon = alliance.icon;
        }
        if (const auto panel = first<gui_playername>()) panel->alliance_name = alliance.name;
    }
    // With the flag left true, p_alliance::on_destroy() would restore the context row although an
    // alliance window is still on screen.
    actually_close = false;
    close_window();
}

void gui_alliance_create::on_closing()
{
    if (is_create) scp_show_HUD(true);
    destroy_instance(tb_alliance_name);
    destroy_instance(tb_alliance_descripion);
    Analytics_SendEvent(is_create ? "AllianceCreateClose" : "AllianceScreenEditClose");
}

void gui_alliance_create::on_draw_interface()
{
    draw_backdrop();
    // From here coordinates count from the window's centre, so the drawn parts of the form slide
    // with it; the backdrop is drawn before and stays put.
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_title_ribbon(title_area, localizedString("alliance"), tone::purple);
    draw_sprite(spr::alliance_badge, preview_offset.x, preview_offset.y,
                {.frame = selected_badge, .scale = preview_scale});
    draw_label(choose_label, localizedString("choose_your_badge"), {.size = 28, .colour = colour::ink});
    // What follows is the price, which an edit does not pay.
    if (!is_create) return;
    draw_sprite(spr::icon_money_bag, price_icon.x, price_icon.y, {.scale = 0.8});
    draw_label(price_label, localizedString("to_create_alliance"), {.size = 26, .colour = colour::ink});
    draw_label(price_value, str_creation_price,
               {.size = 34, .colour = colour::green, .outline = 2, .back = colour::ink});
}

} // namespace wb
