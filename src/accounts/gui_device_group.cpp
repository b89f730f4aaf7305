#include "accounts/gui_device_group.hpp"

#include "accounts/_uploader.hpp"
#include "accounts/account_record.hpp"
#include "accounts/account_removal.hpp"
#include "accounts/device_group.hpp"
#include "accounts/front_door.hpp"
#include "accounts/group_import.hpp"
#include "accounts/gui_admin_page.hpp"
#include "accounts/registry.hpp"
#include "art/kit.hpp"
#include "art/welcome.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/localisation/localisation.hpp"
#include "server/fwd.hpp"
#include "server/http/requests.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

namespace wb {
namespace {

constexpr Seconds fade_time = 0.25s;
constexpr Seconds members_patience = 5s;
constexpr Seconds download_patience = 10s;
constexpr Seconds add_patience = 5s;
constexpr Seconds dot_time = 0.5s;

// Round the panel's centre, the size of the upload panel above it.
constexpr Rect box_area = Rect::centred(0, 0, 500, 240);
constexpr Vec2 icon_place{-180, -52};
constexpr double text_left = -120;
constexpr Vec2 code_box_place{60, -52};
constexpr Vec2 code_box_size{300, 70};
constexpr Vec2 link_place{0, 64};
constexpr Vec2 unlink_place{200, -78};
constexpr Rect state_box{-225, -12, 450, 60};
constexpr Vec2 state_button_place{0, 86};
constexpr Vec2 state_button_size{250, 52};
constexpr Rect bar_area{-220, 30, 440, 40};

constexpr TextStyle line_style{.size = 26, .halign = HAlign::left, .wrap_width = 275, .max_height = 84};
constexpr TextStyle state_style{.size = 22, .wrap_width = 420, .max_height = 56};

void set_admin_processing(bool on)
{
    if (const auto page = first<gui_admin_page>()) page->processing = on;
}

/// The secret that shows the server that this device holds the account.
std::string credential_of(int index)
{
    const AccountIdentity who = account_record(index).identity;
    return who.pass.empty() ? who.permanent_key : who.pass;
}

} // namespace

void gui_device_group::on_create()
{
    Super::on_create();
    open_time = fade_time;
    set_transition({.fade = true, .linger = fade_time, .sound = false});

    const DeviceGroupLink link = DeviceGroupLink::stored();
    group_name = link.name;
    group_member = link.member;
    ui_state = group_name.empty() ? State::not_linked : State::linked;
    recount();
    if (!is_online() || group_name.empty()) {
        alarm[open_soon] = 1;
        return;
    }
    request_members(group_name);
}

void gui_device_group::on_destroy()
{
    remove();
    data_list.clear();
    Super::on_destroy();
}

void gui_device_group::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle_window();
    case build_widgets: return build();
    case remove_widgets: return remove();
    case act: return run_action();
    case add_step: return add_next();
    case finish: return finish_loop();
    case upload_failed: return back_from_error();
    }
}

void gui_device_group::on_alarm(int number)
{
    switch (number) {
    case open_soon: return open_window();
    case members_time_out:
        // A linked panel that opens waits for its members however long they take.
        if (ui_state == State::linked && !processing) {
            alarm[members_time_out] = 1;
            return;
        }
        return show_server_error();
    case step_time_out: return give_up_step();
    case dots:
        progress_dot = progress_dot.size() < 3 ? progress_dot + "." : "";
        alarm[dots] = frames_in(dot_time);
        return;
    }
}

void gui_device_group::on_step()
{
    if (link_button && code_box) link_button->image_index = code_box->text.empty() ? tone::grey : tone::green;
}

void gui_device_group::on_opened()
{
    build();
}

Ref<btn_parent> gui_device_group::add_button(Vec2 offset, Action action, const ButtonOptions& options)
{
    ButtonOptions with_action = options;
    with_action.action = action;
    const auto button =
        widgets.add(createButtonTargeted(x + offset.x, y + offset.y, elements_layer(), {this, act}, with_action));
    button->ignore_click_arr = blocking_dialogs();
    button->do_pulse = false;
    button->ui_time = fade_time;
    return button;
}

void gui_device_group::build()
{
    scp_destroy_loading_gui();
    remove();
    if (closed || processing) return;
    if (ui_state == State::not_linked) {
        code_box = Ref<p_btn_text_box>(
            create<tb_player_name>(x + code_box_place.x, y + code_box_place.y, elements_layer() - 1).id());
        code_box->placeholder = localizedString("device_group_tap_to_link");
        code_box->inset_w = code_box_size.x;
        code_box->inset_h = code_box_size.y;
        code_box->limit = 32;
        code_box->ignore_click_arr = blocking_dialogs();
        widgets.add(code_box);
        link_button =
            add_button(link_place, link, {.sprite = spr::button_round, .frame = tone::grey, .icon = spr::glyph_check});
        return;
    }
    add_button(unlink_place, unlink,
               {.sprite = spr::button_round, .frame = tone::red, .icon = spr::glyph_cross, .scale = 0.6});
    if (ui_state == State::has_outsiders)
        add_button(state_button_place, add_to_group,
                   {.text = localizedString("device_group_add"),
                    .frame = tone::green,
                    .size = state_button_size,
                    .icon = spr::glyph_up});
    if (ui_state == State::has_new_members)
        add_button(state_button_place, import_to_device,
                   {.text = localizedString("device_group_import"),
                    .frame = tone::blue,
                    .size = state_button_size,
                    .icon = spr::glyph_down});
}

void gui_device_group::remove()
{
    widgets.dismiss();
    code_box = {};
    link_button = {};
}

void gui_device_group::run_action()
{
    if (processing || exists<p_loading_gui>()) return;
    if (action_id == unlink) {
        scpGetUserConfirm({.owner = this,
                           .title = "alert",
                           .body = "friend_code_sure",
                           .on_yes = [this] { unlink_all(); },
                           .on_no = [this] { back_from_error(); }});
        return;
    }
    if (!is_online()) {
        scpGetUserConfirm({.title = "alert", .body = "device_offline", .isAcknowledge = true});
        return;
    }
    switch (action_id) {
    case link: {
        const std::string code = code_box ? trimmed(code_box->text) : "";
        if (code.empty()) {
            scpGetUserConfirm({.owner = this,
                               .title = "alert",
                               .body = "device_group_enter_code",
                               .on_yes = [this] { back_from_error(); },
                               .isAcknowledge = true});
            return;
        }
        start_loop(code);
        return request_members(code);
    }
    case add_to_group:
        if (global().high_latency) {
            scpGetUserConfirm<gui_poor_internet_warning>(
                {.title = "alert", .body = "poor_connection_try", .isAcknowledge = true});
            return;
        }
        start_loop(group_name);
        data_list.clear();
        adding = true;
        return scp_upload_all_account_data();
    case import_to_device:
        start_loop(group_name);
        index_list = 0;
        if (data_list.empty()) return finish_loop();
        return download(data_list.front());
    }
}

void gui_device_group::start_loop(const std::string& code)
{
    processing = true;
    set_admin_processing(true);
    linking_code = code;
    progress = 0;
    progress_dot.clear();
    alarm[dots] = frames_in(dot_time);
    remove();
}

void gui_device_group::end_processing()
{
    processing = adding = false;
    set_admin_processing(false);
    alarm[dots] = alarm_off;
}

void gui_device_group::back_from_error()
{
    end_processing();
    build();
}

void gui_device_group::request_members(const std::string& code)
{
    const auto take_answer = [this](const std::optional<DeviceGroupAnswer>& answer) { take_members(answer); };
    scp_http_request(on_answer<DeviceGroupAnswer>(self(), take_answer), "deviceGroup/deviceGroupGetStudent.php",
                     {{"device_group_code", code}});
    alarm[members_time_out] = frames_in(members_patience);
}

/// A group that the server does not have is explained. Members that did not come are a problem of the server, but
/// for a linked panel that opens, which stays as it was.
void gui_device_group::take_members(const std::optional<DeviceGroupAnswer>& answer)
{
    alarm[members_time_out] = alarm_off;
    if (answer && !answer->found) {
        scpGetUserConfirm({.owner = this,
                           .title = "alert",
                           .body = "device_group_missing",
                           .on_yes = [this] { back_from_error(); },
                           .isAcknowledge = true});
        return;
    }
    if (!answer) {
        scp_destroy_loading_gui();
        if (ui_state == State::linked && !processing) return;
        return show_server_error();
    }
    const std::vector<UserId> server = group_member_uids(answer->group.raw());
    switch (ui_state) {
    case State::not_linked:
        data_list = server;
        index_list = 0;
        group_name = linking_code;
        group_member.clear();
        if (data_list.empty()) return finish_loop();
        return download(data_list.front());
    case State::linked:
        if (!processing) return take_members_on_opening(server);
        [[fallthrough]];
    case State::has_outsiders:
    case State::has_new_members: return take_members_after_adding(server);
    }
}

void gui_device_group::take_members_on_opening(const std::vector<UserId>& server)
{
    scp_destroy_loading_gui();
    const DeviceGroupLink stored = DeviceGroupLink::stored();
    if (std::ssize(server) > member_count) {
        new_members = static_cast<int>(std::ssize(server)) - member_count;
        data_list.clear();
        for (const UserId uid : server)
            if (!stored.has(uid)) data_list.push_back(uid);
        ui_state = State::has_new_members;
    } else if (std::ssize(server) < member_count) {
        DeviceGroupLink fewer{group_name, ""};
        for (const UserId uid : server) fewer.add(uid);
        group_member = fewer.member;
        linking_code = group_name;
        return finish_loop();
    } else {
        ui_state = not_member_count > 0 ? State::has_outsiders : State::linked;
    }
    open_or_build();
}

void gui_device_group::take_members_after_adding(const std::vector<UserId>& server)
{
    DeviceGroupLink now{group_name, ""};
    for (const UserId uid : server) now.add(uid);
    group_member = now.member;
    save_keys();
    outsiders_refreshed = true;
    recount();
    scp_destroy_loading_gui();
    ui_state = not_member_count > 0 ? State::has_outsiders : State::linked;
    end_processing();
    open_or_build();
}

void gui_device_group::download(UserId uid)
{
    current_uid = uid;
    const auto take_answer = [this, uid](const std::optional<MemberDownloadAnswer>& answer) {
        // Only the member just asked for is taken.
        if (uid == current_uid) take_download(answer);
    };
    scp_http_request(on_answer<MemberDownloadAnswer>(self(), take_answer), "getDownloadUserData.php",
                     {{"user_id", std::to_string(uid)}, {"device_group_code", group_name}});
    alarm[step_time_out] = frames_in(download_patience);
}

void gui_device_group::take_download(const std::optional<MemberDownloadAnswer>& answer)
{
    // A reply that comes when its time is up, or after it, was given up already.
    if (alarm[step_time_out] <= 1) return;
    alarm[step_time_out] = alarm_off;
    const Json reply = answer ? answer->download.raw() : Json();
    if (!reply.is_object()) {
        group_name = DeviceGroupLink::stored().name;
        scp_destroy_loading_gui();
        data_list.clear();
        return show_server_error();
    }
    if (reply.contains("bFound") && reply["bFound"].is_boolean() && reply["bFound"].get<bool>()) {
        if (scp_get_account_index_by_uid(current_uid) == no_account)
            scp_import_device_group_account(reply, current_uid);
        DeviceGroupLink collected{group_name, group_member};
        collected.add(current_uid);
        group_member = collected.member;
    } else {
        scp_destroy_loading_gui();
        scpGetUserConfirm({.title = "alert", .body = "device_group_no_user", .isAcknowledge = true});
    }

    progress += 1.0 / static_cast<double>(std::max<std::size_t>(data_list.size(), 1));
    if (++index_list < std::ssize(data_list)) return download(data_list[index_list]);
    finish_loop();
}

void gui_device_group::add_next()
{
    if (!processing || !adding) return;
    if (data_list.empty() && index_list == 0 && alarm[step_time_out] == alarm_off) {
        for (const std::string& uid : split_pieces(scp_get_not_group_member_acc(), ","))
            if (const auto id = server_uid(Json(uid))) data_list.push_back(*id);
    } else {
        alarm[step_time_out] = alarm_off;
        ++index_list;
        progress += 1.0 / static_cast<double>(std::max<std::size_t>(data_list.size(), 1));
    }
    if (index_list < std::ssize(data_list)) {
        current_uid = data_list[index_list];
        const int index = scp_get_account_index_by_uid(current_uid);
        const auto take_answer = [this](const std::optional<Acknowledgement>& answer) {
            // The loop goes on whether the account went in or not, and whether the answer came or not.
            if (answer && answer->bDone < 1)
                scpGetUserConfirm({.owner = this,
                                   .title = "alert",
                                   .body = "device_group_export_failed",
                                   .on_yes = [this] { back_from_error(); },
                                   .isAcknowledge = true});
            add_next();
        };
        scp_http_request_post(on_answer<Acknowledgement>(self(), take_answer), "deviceGroup/deviceGroupAddStudent.php",
                              {{"user_id", std::to_string(current_uid)},
                               {"device_group_code", group_name},
                               {"pass", credential_of(index)}});
        alarm[step_time_out] = frames_in(add_patience);
        return;
    }
    data_list.clear();
    index_list = 0;
    adding = false;
    request_members(group_name);
}

void gui_device_group::unlink_all()
{
    const DeviceGroupLink stored = DeviceGroupLink::stored();
    {
        const RegistryBatch together;
        for (int index = scp_get_number_of_accounts(); index >= 1; --index)
            if (stored.has(account_uid(index))) scp_delete_account_by_index(index);
    }
    show_changed_profiles();
    group_name.clear();
    group_member.clear();
    save_keys();
    data_list.clear();
    ui_state = State::not_linked;
    recount();
    end_processing();
    build();
}

void gui_device_group::finish_loop()
{
    scp_destroy_loading_gui();
    data_list.clear();
    index_list = 0;
    if (group_name.empty()) group_name = linking_code;
    save_keys();
    outsiders_refreshed = false;
    recount();
    ui_state = not_member_count > 0 ? State::has_outsiders : State::linked;
    end_processing();
    open_or_build();
    show_changed_profiles();
}

void gui_device_group::give_up_step()
{
    scp_destroy_loading_gui();
    data_list.clear();
    index_list = 0;
    adding = false;
    if (group_name.empty()) group_name = linking_code;
    save_keys();
    recount();
    ui_state = not_member_count > 0 ? State::has_outsiders : State::linked;
    build();
    show_changed_profiles();
    show_server_error();
}

void gui_device_group::recount()
{
    member_count = DeviceGroupLink{group_name, group_member}.count();
    not_member_acc = scp_get_not_group_member_acc();
    not_member_count = static_cast<int>(split_pieces(not_member_acc, ",").size());
}

void gui_device_group::save_keys() const
{
    DeviceGroupLink{group_name, group_member}.save();
}

void gui_device_group::show_server_error()
{
    scpGetUserConfirm({.owner = this,
                       .title = "error",
                       .body = "server_error",
                       .on_yes = [this] { back_from_error(); },
                       .on_no = [this] { back_from_error(); },
                       .isAcknowledge = true});
}

void gui_device_group::open_or_build()
{
    if (closed)
        alarm[open_soon] = 1;
    else
        build();
}

std::string gui_device_group::linked_line() const
{
    return fmt::format("Your group {}#({} total member)", group_name, member_count);
}

std::string gui_device_group::state_line() const
{
    if (ui_state == State::has_new_members)
        return replace_all("You have &&var&& new account(s) member.", "&&var&&", std::to_string(new_members));
    return fmt::format("You have {} non-member account(s) {}on your device.", not_member_count,
                       outsiders_refreshed ? "" : "#");
}

std::string gui_device_group::progress_line() const
{
    return "Linking group " + linking_code + progress_dot;
}

void gui_device_group::on_draw_interface()
{
    const Placed local(placement());
    draw_nine_slice(spr::card, box_area, {.frame = tone::purple});
    draw_sprite(spr::welcome_group, icon_place.x, icon_place.y, {.scale = 0.65});
    if (processing) {
        draw_text(text_left, icon_place.y, progress_line(), line_style);
        draw_bar(bar_area, progress, tone::green);
        return;
    }
    if (ui_state == State::not_linked) return;
    draw_text(text_left, icon_place.y, linked_line(), line_style);
    if (ui_state == State::linked) return;
    draw_nine_slice(spr::card, state_box, {.frame = tone::blue});
    draw_text(state_box.centre().x, state_box.centre().y, state_line(), state_style);
}

} // namespace wb
