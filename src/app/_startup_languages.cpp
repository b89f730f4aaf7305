// The part of _startup that downloads language files.
#include "app/_startup.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/start_up_stages.hpp"
#include "data/localisation/localisation.hpp"
#include "data/packages/downloads.hpp"
#include "server/http/requests.hpp"
#include "server/replies/start_up_replies.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/language/gui_updating_localization.hpp"

#include <optional>

namespace wb {
namespace {

constexpr Seconds file_limit = 30s;
constexpr Seconds retry_delay = 0.5s;

} // namespace

bool start_up_fetches_languages()
{
    return the<_startup>().lang_download_inprog;
}

void take_down_language_notice()
{
    destroy_instance(the<_startup>().localization_download_notification);
}

void _startup::start_language_downloads()
{
    // A call while files are coming starts nothing new and brings up the popup for the running
    // download.
    if (lang_download_inprog) return show_language_popup();
    // The exchange flips awaits_version_data and tests its old value. The first call finds false,
    // sets true and sends the request; if the map is still empty when the answer calls back, it
    // finds true, clears it and ends as a failure.
    if (versioning_data_map.empty()) {
        // A reply without data comes back here too, and must not be asked for again and again.
        if (std::exchange(awaits_version_data, !awaits_version_data)) return end_language_downloads(false);
        request_message_of_the_day();
        // The answer is not read here: the method starts over and looks at versioning_data_map
        // again.
        const auto take_answer = [this](const std::optional<LanguageVersionsAnswer>& /*answer*/) {
            start_language_downloads();
        };
        if (scp_http_request(on_answer<LanguageVersionsAnswer>(self(), take_answer), "getVersioning.php") ==
            request_refused)
            end_language_downloads(false);
        return;
    }
    language_files = due_language_downloads(versioning_data_map);
    // Keeps the total while the queue shrinks, for the progress and for telling whether a file was
    // stored.
    language_file_count = language_files.size();
    if (language_files.empty()) return end_language_downloads(true);
    lang_download_inprog = true;
    show_language_popup();
    download_next_language_file();
}

void _startup::retry_language_downloads()
{
    // end_language_downloads() clears the prompt, so it is set again here to let a second failure
    // be told as well.
    global().download_prompt = true;
    event_after(retry_delay, download_languages);
}

void _startup::show_language_popup()
{
    localization_download_notification =
        create_instance_only_one<gui_updating_localization>(screen_centre.x, screen_centre.y, layer_loading_indicator);
}

void _startup::download_next_language_file()
{
    // The callback also runs while data is still arriving, and such calls are passed over. The
    // next file is asked for once the front one is stored.
    download(this, language_files.front().link, file_limit, [this](const HttpResponse& response) {
        if (response.status != HttpResponse::Status::receiving) take_up_language_file(response);
    });
}

void _startup::take_up_language_file(const HttpResponse& response)
{
    // One incomplete or unstorable file ends the run, and the files queued behind it are dropped.
    if (!is_complete(response) || !store_language_file(language_files.front(), response.body))
        return end_language_downloads(false);
    language_files.pop_front();
    // With 4 files, storing the first leaves 3 in the queue, and 1 - 3/4 shows 0.25.
    if (const auto popup = first<gui_updating_localization>())
        popup->progress = 1 - static_cast<double>(language_files.size()) / static_cast<double>(language_file_count);
    if (language_files.empty()) return end_language_downloads(true);
    download_next_language_file();
}

void _startup::end_language_downloads(bool succeeded)
{
    // This must be read before the queue is cleared. If the second of 4 files fails, 3 are left
    // and 4 > 3 reloads the texts; if the first fails, 4 > 4 is false.
    const bool has_new_files = std::exchange(language_file_count, 0) > language_files.size();
    language_files.clear();
    lang_download_inprog = awaits_version_data = false;
    if (has_new_files) {
        scp_localization_init();
        relabel_open_screens();
    }

    // Only a learner who is waiting for the languages is told of a failure.
    const bool tells_failure = std::exchange(global().download_prompt, false) && !succeeded;
    if (const auto popup = first<gui_updating_localization>()) {
        // Both callbacks are emptied before the popup goes, but only when a failure is told;
        // otherwise they are left as they are.
        if (tells_failure) popup->callback = state<LanguageWait>().after_popup = {};
        popup->destroy();
    }
    if (tells_failure) {
        scpGetUserConfirm({.owner = this, .title = "error", .body = "error_downloading_localization", .on_yes = [this] {
                               retry_language_downloads();
                           }});
    }
}

} // namespace wb
