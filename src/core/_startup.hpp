#pragma once

#include "runtime/object.hpp"
#include "runtime/values.hpp"

namespace wb {

/// Leads from the splash to the front door: tidies the registry, sets the language, checks the game's version, and then
/// signs the saved account in or opens the welcome terminal.
class _startup : public Kind<_startup> {
public:
    enum Event {
        enter = 0,
        show_main_menu = 1,
        open_store_page = 2,
        upgrade_account = 8,
        check_version = 10,
        download_languages = 12,
        retry_languages = 13,
    };
    enum Alarm { auto_login_time_out = 0 };
    enum class Update { mandatory = -1, none = 0, optional = 1 };

    // Filled by the server's replies.
    std::string motd_lang = "en";
    std::string cVersion; ///< The newest version of the game.
    std::string mVersion; ///< The oldest that may still be played.
    std::string lVersion; ///< This one.
    bool got_motd_data = false;
    bool got_version_data = false;
    std::string versioning_data_map; ///< JSON.
    Update comp = Update::none;

    UserId auto_login = 0;
    bool should_autologin = false;
    UserId use_PN = 0; ///< The account that a tapped push notification was for.
    bool should_use_PN = false;
    bool is_loading = true; ///< Until the content is ready.

    bool lang_download_inprog = false;
    Callback loc_download_callback; ///< Run when the language download's popup closes.
    Ref<> localization_download_notification;

private:
    void on_create() override;
};

} // namespace wb
