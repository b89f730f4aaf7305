#pragma once

namespace wb {

class _Google;
class _facebook;
class _login;
class gui_admin_page;
class gui_device_group;
class gui_upload_accounts;

/// Events of `_facebook`, the social sign-in.
namespace facebook_event {
enum Event { link = 11, sign_out = 13, skip_link = 14, sign_in = 15 };
} // namespace facebook_event

} // namespace wb
