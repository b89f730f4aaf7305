#pragma once

#include <optional>
#include <string>

namespace wb {

/// What Options.ini holds beside the switches that live in the globals.
struct Options {
    bool ChatFilter = true;
    int Color_Mode = 0; ///< The paint panel's mode: picker or palette.
    int RateCount = 0;
    bool RateShown = false;

    // Section AUDIO: the device's own sound, which the welcome screens' switch sets. Each learner's account has its
    // own, which the globals carry while she plays and which never reach this file.
    bool SFX = true;
    bool Music = true;
    bool Read = false; ///< Labels are read aloud.

    // Section DEBUG, which a shipped game leaves out and the game never writes: the developers' tools.
    int Debug = 0;
    int Cheat = 0; ///< Also the super code.

    // Section SYS. Where they are left out, the game configuration's values serve.
    std::string server;                     ///< The server's base URL; the command line's, when it names one.
    std::optional<std::string> digest_salt; ///< Goes into every password digest (`scp_hash_password`).
    std::string session_server;             ///< "host:port" of the duels' server; "" for the game server's host.

    // Section SPEECH.
    std::string speech_model; ///< The listening model's name on the hub, or a folder holding one; "" for the default.
};

/// Without the start-up chain these are the defaults.
Options& options();

/// Reads Options.ini into the options and the globals, making the file when it is missing.
void scp_ini_read();
void scp_ini_write();

/// Writes Options.ini.
void saveGame();

// The developers' tools (screens/debug/) stand behind the DEBUG section. With both of its switches off they do nothing
// at all, whatever a help list, a notification or a server asks.

/// Either switch of the DEBUG section was on at start.
bool developer_tools_allowed();

/// The cheat mode is on, and may be.
bool cheats_on();

/// The super code is on, and may be.
bool super_code_on();

/// Whether a device test lab started the game in its loop mode, and the developer tools may run.
bool test_lab_loop_allowed();

} // namespace wb
