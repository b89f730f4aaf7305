#pragma once

#include "server/replies/common_replies.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wb {

struct Reply;

/// "get_player_mg_data.php": what the server holds of one minigame. Its handler merges the progress list into the
/// minigame's file; the game's window raises its figures to the rest (`raise_to_server`).
struct MinigameDataAnswer {
    std::int64_t game = -1; ///< -1 when the reply names none.
    int type = 0;           ///< The progress list, the play records or the games played.
    std::string data;       ///< Decoded.

    static MinigameDataAnswer read(const Reply& reply);
};

/// A minigame's play statistics, which "get_player_mg_data.php" raises to the server's.
struct PlayFigures {
    int diff_level = 1;
    std::vector<std::string> last_10_sessions; ///< Each the seconds played, "-" and the start time.
    double time_total_for_this_diff = 0;
    double total_time_mg_played = 0;
    int times_played = 0;
};

/// Raises the figures of a game to the play records or the games played that the server holds of it, the games played
/// also in the learner's file of the game, which is then saved. False when the answer holds neither whole, or is of
/// another game.
bool raise_to_server(PlayFigures& figures, std::int64_t game, const MinigameDataAnswer& answer);

/// "getMGComplete.php": the counters that unlock minigames, each key with its plays. A server that holds none is
/// answered with a new learner's counters, which take nothing away that the learner has.
struct UnlockCountersAnswer {
    std::map<int, int> plays;
    bool held = false; ///< The server held counters of its own.

    static UnlockCountersAnswer read(const Reply& reply);
};

/// "getPlayerRanks.php": the learner's rank by minigame, as JSON.
struct PlayerRanksAnswer {
    std::string response_map;

    static PlayerRanksAnswer read(const Reply& reply);
};

/// "getHighScore.php": the high scores, as JSON ({"default": [rows]}).
struct HighScoresAnswer {
    std::string response_map;

    static HighScoresAnswer read(const Reply& reply);
};

/// "getPlayerRanksDetail.php": the part of a leaderboard round the player, as JSON.
struct RanksDetailAnswer {
    std::string cuser_map; ///< The player's own row.
    std::string luser_map; ///< {"default": [rows]}.

    static RanksDetailAnswer read(const Reply& reply);
};

struct LearningVideo {
    std::string link;
    std::string title;
    std::string duration;
};

/// "getYoutubeClassifier.php". The videos open in the web browser, so no developer key of a video service comes.
struct VideosAnswer {
    bool done = false; ///< False when the server has no list to give; nobody hears that.
    std::vector<LearningVideo> videos_list;

    static VideosAnswer read(const Reply& reply);
};

/// "getMGsQRProgress.php": the recycler's progress that the server holds.
struct RecyclerProgressAnswer {
    bool done = false;        ///< False when the server has none to give; nobody hears that.
    ReplyValue progress_data; ///< One member per minigame, "mg_" and its number.

    static RecyclerProgressAnswer read(const Reply& reply);
};

/// "getQRDataNew.php": a minigame's data in the question recycler.
struct RecyclerDataAnswer {
    ReplyValue response_map; ///< The whole reply, with "QRData" and "sharedData".

    static RecyclerDataAnswer read(const Reply& reply);
};

/// "setQRDataNew.php": whether the server stored the learner's records.
struct RecyclerUploadAnswer {
    bool accepted = false;

    static RecyclerUploadAnswer read(const Reply& reply);
};

/// "setMGsQRProgress.php" and "setSTTLog.php": whether the server stored it.
struct StoredAnswer {
    bool stored = false;
    std::string sMessage;

    static StoredAnswer read(const Reply& reply);
};

/// "tts"/"get": the text spoken by the server, or nothing when it found none.
struct CloudVoiceAnswer {
    std::string cloud_tts_data; ///< Base64 of 16-bit mono samples at 22,050 Hz.
    std::string s_string_to_speak;

    static CloudVoiceAnswer read(const Reply& reply);
};

/// "stt"/"get".
struct SpeechScoreAnswer {
    std::optional<double> returned_target_score; ///< Nothing when the server gave none.

    static SpeechScoreAnswer read(const Reply& reply);
};

/// "getSTTHistory.php".
struct SpeechHistoryAnswer {
    std::vector<int> verdicts; ///< The learner's latest, each 1 or 0.

    static SpeechHistoryAnswer read(const Reply& reply);
};

/// "getSTTCloud.php".
struct CloudRecognitionAnswer {
    std::string cloud_stt_status; ///< "SpeechToText" or "SpeechError".
    std::string cloud_stt_return; ///< The alternatives, joined by "[]".

    static CloudRecognitionAnswer read(const Reply& reply);
};

} // namespace wb
