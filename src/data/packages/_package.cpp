/*
 * Unpacks and checks the content packages, then asks the server for newer ones and installs them.
 * The stage leads through a run: unpacking goes on piece by piece in on_step, then the run waits
 * for the start-up replies, asks for the list, downloads one package after another, and finish
 * makes it idle. content_changed gathers whatever the run altered until use_new_content puts it to
 * use, which happens both after unpacking and at the end.
 */
#include "data/packages/_package.hpp"

#include "accounts/account_record.hpp"
#include "accounts/front_door.hpp"
#include "accounts/registry.hpp"
#include "core/fwd.hpp"
#include "core/start_up_stages.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "data/packages/downloads.hpp"
#include "platform/files.hpp"
#include "runtime/time.hpp"
#include "server/http/dispatch.hpp"
#include "server/http/requests.hpp"
#include "server/replies/reply_value.hpp"
#include "server/replies/start_up_replies.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/dialogs/loading.hpp"

namespace wb {
namespace {

constexpr Seconds answer_limit = 5s;
constexpr Seconds download_limit = 600s;
constexpr Seconds retry_delay = 0.5s;
// 52,428,800 bytes, required before the first download whatever the packages weigh.
constexpr std::uintmax_t least_free_bytes = 50 << 20;
constexpr double bytes_per_megabyte = 1 << 20;

} // namespace

void _package::on_create()
{
    if (singleton()) return;
    start_unpacking();
}

void _package::on_step()
{
    // The first frame of the game shows the splash at once; the packages are checked behind it from the next.
    if (stage == Stage::unpacking && frame_count() > 1) unpack_next();
    // This is a test of its own, not an else, so the step that ends the unpacking can already ask
    // the server.
    if (stage == Stage::awaiting_start_up && start_up_has_replies()) ask_server();
}

void _package::on_user_event(int event)
{
    switch (event) {
    // Sent by the time-out of ask_server; the list is still empty then, so the run ends without
    // downloads.
    case compare_versions: return queue_downloads();
    case check_packages:
    case check_manifests:
    case start_downloads: return check_again();
    // The flag is set before the delayed check, so that the new run opens the popup and asks the
    // server even if the start-up gave up waiting for it.
    case retry: need_download_notif = true; event_after(retry_delay, check_packages);
    }
}

void _package::check_again()
{
    // While a run is busy the request is dropped, not queued; starting over would refill the queue
    // and discard the package in work.
    if (!is_busy()) start_unpacking();
}

void _package::start_unpacking()
{
    const std::vector<std::string> names = package_names();
    unchecked.assign(names.begin(), names.end());
    upkeep.reset();
    packages_in_run = packages_left = static_cast<int>(names.size());
    stage = Stage::unpacking;
    if (need_download_notif) open_popup();
}

void _package::unpack_next()
{
    if (!unchecked.empty()) {
        // One package is in work at a time, and its upkeep lives on between steps. An empty result
        // from step means that there is more to do in the next frame.
        if (!upkeep) upkeep.emplace(unchecked.front(), force_extract);
        const std::optional<PackageState> step = upkeep->step();
        if (!step) return;
        const PackageState outcome = *step;
        upkeep.reset();
        unchecked.pop_front();
        // A broken package leaves the queue as well, so the others still get their turn, but it
        // stays counted as left.
        if (outcome != PackageState::broken) --packages_left;
        if (outcome != PackageState::intact) content_changed = true;
        // Each package is worth an equal share: with four of them, 0.25.
        if (popup) scp_update_loading_progress(1.0 / packages_in_run);
        return;
    }
    force_extract = false;
    stage = Stage::awaiting_start_up;
    // What is on the device is put to use before the server is asked, so a slow answer does not
    // hold it back.
    use_new_content();
}

void _package::ask_server()
{
    const bool server_is_silent = start_up_gave_up_waiting() && !need_download_notif;
    // Downloads are left over only if an earlier run stopped before fetching them all. That is
    // reported again; otherwise being offline passes without a word.
    if (server_is_silent || !is_server_reachable()) return finish(downloads.empty() ? "" : "download_interrupted");
    stage = Stage::asking;
    // Cleared so that a time-out cannot work from the list of an earlier run.
    packages_content.clear();
    answer_time_out = event_after(answer_limit, compare_versions);
    // Packages that did not come are none, as when the answer is late.
    const auto take_answer = [this](const std::optional<PackagesAnswer>& answer) {
        if (answer) packages_content = answer->packages;
        queue_downloads();
    };
    scp_http_request(on_answer<PackagesAnswer>(self(), take_answer), "get_content_package.php", {{"packages", "all"}});
}

void _package::queue_downloads()
{
    // Both the answer and the time-out lead here. The first one moves the stage on, and the other
    // then finds nothing to do.
    if (stage != Stage::asking) return;
    answer_time_out.cancel();
    downloads.clear();
    for (const auto& [name, offer] : ReplyValue::parse(packages_content).members()) {
        const PackageVersion package{name, offer["ver_id"].integer(), offer["checksum"].text()};
        // With version 3 installed, an offer of 3 is skipped and 4 is queued; force_download
        // queues whatever is above 0. Names that are no package's are passed over.
        if (is_package_name(name) && package.ver_id > (force_download ? 0 : installed_version(name)))
            downloads.push_back({package, offer["link"].text()});
    }
    force_download = false;
    if (downloads.empty()) return finish();
    if (files().free_bytes() < least_free_bytes) return finish("no_space_left");
    stage = Stage::downloading;
    packages_in_run = static_cast<int>(downloads.size());
    open_popup();
    download_next();
}

void _package::download_next()
{
    if (downloads.empty()) return finish();
    // The package stays at the front while it downloads, since take_up reads its name and version
    // there.
    download(this, downloads.front().link, download_limit, [this](const HttpResponse& response) { take_up(response); });
}

void _package::take_up(const HttpResponse& response)
{
    // Runs many times for one file. These calls only show progress, and an unknown total of 0 must
    // not reach the division.
    if (response.status == HttpResponse::Status::receiving) {
        if (!popup || response.total_bytes == 0) return;
        const auto total = static_cast<double>(response.total_bytes);
        return scp_update_loading_progress(static_cast<double>(response.received_bytes) / total,
                                           total / bytes_per_megabyte);
    }
    // A failed package is not popped, so it remains in downloads as the sign of an interrupted
    // run. Those installed before it are kept and are put to use by finish.
    if (!is_complete(response) || !install_download(downloads.front().package, response.body))
        return finish("download_interrupted");
    content_changed = true;
    downloads.pop_front();
    if (popup) scp_update_loading_progress(1, static_cast<double>(response.body.size()) / bytes_per_megabyte);
    download_next();
}

void _package::show_progress()
{
    if (stage != Stage::unpacking && stage != Stage::downloading) return;
    open_popup();
    // A popup opened midway has missed the earlier shares: with one of four packages left, it
    // starts at 0.75.
    if (stage == Stage::unpacking && packages_in_run > 0)
        scp_update_loading_progress(1 - static_cast<double>(unchecked.size()) / packages_in_run);
}

void _package::open_popup()
{
    // No popup opens over the splash, so popup may stay empty for a whole run; that is why it is
    // tested before each progress report.
    if (!popup && !exists<_splash>()) popup = scp_create_loading_gui(true);
}

void _package::use_new_content()
{
    const auto is_missing = [](const std::string& name) { return installed_version(name) == 0; };
    // Counted afresh from the installed versions, where 0 means missing, instead of relying on the
    // countdown of the run.
    packages_left = static_cast<int>(std::ranges::count_if(package_names(), is_missing));
    package_extracted = packages_left == 0;
    // The flag is taken and cleared at once, so the second call of a run repeats the saving and
    // reloading only if a download changed something in between.
    const bool changed = std::exchange(content_changed, false);
    if (changed) {
        save_package_records();
        change_device_accounts([this](DeviceAccounts& device) { device.package_extracted = package_extracted; });
        scp_localization_init();
        renew_welcome_terminal();
    }
    // With a complete set, the event is sent once even if nothing changed, and after that only on
    // a change. While a package is missing it is held back.
    if (package_extracted && (changed || !xml_loaded)) {
        xml_loaded = true;
        perform_event<_meta>(_meta::content_ready);
    }
}

/// Ends the run. Whatever went wrong, the content that was there before stays usable.
void _package::finish(std::string problem_key)
{
    // The stage has to be idle before report is called, which says nothing during a busy run.
    stage = Stage::idle;
    need_download_notif = false;
    if (std::exchange(popup, {})) scp_destroy_loading_gui();
    use_new_content();
    // A problem named by the caller goes first; missing packages are reported only when there is
    // none.
    if (problem_key.empty() && !package_extracted) problem_key = "content_damaged";
    if (!problem_key.empty()) report(problem_key);
}

// A dialog that is still on its way out, such as the one that asked for this run, would swallow the news.
void _package::report(const std::string& problem_key)
{
    // A new run may have started during the delay below; the old news is then dropped.
    if (is_busy()) return;
    // Trying again would not make room, so that dialog can only be acknowledged. The others offer
    // a retry, which begins a new run.
    const bool can_retry = problem_key != "no_space_left";
    const auto dialog =
        scpGetUserConfirm({.owner = this,
                           .title = "alert",
                           .body = problem_key,
                           .on_yes = can_retry ? std::function<void()>([this] { user_event(retry); }) : nullptr,
                           .isAcknowledge = !can_retry});
    // If no dialog could be made, the same report is tried again every half second.
    if (!dialog) report_due = after(retry_delay, [this, problem_key] { report(problem_key); });
}

} // namespace wb
