#pragma once

namespace wb {

class _Google;
class _facebook;
class _login;
class gui_admin_page;
class gui_device_group;
class gui_upload_accounts;

} // namespace wb
