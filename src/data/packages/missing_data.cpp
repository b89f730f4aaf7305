/*
 * Reads a package's verified state from its recorded version, and lets a dialog's answer send the
 * package object back to work through its events.
 */
#include "data/packages/missing_data.hpp"

#include "core/dialogs_shown.hpp"
#include "data/localisation/localisation.hpp"
#include "data/packages/_package.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {

bool is_package_verified(const std::string& name)
{
    // `installed_version` gives 0 unless the record is marked verified, so a version number alone
    // is not enough.
    return installed_version(name) > 0;
}

bool offer_to_fetch_packages()
{
    scp_destroy_loading_gui();
    _package* packages = first<_package>().get();
    if (!packages || packages->is_busy() || confirm_dialog_shows() || loading_shows()) return false;

    // The texts may be among what is missing.
    const bool has_texts = has_localized_string("alert") && has_localized_string("missing_data");
    scpGetUserConfirm(
        {.owner = packages,
         .title = has_texts ? "alert" : "warning",
         .body = has_texts ? "missing_data" : "Some mandatory data is missing.#You need to reload the data.",
         .on_yes = [packages] { packages->user_event(_package::check_packages); },
         .on_no = [packages] { packages->user_event(_package::start_downloads); },
         .isAcknowledge = true});
    // Set here and not in the handlers, so both flags hold whichever answer is given.
    packages->force_extract = true;
    packages->need_download_notif = true;
    return true;
}

} // namespace wb
