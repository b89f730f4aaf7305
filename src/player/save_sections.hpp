#pragma once

#include "data/xml/xml.hpp"
#include "runtime/values.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Sections of player_save_<uid>.xml that the games keep, as typed records. This is the one place that knows their
// elements; the rest of the save is read and written in player_save.cpp. They work on any account's save, open or on
// disk. A change writes only what it changed, so that the rest of the file stays as it was.
namespace wb {

/// How far the learner has opened the games: plays of each game's key, her medals in each game, and which games
/// are new to her.
struct UnlockProgress {
    std::map<int, int> plays;      ///< By key: the plays that count towards what it opens.
    std::map<int, int> medals;     ///< By game: her own good plays. Saves from before medals were kept have none.
    std::map<int, bool> news;      ///< By game: whether it is new and not yet opened.
    bool show_mg_unlocked = false; ///< An unlocked game waits to be announced.

    int plays_of(int key) const;
};

UnlockProgress unlock_progress(const Xml& save);

/// Lets `change` edit the section, then writes what it changed into the save, which is not written to disk.
void change_unlock_progress(const Xml& save, const std::function<void(UnlockProgress&)>& change);

/// "mgs_qr_progress": where the learner stands in one game's question module, in percent. A part that the save lacks
/// is empty.
struct GameProgress {
    std::optional<double> of_step;         ///< Of the current step.
    std::optional<double> of_level;        ///< Of the current level.
    std::optional<double> of_module;       ///< Of the whole module.
    std::optional<std::string> level_step; ///< The current step, "1-3".

    bool is_whole() const { return of_step && of_level && of_module && level_step; }
};

GameProgress game_progress(const Xml& save, int game);

/// Writes the parts that `progress` has and that differ from the save's. Nothing is written to disk.
void set_game_progress(const Xml& save, int game, const GameProgress& progress);

/// Whether the save has a record for the game at all.
bool has_game_progress(const Xml& save, int game);

/// Removes every game's record.
void forget_game_progress(const Xml& save);

/// "dReward": the decks that reward cards are drawn from, bronze, silver and gold, as card ids in their order.
struct CardDecks {
    std::array<std::vector<std::string>, 3> tiers;

    friend bool operator==(const CardDecks&, const CardDecks&) = default;
};

CardDecks card_decks(const Xml& save);

/// Writes each deck that differs from the save's. Nothing is written to disk.
void set_card_decks(const Xml& save, const CardDecks& decks);

/// "pending_reward": rewards from the inbox that wait to be collected, by message id, each as "type-amount".
using PendingRewards = std::map<std::string, std::string>;

/// The stored form, "id-type-amount,...", which the inbox also sends. An entry without its three parts is left out,
/// and the type keeps only its letters.
PendingRewards pending_rewards_from_text(std::string_view text);
std::string pending_rewards_text(const PendingRewards& rewards);

PendingRewards pending_rewards(const Xml& save);
void set_pending_rewards(const Xml& save, const PendingRewards& rewards);

/// "building_unlocked_notifications": the jobs, "id-level", whose unlocking the learner has been told of. Saves from
/// before that list kept "building_unlocked" instead, which is read once and dropped.
struct BuildingNotices {
    std::vector<std::string> told;
    bool has_old_record = false; ///< Clearing it removes the old record.
};

BuildingNotices building_notices(const Xml& save);

/// Lets `change` edit the section, then writes what it changed. An empty list of jobs is never written.
void change_building_notices(const Xml& save, const std::function<void(BuildingNotices&)>& change);

/// "ach_unlocked": the achievements that were reached but whose card has not been collected.
struct AchievementNotices {
    std::map<int, bool> waiting; ///< By achievement number.

    bool is_waiting(int number) const;
};

AchievementNotices achievement_notices(const Xml& save);
void change_achievement_notices(const Xml& save, const std::function<void(AchievementNotices&)>& change);

/// One entry of "mgs_score": a game's score that waits for the server, stored as "game-score-time".
struct StoredScore {
    int game = 0;
    int score = 0;
    std::int64_t time = 0;

    friend bool operator==(const StoredScore&, const StoredScore&) = default;
};

/// Oldest first; entries that are not three numbers are left out.
std::vector<StoredScore> stored_scores(const Xml& save);
void set_stored_scores(const Xml& save, const std::vector<StoredScore>& scores);

/// The values of the save that leave the device with the account: the uploads, the server's copy of the whole
/// account, an imported account, and the check whether a guest ever played. Each is the text as stored, or empty
/// when the save lacks it.
struct SaveFigures {
    std::optional<std::string> town;            ///< "dTown"
    std::optional<std::string> plots;           ///< "dPlot"
    std::optional<std::string> colors;          ///< "dColors"
    std::optional<std::string> active_jobs;     ///< "dActiveJobs"
    std::optional<std::string> cash;            ///< "iCash"
    std::optional<std::string> xp;              ///< "iXp"
    std::optional<std::string> level;           ///< "iLevel"
    std::optional<std::string> special1;        ///< "iSpecial1"
    std::optional<std::string> special2;        ///< "iSpecial2"
    std::optional<std::string> likes;           ///< "iTotalLike"
    std::optional<std::string> followers;       ///< "iFollower"
    std::optional<std::string> following;       ///< "iFollowing"
    std::optional<std::string> taxes_collected; ///< "tax.iTaxCollected"
    std::optional<std::string> evaluations;     ///< "dEval"
    std::optional<std::string> friends;         ///< "dFriends"
};

SaveFigures save_figures(const Xml& save);

/// Writes the parts that `figures` has and that differ from the save's. Nothing is written to disk.
void set_save_figures(const Xml& save, const SaveFigures& figures);

/// The save of any account, open or not; empty when it has none.
Xml stored_save(UserId uid);

/// Lets `change` edit the account's save, then writes it to disk. False when there is no save or the write fails.
bool change_stored_save(UserId uid, const std::function<void(const Xml& save)>& change);

} // namespace wb
