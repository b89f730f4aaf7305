/*
 * Answers the terminal's language button in three steps: it offers a reload when the language
 * package has no verified version, waits while start-up is still fetching languages, and otherwise
 * opens the grid of languages. The waiting branch hands the terminal's own act event to whatever
 * finishes the download, so the tap is taken up again from the start.
 */
#include "core/fwd.hpp"
#include "core/globals.hpp"
#include "core/start_up_stages.hpp"
#include "data/_meta.hpp"
#include "data/fwd.hpp"
#include "data/localisation/localisation.hpp"
#include "data/packages/_package.hpp"
#include "screens/login/gui_profile_terminal.hpp"
#include "screens/settings/gui_new_select_language.hpp"
#include "server/http/requests.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/language/gui_updating_localization.hpp"

// The terminal's flag button. Its messages are about missing language files, so each has an English fallback.
namespace wb {
namespace {

constexpr Seconds grid_delay = 0.5s;

std::string text_or(std::string_view key, std::string_view english)
{
    return has_localized_string(key) ? localizedString(key) : std::string(english);
}

void offer_to_reload_data()
{
    _package& packages = the<_package>();
    // Until the packages are extracted a tap ends here without a message.
    if (!packages.package_extracted) return;
    packages.force_extract = packages.need_download_notif = true;
    scpGetUserConfirmCustomText(
        {.owner = &packages,
         .title = text_or("alert", "warning"),
         .body = text_or("missing_data", "Some mandatory data is missing.#You need to reload the data."),
         .on_yes = [&packages] { packages.user_event(_package::check_packages); },
         .isAcknowledge = true});
}

} // namespace

void gui_profile_terminal::open_language_picker()
{
    if (xml_number(the<_meta>().file_versions, "root.R1.packages.locs.verified") == 0) return offer_to_reload_data();
    if (start_up_fetches_languages()) return wait_for_languages();
    const auto grid = create<gui_new_select_language>(screen_centre, overlay_layer());
    grid->use_background = true;
    grid->max_row = 3;
    grid->max_col = 2;
    grid->open_after(grid_delay);
}

void gui_profile_terminal::wait_for_languages()
{
    global().download_prompt = true;
    if (is_online()) {
        if (const auto popup = first<gui_updating_localization>()) {
            popup->text = text_or("updating_localization", "Please wait: the game is downloading updates");
            // The terminal's action_id still says choose_language, so act comes back to
            // open_language_picker, which makes its checks anew. Another action chosen in between
            // would run instead.
            popup->callback = {this, act};
        }
        // The download is asked for whether or not a popup stands to report on it.
        return perform_event<_startup>(start_up_event::download_languages);
    }
    take_down_language_notice();
    // Stored before the question is put, so the way back to the picker is set whatever the answer
    // is.
    wb::state<LanguageWait>().after_popup = {this, act}; // The terminal has a `state` of its own.
    scpGetUserConfirmCustomText(
        {.title = text_or("error_short", "Warning"),
         .body = text_or("error_downloading_localization",
                         "There were some errors while downloading localization files. The game "
                         "would use outdated files. Would you like to redownload the files?"),
         .on_yes = [] { perform_event<_startup>(start_up_event::retry_languages); }});
}

} // namespace wb
