/*
 * Sends the play waiting on the device to the server in batches, one request at a time. A pass
 * gathers accounts into one JSON text, notes their user ids in `in_flight` and posts it. The
 * answer, or the delayed `answered` event when none comes, leads to `take_reply`, which marks the
 * uploaded records and starts the next pass. The flags in the account records carry the progress
 * from one pass to the next.
 */
#include "accounts/_uploader.hpp"

#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/credentials.hpp"
#include "accounts/front_door.hpp"
#include "accounts/fwd.hpp"
#include "accounts/registry.hpp"
#include "accounts/upload_progress.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/text.hpp"
#include "data/config.hpp"
#include "data/localisation/localisation.hpp"
#include "server/http/http_controller.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/account_data_blob.hpp"
#include "server/telemetry/analytics.hpp"
#include "ui/dialogs/confirm_request.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

// Exclusive bound on the length of a batch's JSON text: a text of exactly 65000 is already too
// large.
constexpr std::size_t batch_limit = 65000;
// How long an open upload panel waits before it shows a failure. The batch itself is awaited
// longer, so its answer is still taken after that.
constexpr Seconds panel_patience = 5s;

/// A request can be forgotten without a word; after this long its batch no longer holds up the next.
constexpr Seconds batch_patience = 60s;

/// Stores what the record lacks, because the reply names a new account by its address.
void complete_credentials(int index)
{
    // What the record already has is kept, so a batch that is sent again names the account by the
    // same address. The index in front keeps two accounts apart even if both were generated the
    // same address.
    change_account(index, [index](AccountRecord& record) {
        if (record.identity.email.empty()) record.identity.email = std::to_string(index) + generate_guest_email();
        if (record.identity.pass.empty()) record.identity.pass = scp_hash_password(new_account_secret());
    });
}

// Works on its own copy of the batch, so the caller can drop the result if it grew too large. A
// known account with id 812 becomes a member named "812"; a local one is added to `New_Users`.
Json with_account(Json batch, int index)
{
    if (!account_record(index).standing.is_local) {
        batch[std::to_string(account_uid(index))] = account_data_blob(index);
        return batch;
    }
    complete_credentials(index);
    const AccountRecord record = account_record(index);
    batch["New_Users"].push_back({{"User_Email", record.identity.email},
                                  {"User_Password", record.identity.pass},
                                  {"User_Name", record.profile.city},
                                  {"Chat_Name", record.profile.chat},
                                  {"Data", account_data_blob(index)}});
    return batch;
}

/// The server writes an account of its own only with that account's token, which the device holds only for the
/// learner who is signed in. The others keep `played_offline`, so that their own next login uploads what they played.
bool waits_for_its_login(int index)
{
    if (account_record(index).standing.is_local) return false;
    if (global().is_login && !global().login_token.empty() && index == current_account_index()) return false;
    change_account(index, [](AccountRecord& record) {
        record.standing.played_offline = true;
        record.standing.need_upload_data = false;
    });
    return true;
}

/// The account keeps `played_offline`, so its next login uploads it.
void set_aside_as_too_large(int index)
{
    // With the flag still set, later passes would meet this account and show the alert again.
    change_account(index, [](AccountRecord& record) { record.standing.need_upload_data = false; });
    const AccountRecord record = account_record(index);
    Analytics_SendEvent(record.standing.is_local ? "AdminUploadFoundOfflineAccountTooLarge"
                                                 : "AdminUploadFoundOnlineAccountTooLarge");
    const std::string& name = record.profile.chat;
    scpGetUserConfirm({.title = "alert",
                       .body = replace_all(localizedString("cant_upload_account"), "&&var&&", name),
                       .isAcknowledge = true,
                       .must_show = true});
}

void report_finished()
{
    show_upload_finished();
    perform_event<gui_device_group>(device_group_event::add_step);
    refresh_profile_list();
}

void report_failure()
{
    show_upload_failed();
    perform_event<gui_device_group>(device_group_event::upload_failed);
}

void show_activity(bool on)
{
    if (const auto http = first<_HTTP>()) http->draw_bulk_upload = on;
}

} // namespace

void _uploader::on_create()
{
    if (singleton()) return;
    // At least 1, because the count is compared only after an account was added: a limit of 0
    // would never match, and the size alone would end a batch.
    upload_batch = std::max(1, to_int(config_number("root.R1.upload_batch")));
}

void _uploader::on_user_event(int event)
{
    switch (event) {
    case pass: return send_next_batch();
    case answered: return take_reply();
    }
}

void _uploader::on_alarm(int /*number*/)
{
    report_failure();
}

void _uploader::send_next_batch()
{
    // Set before the check below, so a panel opened while a batch is on its way gets its time-out
    // too.
    if (exists<gui_upload_accounts>()) alarm[panel_time_out] = frames_in(panel_patience);
    if (!in_flight.empty()) return;

    Json batch{{"New_Users", Json::array()}};
    std::vector<UserId> accounts;
    for (const int index : scp_get_all_played_offline_account_index()) {
        if (has_lost_its_save(index) || waits_for_its_login(index)) continue;
        Json larger = with_account(batch, index);
        if (json_text(larger).size() < batch_limit) {
            batch = std::move(larger);
            accounts.push_back(account_uid(index));
            if (std::ssize(accounts) == upload_batch) break;
        } else if (accounts.empty()) {
            // Too large even alone, so no later batch could carry it; the loop goes on with the
            // next account.
            set_aside_as_too_large(index);
        } else {
            // The account stays marked and waits for a later pass. If 40000 characters grow to
            // 70000 with it, the 40000 are sent now.
            break;
        }
    }
    if (accounts.empty()) {
        // Without this the panel would report a failure after it had reported the end.
        alarm[panel_time_out] = alarm_off;
        return report_finished();
    }
    // Nothing is in flight yet, so a later pass can start afresh; an open panel's alarm keeps
    // running and reports the failure.
    if (!is_server_reachable()) return;

    bDone = 0;
    new_user_ids.clear();
    in_flight = std::move(accounts);
    show_activity(true);
    // As the time-out does, an answer that did not come counts as a failure: `bDone` is the batch's verdict.
    const auto take_answer = [this](const std::optional<BulkAnswer>& answer) {
        bDone = answer ? answer->bDone : -1;
        if (answer && answer->bDone == 1) new_user_ids = answer->new_user_ids;
        take_reply();
    };
    scp_http_request_jpost(on_answer<BulkAnswer>(self(), take_answer), "bulkUpdateData.php", json_text(batch));
    // If this fires first, `bDone` is still the 0 set above, which `take_reply` counts as a
    // failure.
    give_up = event_after(batch_patience, answered);
}

void _uploader::take_reply()
{
    alarm[panel_time_out] = alarm_off;
    give_up.cancel();
    show_activity(false);
    std::vector<int> indexes;
    // The indexes are looked up before the new ids are adopted, since the ids noted in `in_flight`
    // are the old ones. Emptying the list also lets the next pass start.
    for (const UserId uid : std::exchange(in_flight, {})) indexes.push_back(scp_get_account_index_by_uid(uid));
    // The records keep `need_upload_data`, so a later pass can try them again.
    if (bDone != 1) return report_failure();

    adopt_new_user_ids();
    // A new account that was given no id is still unknown to the server.
    const auto unknown = std::erase_if(indexes, [](int index) { return account_record(index).standing.is_local; });
    for (const int index : indexes) {
        change_account(index, [](AccountRecord& record) {
            record.standing.need_upload_data = false;
            record.standing.is_online = true;
            record.logins.Last_save = unix_time();
        });
    }
    show_accounts_uploaded(static_cast<int>(indexes.size()));
    // Going on would send the same accounts again and again. If 5 were sent and 1 got no id, 4 are
    // shown as uploaded and the chain stops here.
    if (unknown > 0) return report_failure();
    if (!isPaused) send_next_batch();
}

void _uploader::adopt_new_user_ids()
{
    for (const auto& [email, uid] : new_user_ids) scp_update_user_id_by_email(email, uid);
}

void scp_upload_all_account_data()
{
    // While a batch is on its way, this only renews the panel's time-out.
    create_instance_only_one<_uploader>(0, 0, layer_controllers)->user_event(_uploader::pass);
}

} // namespace wb
