#include "learning/_QR_system.hpp"

#include "accounts/account_record.hpp"
#include "accounts/logout.hpp"
#include "accounts/registry.hpp"
#include "core/diagnostics.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "learning/account_learning.hpp"
#include "player/_player.hpp"
#include "server/http/requests.hpp"
#include "server/telemetry/analytics.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr Seconds fetch_limit = 5s;
constexpr Seconds fetch_retry_delay = 0.5s;
// The learner's answers are sent until the server takes them: again shortly after each refusal, up to
// `resends_after_refusal` times in a row before the bulk upload is left to send them, and else whenever a check finds
// them unanswered, first 13 s after a game is played (8 s after it closes), then every 12 s.
constexpr Frames upload_delay{5};
constexpr Frames resend_delay{2};
constexpr Seconds refusal_resend_delay = 0.2s;
constexpr int resends_after_refusal = 5;
constexpr Seconds first_resend_check = 13s;
constexpr Seconds closing_resend_check = 8s;
constexpr Seconds later_resend_check = 12s;
constexpr Frames closing_spacing{3};
constexpr Seconds mg_close_data_upload_timeout = 20s;

Seconds closing_slide()
{
    return global().g_ui_time + 0.2s;
}

QuestionRecycler* recycler_of(Ref<> window)
{
    return dynamic_cast<QuestionRecycler*>(window.get());
}

void reset_every_account()
{
    for (int index = 1; index <= scp_get_number_of_accounts(); ++index)
        scp_reset_qr_data_for_account(account_uid(index), true);
}

} // namespace

void _QR_system::on_create()
{
    singleton();
}

void _QR_system::on_user_event(int event)
{
    switch (event) {
    case fetch: return send_fetch();
    case fetch_timed_out: return finish_fetch(false);
    case reset_all_accounts: return reset_every_account();
    case resend_check: return check_resend();
    case close_minigame: return send_close_queue();
    }
}

void _QR_system::on_alarm(int /*number*/)
{
    show_debug(fmt::format("Data upload on game close timeout! Responses left: {}", callbacks));
    release_window(closing_slide());
}

void _QR_system::begin_minigame(Object& window)
{
    cancel_fetch();
    mg_instance = &window;
    is_shutdown = false;
    qr_active = true;
}

void _QR_system::end_minigame(Object& window, int mg_index, const RecyclerState* to_keep)
{
    cancel_fetch();
    mg_instance = &window;
    qr_active = false;
    if (!to_keep) return scp_qr_init_reset_qr_backup_vars();
    warm_state = *to_keep;
    warm_minigame = mg_index;
}

/// Any other minigame may change the file, so its opening ends the wait for a replay.
const RecyclerState* _QR_system::claim_warm_state(int mg_index)
{
    // 0 stands for none: a host numbered 0 (the recycler tester's first test) has no state kept for it.
    if (global().QR_allow_keeping_data_loaded && keepin_it_warm() && warm_minigame == mg_index) return &warm_state;
    scp_qr_init_reset_qr_backup_vars();
    return nullptr;
}

void _QR_system::scp_qr_init_reset_qr_backup_vars()
{
    warm_state = {};
    warm_minigame = 0;
}

void _QR_system::fetch_for(int mg_index, int module)
{
    cancel_fetch();
    request_data = {
        {"id", std::to_string(the<_player>().iUID)}, {"mg", std::to_string(mg_index)}, {"mod", std::to_string(module)}};
    timeout_timer = scp_register_timer(fetch_limit, this, fetch_timed_out);
    send_fetch();
}

/// Waits for an upload that is under way, so that the server answers with what it holds.
void _QR_system::send_fetch()
{
    if (request_data.empty()) return;
    if (waiting_for_upload) {
        fetch_retry = event_after(fetch_retry_delay, fetch);
        return;
    }
    // No answer at all leaves the minigame to read its file, as a useless one does.
    const auto take_copy = [this, number = fetch_number](const std::optional<RecyclerDataAnswer>& answer) {
        if (number == fetch_number) finish_fetch(true, answer ? answer->response_map : ReplyValue());
    };
    scp_http_request(on_answer<RecyclerDataAnswer>(self(), take_copy), "getQRDataNew.php", request_data);
}

void _QR_system::finish_fetch(bool is_answered, ReplyValue server_copy)
{
    if (request_data.empty()) return;
    cancel_fetch();
    if (!is_answered) firebase_analytics_event("error_QR_system", "QR system - server timed out");

    QuestionRecycler* const minigame = recycler_of(mg_instance);
    if (!minigame) return show_debug("QR system - the minigame has gone");
    if (is_answered)
        minigame->take_server_copy(server_copy);
    else
        minigame->scp_mg_analytics_question_recycler_load_data({.local_only = true});
}

void _QR_system::cancel_fetch()
{
    request_data.clear();
    fetch_retry.cancel();
    ++fetch_number;
    if (scp_timer_exists(timeout_timer)) scp_dismiss_timer_by_guid(timeout_timer);
}

void _QR_system::upload_from_play(const RecyclerUpload& upload)
{
    make_pending(upload, first_resend_check);
    waiting_for_upload = true;
    post_pending(upload_delay);
}

void _QR_system::make_pending(const RecyclerUpload& upload, Seconds first_check)
{
    forget_upload();
    request_data_for_resend = upload.form;
    current_module = upload.module;
    module_mg = upload.mg_index;
    resend_scheduler = event_after(first_check, resend_check);
}

void _QR_system::forget_upload()
{
    ++upload_number;
    request_data_for_resend.clear();
    resend_scheduler.cancel();
    waiting_for_upload = false;
    refused_uploads = 0;
    current_module = module_mg = 0;
}

/// Runs `then` after the answer, whatever it is. An upload that is replaced before it leaves is not sent.
void _QR_system::post_pending(Seconds delay, std::function<void()> then)
{
    after(delay, [this, then = std::move(then), number = upload_number] {
        if (number != upload_number) return;
        const auto take_answer = [this, then, number](const std::optional<RecyclerUploadAnswer>& answer) {
            take_upload_answer(number, answer);
            if (then) then();
        };
        scp_http_request_post(on_answer<RecyclerUploadAnswer>(self(), take_answer), "setQRDataNew.php?",
                              request_data_for_resend);
    });
}

void _QR_system::check_resend()
{
    if (request_data_for_resend.empty()) return;
    post_pending(resend_delay);
    resend_scheduler = event_after(later_resend_check, resend_check);
}

/// Only data that the server has accepted loses its offline marks. An answer says nothing of a newer upload than the
/// one it answers, which keeps its own checks; nor does a transfer that failed, after which the checks go on.
void _QR_system::take_upload_answer(int number, const std::optional<RecyclerUploadAnswer>& answer)
{
    if (number != upload_number) {
        if (answer) resend_scheduler.cancel();
        if (!request_data_for_resend.empty() && !resend_scheduler.pending())
            resend_scheduler = event_after(later_resend_check, resend_check);
        return;
    }
    if (answer) resend_scheduler.cancel();
    waiting_for_upload = false;
    if (current_module == 0) return;

    const bool is_accepted = answer && answer->accepted;
    const ModuleFile file(current_module, the<_player>().iUID);
    file.set_played_while_offline(module_mg, !is_accepted);
    file.write();
    if (is_accepted) {
        QuestionRecycler* const minigame = recycler_of(mg_instance);
        if (minigame && minigame->mg_index == module_mg) minigame->played_offline = false;
        return forget_upload();
    }
    if (!answer) return;

    if (++refused_uploads > resends_after_refusal) {
        // Leaves it to the bulk upload, and the marks to the next game.
        request_data_for_resend.clear();
        refused_uploads = 0;
        change_current_account([](AccountRecord& record) { record.standing.need_upload_data = true; });
        return;
    }
    post_pending(refusal_resend_delay);
    resend_scheduler = event_after(later_resend_check, resend_check);
}

void _QR_system::queue_closing_uploads(const RecyclerUpload& upload, std::string progress)
{
    closing_upload = upload;
    closing_progress = std::move(progress);
}

void _QR_system::send_close_queue()
{
    const std::optional<RecyclerUpload> upload = std::exchange(closing_upload, std::nullopt);
    const std::string progress = std::exchange(closing_progress, "");
    if (!mg_instance) return;

    release_window(Frames{1}); // One that closed before and still waits.
    closing_window = std::exchange(mg_instance, {});
    if (!upload) return release_window(closing_slide());

    callbacks = progress.empty() ? 1 : 2;
    alarm[close_time_out] = frames_in(mg_close_data_upload_timeout);
    make_pending(*upload, closing_resend_check);
    post_pending(Frames{1}, [this] { count_close_answer(); });
    if (progress.empty()) return;
    after(Frames{1} + closing_spacing, [this, progress] {
        // A refusal leaves the window to the time-out.
        const auto count = [this](const std::optional<StoredAnswer>& answer) {
            if (!answer || answer->stored) count_close_answer();
        };
        post_text_as_form(on_answer<StoredAnswer>(self(), count), "setMGsQRProgress.php?", progress);
    });
}

void _QR_system::count_close_answer()
{
    if (callbacks == 0 || --callbacks > 0) return;
    release_window(Frames{1});
    if (!mg_instance) is_shutdown = true; // A replay may have opened meanwhile.
}

void _QR_system::release_window(Seconds delay)
{
    callbacks = 0;
    alarm[close_time_out] = alarm_off;
    if (const Ref<> window = std::exchange(closing_window, {})) after(delay, [window] { destroy_instance(window); });
}

bool is_QRShutdown(std::string_view caller)
{
    if (exists<_QR_system>() && !the<_QR_system>().is_shutdown) return false;
    show_debug(fmt::format("BUG! QR Shutdown called script: {}", caller));
    return true;
}

namespace {

const LogoutSteps recycler_renewed{{LogoutStep::recycler, [] {
                                        if (!exists<_QR_system>()) return;
                                        destroy_all<_QR_system>();
                                        create<_QR_system>(0, 0, layer_controllers);
                                    }}};

} // namespace

} // namespace wb
