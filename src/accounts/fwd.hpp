#pragma once

namespace wb {

class _Google;
class _facebook;
class _login;
class _uploader;
class gui_admin_page;
class gui_device_group;
class gui_upload_accounts;

/// Events of `_facebook`, the social sign-in.
namespace facebook_event {
enum Event {
    friends = 2, ///< The profile and the friends, logging in first when need be.
    release_town = 4,
    link = 11,
    create_account = 12,
    sign_out = 13,
    link_answered = 14, ///< The "no" of a question that would have linked: as a link that was not made.
    sign_in = 15,
};
} // namespace facebook_event

/// Events of `_Google`.
namespace google_event {
enum Event { sign_in = 0, create_account = 1, log_in = 2, register_chain = 3, reset = 5 };
} // namespace google_event

/// Events of `gui_device_group`; the bulk upload runs `add_step` and `upload_failed`.
namespace device_group_event {
enum Event {
    build_widgets = 1,
    remove_widgets = 2,
    act = 3,
    add_step = 7,
    finish = 8,
    upload_failed = 9,
};
} // namespace device_group_event

} // namespace wb
