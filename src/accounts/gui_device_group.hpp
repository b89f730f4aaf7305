#pragma once

#include "accounts/fwd.hpp"
#include "runtime/object.hpp"
#include "runtime/values.hpp"
#include "server/replies/account_replies.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_window.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

/// The administration page's panel that links this device to a device group, the accounts of one class kept on the
/// server under a code. Linking brings the members the device lacks onto it, Add to Group puts the device's own
/// accounts into the group, and unlinking takes every member off the device again.
class gui_device_group : public Kind<gui_device_group, p_window> {
public:
    using enum device_group_event::Event;
    enum Action { unlink = 1, link = 2, add_to_group = 3, import_to_device = 4 };
    enum Alarm { open_soon = 0, members_time_out = 1, step_time_out = 2, dots = 3 };

    /// 0 not linked; 1 every account of the device is a member; 2 some are not; 3 the server has members it lacks.
    enum class State { not_linked = 0, linked = 1, has_outsiders = 2, has_new_members = 3 };

    State ui_state = State::not_linked;
    bool processing = false;
    std::string group_name; ///< Working copies of the stored keys.
    std::string group_member;
    int member_count = 0;
    std::string not_member_acc;
    int not_member_count = 0;
    std::vector<UserId> data_list; ///< The running loop's work.
    int index_list = 0;
    UserId current_uid = 0;
    double progress = 0;
    std::string progress_dot; ///< "" to "...", one more every half second while a loop runs.

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_step() override;
    void on_opened() override;
    void on_draw_interface() override;

    // Widgets.
    void build();
    void remove();
    Ref<btn_parent> add_button(Vec2 offset, Action action, const ButtonOptions& options);

    // Loops.
    void run_action();
    void start_loop(const std::string& code);
    void end_processing();
    void back_from_error();
    void request_members(const std::string& code);
    void take_members(const std::optional<DeviceGroupAnswer>& answer);
    void take_members_on_opening(const std::vector<UserId>& server);
    void take_members_after_adding(const std::vector<UserId>& server);
    void download(UserId uid);
    void take_download(const std::optional<MemberDownloadAnswer>& answer);
    void add_next();
    void unlink_all();
    void finish_loop();
    void give_up_step();
    void recount();
    void save_keys() const;
    void show_server_error();
    void open_or_build();

    std::string linked_line() const;
    std::string state_line() const;
    std::string progress_line() const;

    int new_members = 0;
    bool outsiders_refreshed = false; ///< The non-member line then needs no break.
    bool adding = false;              ///< Add to Group runs, and event 7 is its next step.
    std::string linking_code;
    Ref<p_btn_text_box> code_box;
    Ref<btn_parent> link_button;
};

} // namespace wb
