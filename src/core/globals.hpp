#pragma once

#include "runtime/ref.hpp"
#include "runtime/sound.hpp"
#include "runtime/values.hpp"

#include <string>

namespace wb {

/// The run state that several features share. What one feature alone needs is a `state<T>()` of its own.
struct Globals {
    // The device and this run.
    bool isPC = true;
    bool isLowram = false;
    std::string current_platform = "android";
    bool isFirstLaunch = false;
    bool did_startup = false;
    bool startInit = false;
    bool restart_required = false;
    bool restart_asked = false;
    bool pause = false;
    bool gameover = false;

    // Options.
    bool fullscreen = false;
    bool fx = true;
    bool music = true;
    bool button_speak = false; ///< Labels are read aloud.
    PlayingSound bgm;

    // Language and interface.
    std::string lang = "en";
    bool fontset = false; ///< The language brought a font file of its own.
    bool download_prompt = false;
    Seconds g_ui_time = 0.67s; ///< How long a window takes to open or close.
    double rot = 0;            ///< The angle that all sun rays share.
    Ref<> active_textbox;

    // The server and the login.
    bool runtime_force_offline = false;
    bool is_really_online = false;
    bool is_really_online_checking = false;
    bool high_latency = false;
    bool high_latency_warning = true;
    bool send_tracking = true;
    std::int64_t server_time = 0;
    bool show_login = true; ///< The welcome screens are up; false once the town is made.
    bool simplify_login = true;
    int creating_account = 0; ///< 1 while "addUser.php" is out; 2 once a transfer of it has failed.
    bool is_login = false;
    bool is_online_account = false;
    UserId login_id = 0;
    std::string login_token;

    // The town.
    bool is_visitor = false;
    bool visitiee_friend = false;
    double g_population = 0;
    bool close_from_decoration = false;
    bool g_tooltips = true;

    // Speech.
    std::string lang_en_country = "en-us";
    bool support_local_en = false;
    int easy_mode = 1; ///< Leniency of spoken answers: 0 hard, 1 medium, 2 easy.
    bool has_record_audio = false;
    bool tts_init = false;
    bool tts_available = false;
    bool usePC_TTS = false;
    bool stt_prompt = false;

    // Minigames and the first hour.
    bool award_cards = true;
    bool mg_lock = false;
    bool mg_first = false;
    bool mg_select_first = false;
    bool QR_allow_keeping_data_loaded = true;
    bool prologue_mode = false;
    bool prol_skip = false;
    bool tutor_skipped = false;
    bool settingstutor = false;

    // Debugging.
    bool debug = false;
    bool cheat_mode = false;
    bool super_code = false;
    bool useTestLoop = false;
    bool g_building_hit = false;
    bool g_building_debug = false;
};

Globals& global();

} // namespace wb
