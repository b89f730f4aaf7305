#include "learning/account_learning.hpp"

#include "accounts/account_files.hpp"
#include "core/diagnostics.hpp"
#include "learning/_QR_system.hpp"
#include "learning/progress.hpp"
#include "player/_player.hpp"
#include "server/http/requests.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

int upload_module(int module, UserId uid, const std::function<Callback()>& next_callback)
{
    const ModuleFile file(module, uid);
    const std::vector<int> minigames = file.minigames();
    for (const int mg_index : minigames) {
        StoredLearning learning = file.read(mg_index);
        learning.categories_difficulty += fmt::format("-{}", module);
        scp_http_request_post(next_callback(), "setQRDataNew.php", upload_form(uid, mg_index, module, learning));
    }
    return static_cast<int>(minigames.size());
}

/// The marks keep the next game from fetching what was erased, should the server not hear of the reset now.
void reset_module(int module, UserId uid)
{
    const ModuleFile file(module, uid);
    const std::vector<int> minigames = file.minigames();
    for (const int mg_index : minigames) {
        file.store(mg_index, {.categories_difficulty = LevelStep().dotted()});
        file.set_played_while_offline(mg_index, true);
    }
    if (!minigames.empty()) file.write();
}

} // namespace

int scp_upload_all_qr_data_for_minigame(int module, UserId uid, const Callback& callback)
{
    return upload_module(module, uid, [&] { return callback; });
}

void upload_all_learning(UserId uid, const std::function<Callback()>& next_callback)
{
    for (int module = 1; module <= last_minigame; ++module) upload_module(module, uid, next_callback);
    if (uid == the<_player>().iUID && !progress_upload(1, last_minigame).empty())
        scp_upload_all_qr_progression_data(next_callback());
}

void scp_reset_qr_data_for_account(UserId uid, bool force_eval)
{
    for (_QR_system* controller : all<_QR_system>()) {
        controller->forget_upload();
        controller->scp_qr_init_reset_qr_backup_vars();
    }
    for (int module = 1; module <= last_minigame; ++module) reset_module(module, uid);

    const std::string save_file = account_file("player_save", uid);
    const Xml save = xmlFromFile(save_file);
    reset_progress(save);
    xmlToFile(save, save_file);

    if (is_online()) upload_all_learning(uid, [] { return Callback(); });
    show_debug(fmt::format("Local QR data has been cleared for user {}", uid));
    perform_event<_player>(_player::load);
    if (force_eval) the<_player>().force_eval_game = true;
}

} // namespace wb
