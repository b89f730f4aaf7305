/*
 * Sends an account's learning records to the server and resets them. Uploads go module by module,
 * one request for each minigame section that the module file holds, with the receiver of the
 * answer chosen by the caller. A reset changes the local files first and marks them, then tells
 * the server when online; the marks are cleared one section at a time as answers come back.
 */
#include "learning/account_learning.hpp"

#include "accounts/account_files.hpp"
#include "accounts/bulk_upload.hpp"
#include "core/_mgc.hpp"
#include "core/diagnostics.hpp"
#include "learning/_QR_system.hpp"
#include "learning/progress.hpp"
#include "player/_player.hpp"
#include "player/currencies.hpp"
#include "runtime/time.hpp"
#include "server/http/requests.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

void upload_section(int module, UserId uid, int mg_index, const ReplyTo& reply_to)
{
    StoredLearning learning = ModuleFile(module, uid).read(mg_index);
    // Only this copy gets the suffix, so the stored text stays as it was: for module 4, a
    // difficulty text x is sent as x-4.
    learning.categories_difficulty += fmt::format("-{}", module);
    scp_http_request_post(reply_to, "setQRDataNew.php", upload_form(uid, mg_index, module, learning));
}

int upload_module(int module, UserId uid, const std::function<ReplyTo()>& next_callback)
{
    const ModuleFile file(module, uid);
    const std::vector<int> minigames = file.minigames();
    for (const int mg_index : minigames) upload_section(module, uid, mg_index, next_callback());
    return static_cast<int>(minigames.size());
}

/// Clears the marks of an emptied section when the server accepts it, unless the learner has played since.
Continuation unmark_when_accepted(int module, UserId uid, int mg_index)
{
    return on_answer<RecyclerUploadAnswer>(first<_QR_system>(), [=](const std::optional<RecyclerUploadAnswer>& answer) {
        const ModuleFile file(module, uid);
        const StoredLearning now = file.read(mg_index);
        if (!answer || !answer->accepted || !now.words_data.empty() || !now.shared_words_data.empty()) return;
        // This clears the shared mark too, yet other sections of the module still count as
        // unconfirmed through their own marks until their answers arrive.
        file.set_played_while_offline(mg_index, false);
        file.write();
    });
}

/// The marks keep the next game from fetching what was erased, until the server has heard of the reset.
void reset_module(int module, UserId uid)
{
    const ModuleFile file(module, uid);
    const std::vector<int> minigames = file.minigames();
    if (minigames.empty()) return;
    for (const int mg_index : minigames) {
        // The fields not named here are empty, so each pass blanks the shared part along with the
        // minigame's section.
        file.store(mg_index, {.categories_difficulty = LevelStep().dotted()});
        file.set_played_while_offline(mg_index, true);
    }
    // Written before the online check, so the marks are kept when offline or when no answer comes.
    file.write();
    if (!is_online()) return;
    for (const int mg_index : minigames)
        upload_section(module, uid, mg_index, unmark_when_accepted(module, uid, mg_index));
}

} // namespace

int scp_upload_all_qr_data_for_minigame(int module, UserId uid, const ReplyTo& reply_to)
{
    return upload_module(module, uid, [&] { return reply_to; });
}

void upload_all_learning(UserId uid, const std::function<Callback()>& next_callback)
{
    for (int module = 1; module <= last_minigame(); ++module)
        upload_module(module, uid, [&] { return ReplyTo(next_callback()); });
    // progress_upload covers the signed-in player only, and testing its text first avoids creating
    // a callback for a request that is not sent.
    if (uid == the<_player>().iUID && !progress_upload(1, last_minigame()).empty())
        scp_upload_all_qr_progression_data(next_callback());
}

void scp_reset_qr_data_for_account(UserId uid, bool force_eval)
{
    for (_QR_system* controller : all<_QR_system>()) {
        controller->forget_upload();
        controller->scp_qr_init_reset_qr_backup_vars();
    }
    for (int module = 1; module <= last_minigame(); ++module) reset_module(module, uid);

    const std::string save_file = account_file("player_save", uid);
    const Xml save = xmlFromFile(save_file);
    reset_progress(save);
    xmlToFile(save, save_file);

    if (is_online()) scp_upload_all_qr_progression_data({});
    show_debug(fmt::format("Local QR data has been cleared for user {}", uid));
    perform_event<_player>(_player::load);
    if (force_eval) the<_player>().force_eval_game = true;
}

void scp_reset_qr_and_eval_to_pre_a()
{
    // The reset comes first because it runs the player's load event, which might otherwise replace
    // the evaluation set below. With a clock of 1000 and 500 seconds added, dEval becomes
    // [1-1500].
    scp_reset_qr_data_for_account(the<_player>().iUID, false);
    _player& player = the<_player>();
    player.dEval = fmt::format("[1-{}]", unix_time() + the<_mgc>().day_added_in_sec);
    player.cur_cefr_level = 1;
    scp_player_save();
}

namespace {

void upload_learning_of(UserId uid, const ReceiptSource& receipt)
{
    upload_all_learning(uid, [receipt] { return receipt({}); });
}

const AccountUploads learning_upload{{AccountUploadPart::learning, upload_learning_of}};

} // namespace

} // namespace wb
