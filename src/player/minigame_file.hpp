#pragma once

#include "data/xml/xml.hpp"
#include "runtime/values.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

/// What one difficulty of a minigame's file holds.
struct DifficultyRecord {
    int times_played = 0;
    double time_total = 0;                     ///< Seconds.
    std::vector<std::string> last_10_sessions; ///< "seconds-start time", oldest first.
};

/// "player_mg<N>_<uid>.xml": what the learner has played of minigame N, at each of its five difficulties, and the
/// progress list that the first games keep. This is the one place that knows the file's elements.
class MinigameFile {
public:
    static constexpr int difficulties = 5;

    /// The learner's file as it is on disk; empty when it is missing or cannot be read.
    static MinigameFile read(int game, UserId uid);

    /// The same, or the template's copy when there is none. Nothing is written before `save`.
    static MinigameFile open_or_start(int game, UserId uid);

    MinigameFile() = default;
    explicit operator bool() const { return static_cast<bool>(document); }

    int current_difficulty() const;

    double total_time() const;
    void set_total_time(double seconds) const;

    std::optional<std::string> progress_list() const; ///< The games' own record, if the file has one.
    void set_progress_list(std::string_view list) const;

    DifficultyRecord difficulty(int level) const;
    void set_difficulty(int level, const DifficultyRecord& record) const;
    void set_times_played(int level, int count) const;

    /// False when the file could not be written; it then stays as it was.
    bool save() const;

private:
    MinigameFile(Xml document, std::string file_name);

    Xml document;
    std::string file_name;
};

} // namespace wb
