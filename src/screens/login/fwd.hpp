/*
 * Names the login screens' classes without defining them, so a header can hold references to them
 * cheaply; creating one or using its members needs its full header.
 */
#pragma once

namespace wb {

class gui_add_profile;
class gui_change_password;
class gui_edit_account_detail;
class gui_first_welcome_account_import;
class gui_first_welcome_register_account;
class gui_front_info;
class gui_link_facebook;
class gui_login_confirmation;
class gui_login_existing;
class gui_new_account_back;
class gui_new_local_account;
class gui_new_phonenum_account;
class gui_new_unap_account;
class gui_profile_selection;
class gui_profile_terminal;
class gui_simplify_login;
class gui_user_notice;
class gui_welcome;
class obj_mm_foreground;

} // namespace wb
