#pragma once

#include "core/fwd.hpp"
#include "core/version.hpp"
#include "data/localisation/language_downloads.hpp"
#include "runtime/object.hpp"
#include "runtime/services.hpp"
#include "runtime/values.hpp"
#include "server/replies/start_up_replies.hpp"

namespace wb {

/// Leads from the splash to the front door: tidies the registry, sets the language, checks the game's version, waits
/// for the content, and then signs the saved account in or opens the welcome terminal. Behind that it fetches newer
/// language files.
class _startup : public Kind<_startup>, public VersionListener {
public:
    using enum start_up_event::Event;

    Update comp = Update::none;
    bool has_opened_front_door = false;
    bool is_loading = true; ///< Until the content is ready.

    bool lang_download_inprog = false;
    Ref<> localization_download_notification;

    /// Whether it has begun its way to the front door, which it does while the splash shows.
    bool is_past_splash() const { return stage != Stage::splash; }

    /// Whether it has the server's word on the versions, or waits for it no longer.
    bool has_replies() const { return got_motd_data && got_version_data; }
    bool gave_up_waiting() const { return replies_timed_out; }

private:
    enum class Stage { splash, awaiting_replies, offering_update, awaiting_content, done };

    void on_create() override;
    void on_step() override;
    void on_user_event(int event) override;
    void on_game_versions(const MessageOfTheDayAnswer& answer) override;
    void on_language_versions(const LanguageVersionsAnswer& answer) override;
    void on_versions_unheard() override;

    void stop_waiting_for_replies();
    void prepare_menu();
    void compare_versions();
    void offer_update();
    void open_front_door();
    bool log_in_automatically();

    void start_language_downloads();
    void retry_language_downloads();
    void show_language_popup();
    void download_next_language_file();
    void take_up_language_file(const HttpResponse& response);
    void end_language_downloads(bool succeeded);

    Stage stage = Stage::splash;
    bool got_motd_data = false;
    std::string cVersion; ///< The game's current version.
    std::string mVersion; ///< The oldest version still allowed.
    std::string lVersion; ///< This client's version.
    bool got_version_data = false;
    std::string versioning_data_map; ///< The versions of the language files, JSON.
    bool replies_timed_out = false;  ///< The server kept its message or its version data to itself.
    bool awaits_version_data = false;
    std::deque<LanguageDownload> language_files;
    std::size_t language_file_count = 0;
};

} // namespace wb
