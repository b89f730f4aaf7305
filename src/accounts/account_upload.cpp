/*
 * Gathers what one account holds in its record, save and progress lists and sends it as many small
 * requests, each answered by its own upload_receipt. The upload counts receipts out as it makes
 * them and counts them back in count_reply; the last one, or the alarm, leads to finish. One
 * failed reply spoils the result but does not stop the other requests. Only a result without
 * failure clears the account's offline marks, and the caller then hears how it went. Features
 * above the accounts join in through a registry that fills while the program starts.
 */
#include "accounts/account_upload.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "accounts/saved_progress.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "player/_player.hpp"
#include "player/player_save.hpp"
#include "player/save_sections.hpp"
#include "runtime/start_up_registry.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/layout_strings.hpp"

#include <algorithm>
#include <vector>

namespace wb {
namespace {

// Runs once from the end of start for the whole upload; a reply does not extend it.
constexpr Seconds patience = 20s;
// The seven save requests leave one after another at this distance, the last at 0.35 s.
constexpr Seconds request_spacing = 0.05s;

using Figure = std::optional<std::string> SaveFigures::*;

/// One request of the saved data: its fields, each with the figure of the save that fills it.
struct SaveRequest {
    // An entry with one value leaves the second slot's field name empty, and fields_of skips it.
    std::string_view api;
    bool is_form = false;
    std::pair<std::string_view, Figure> values[2];
    // Marks a part of the town's layout, which is held back when the stored town counts as lost.
    bool is_layout = false;
};

// The delayed sends keep references to these entries, so the table has to live as long as the
// program.
constexpr SaveRequest save_requests[] = {
    {"setPlayerTown.php", true, {{"sp", &SaveFigures::town}}, true},
    {"setPlayerPlots.php", true, {{"sp", &SaveFigures::plots}}, true},
    {"setPlayerColors.php", true, {{"sp", &SaveFigures::colors}}, true},
    {"setPlayerTimers.php", false, {{"sp", &SaveFigures::active_jobs}}, true},
    {"setPlayerCash.php", false, {{"cash", &SaveFigures::cash}}},
    {"setPlayerXP.php", false, {{"xp", &SaveFigures::xp}, {"level", &SaveFigures::level}}},
    {"setPlayerSpecial.php", false, {{"sp", &SaveFigures::special1}, {"spp", &SaveFigures::special2}}},
};

/// Nothing when the save lacks one of the values.
std::optional<QueryFields> fields_of(const SaveRequest& request, const SaveFigures& figures, UserId uid)
{
    QueryFields fields{{"id", std::to_string(uid)}};
    for (const auto& [field, figure] : request.values) {
        if (field.empty()) continue;
        const std::optional<std::string>& value = figures.*figure;
        if (!value) return std::nullopt;
        fields.emplace_back(field, *value);
        // The jobs travel with their number: "vp" is how many pieces the list splits into at its
        // commas.
        if (figure == &SaveFigures::active_jobs)
            fields.emplace_back("vp", std::to_string(scp_split_string(*value, ",").size()));
    }
    return fields;
}

/// A learner may be playing meanwhile, and what was true a moment ago must not overtake their own uploads.
SaveFigures current_figures(UserId uid)
{
    // Writes the running game into the save first, so the figures read next are as new as the
    // play. For an account that is not signed in, the stored save stands as it is.
    if (global().is_login && the<_player>().iUID == uid) write_player_save(the<_player>());
    return save_figures(stored_save(uid));
}

/// Fixed from the first upload on.
StartUpRegistry<AccountUploadWork>& registry()
{
    // Built at the first call, so a feature can register from its own file whatever order the
    // files' globals start in.
    static StartUpRegistry<AccountUploadWork> registered;
    return registered;
}

void set_upload_marks(int index, bool is_waiting)
{
    // Both marks change together, and the running player's copy follows when the record is the
    // current one.
    change_account(index, [is_waiting](AccountRecord& record) {
        record.standing.played_offline = record.standing.need_upload_data = is_waiting;
    });
    if (index == current_account_index()) the<_player>().i_current_played_offline = is_waiting;
}

} // namespace

/// The target of one request. Some replies call back twice and some leave `bDone` alone, so a shared target could not
/// tell how many have arrived and how they went.
class upload_receipt : public Kind<upload_receipt> {
public:
    enum Event { answered = 0 };

    // May outlive its upload, hence the test before counting.
    Ref<account_upload> upload;
    std::function<void()> confirmed;

private:
    void on_create() override;
    void on_user_event(int event) override;
};

void upload_receipt::on_create()
{
    // Counts as success from the start, so a reply that leaves `bDone` alone is a confirmed one.
    bDone = 1;
}

void upload_receipt::on_user_event(int /*event*/)
{
    // Goes first, so a second callback of the same reply finds no target and is not counted twice.
    destroy();
    // Runs before the count, because the last count finishes the whole upload and reports it.
    if (bDone > 0 && confirmed) confirmed();
    if (upload) upload->count_reply(bDone > 0);
}

AccountUploads::AccountUploads(std::initializer_list<AccountUploadWork> parts)
{
    registry().add_each_once(parts, &AccountUploadWork::part,
                             "a part of the upload registered after the program started",
                             "two features registered one part of the upload");
}

std::span<const AccountUploadWork> registered_account_uploads()
{
    return registry().fixed();
}

void account_upload::start(UserId account, Finished when_finished)
{
    uid = account;
    finished = std::move(when_finished);

    upload_profile(uid, [this] { return receipt(); });
    scp_upload_all_user_data();
    upload_evaluations();
    upload_lists();
    const std::span<const AccountUploadWork> registered = registered_account_uploads();
    std::vector<AccountUploadWork> parts(registered.begin(), registered.end());
    // Registration order depends on how the files' globals start, so a sorted copy gives the order
    // of AccountUploadPart.
    std::ranges::sort(parts, {}, &AccountUploadWork::part);
    const ReceiptSource receipts = [this](std::function<void()> confirmed) { return receipt(std::move(confirmed)); };
    for (const AccountUploadWork& work : parts) work.send(uid, receipts);
    // The count already includes the delayed save requests, whose receipts were taken when they
    // were scheduled.
    alarm[time_out] = wait_for_responses > 0 ? frames_in(patience) : 1;
}

Callback account_upload::receipt(std::function<void()> confirmed)
{
    const auto target = create<upload_receipt>(0, 0, layer_controllers);
    target->upload = self();
    target->confirmed = std::move(confirmed);
    // Kept so that on_destroy can remove those still unanswered.
    receipts.push_back(target);
    ++wait_for_responses;
    return {target, upload_receipt::answered};
}

void account_upload::scp_upload_all_user_data()
{
    const SaveFigures figures = save_figures(stored_save(uid));
    // A save without a town is judged as an empty one. When the town counts as lost, its layout,
    // timers included, stays unsent and the server keeps its own.
    const bool keeps_server_town = is_lost_town(figures.town.value_or(""));
    Seconds delay{};
    for (const SaveRequest& request : save_requests) {
        if (request.is_layout && keeps_server_town) continue;
        // A skipped request takes no slot: without the layout the remaining three leave at 0.05,
        // 0.10 and 0.15 s.
        delay += request_spacing;
        // The receipt is taken now, not when the delay ends; otherwise early replies could bring
        // the count to zero while requests still wait. The figures, in contrast, are read only at
        // sending.
        after(delay, [this, &request, reply = receipt()] {
            const auto fields = fields_of(request, current_figures(uid), uid);
            // Nothing is sent, so no reply will come; the receipt is counted here as a failure.
            if (!fields)
                count_reply(false);
            else if (request.is_form)
                scp_http_request_post(reply, request.api, *fields);
            else
                scp_http_request(reply, request.api, *fields);
        });
    }
}

void account_upload::upload_evaluations()
{
    const std::string history = save_figures(stored_save(uid)).evaluations.value_or("");
    // An account without a history takes no receipt, so nothing waits for it.
    if (history.empty()) return;
    scp_http_request_post(receipt(), "set_player_eval_data.php", {{"id", std::to_string(uid)}, {"djson", history}});
}

void account_upload::upload_lists()
{
    if (const std::string list = unlock_progress_list(uid, MissingProgress::skip); !list.empty())
        scp_http_request(receipt(), "setMGComplete.php", {{"id", std::to_string(uid)}, {"data", list}});
    if (const std::string list = achievement_list(uid); !list.empty())
        scp_http_request(receipt(), "post_ach_all.php", {{"id", std::to_string(uid)}, {"val_string", list}});
}

void account_upload::count_reply(bool is_confirmed)
{
    // Stays set once a reply fails; with three outstanding and one failed, the other two are still
    // awaited.
    error_uploading = error_uploading || !is_confirmed;
    if (--wait_for_responses == 0) finish();
}

void account_upload::on_alarm(int /*number*/)
{
    // Reports how many replies were still missing.
    firebase_analytics_event("error btn_profile_select_timeout", wait_for_responses);
    error_uploading = true;
    finish();
}

void account_upload::finish()
{
    destroy();
    // Looks the record up by uid again, since deleting an account during the wait renumbers those
    // behind it.
    if (!error_uploading) set_upload_marks(scp_get_account_index_by_uid(uid), false);
    finished(!error_uploading);
}

/// Without their receipts, late replies call nobody back.
void account_upload::on_destroy()
{
    std::ranges::for_each(receipts, destroy_instance);
}

void upload_account(UserId uid, account_upload::Finished when_finished)
{
    create<account_upload>(0, 0, layer_controllers)->start(uid, std::move(when_finished));
}

void upload_play_so_far()
{
    if (!global().is_login || global().show_login || exists<account_upload>() || !is_online()) return;
    // The result needs no hearer: finish clears the marks on success, and on failure they stay for
    // a later call.
    if (current_account().standing.played_offline) upload_account(the<_player>().iUID, [](bool) {});
}

void upload_profile(UserId uid, const std::function<ReplyTo()>& next_reply_to)
{
    const int index = scp_get_account_index_by_uid(uid);
    const AccountProfile profile = account_record(index).profile;
    // Asks for a receipt only when there is a value to send, so the caller's count matches the
    // requests.
    const auto send = [&](std::string_view api, std::string field, const std::string& value) {
        if (!value.empty())
            scp_http_request(next_reply_to(), api, {{"id", std::to_string(uid)}, {std::move(field), value}});
    };
    send("setPlayerChatName.php", "name", profile.chat);
    send("setPlayerUserName.php", "name", profile.city);
    // An avatar number never reads as empty text, so a missing record has to be ruled out by its
    // index.
    if (index != no_account) send("setPlayerAvatarIndex.php", "index", std::to_string(profile.avatar));
}

void mark_as_not_uploaded(int index)
{
    set_upload_marks(index, true);
}

} // namespace wb
