#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// What a read found. Only a file that is there and could not be read has its bytes still on the disk.
struct Reading {
    enum class Outcome { read, missing, not_a_file, unreadable };

    Outcome outcome = Outcome::missing;
    std::string bytes;

    explicit operator bool() const { return outcome == Outcome::read; }
};

/// The learner's home folder laid over the shipped content. Names are relative, with "/" or "\" between folders;
/// one that would leave both folders is refused. Only the home folder is ever changed.
///
/// Precious files reach the disk on a worker of their own, so that no frame waits for the disk: in the order they were
/// written, each whole or not at all, so that a kill at any moment leaves them as the game had them at some moment
/// before. Until then every read, look-up and listing sees what the game wrote. One thread uses a Files, and a forked
/// process makes a Files of its own, since it has no worker.
class Files {
public:
    Files(std::filesystem::path home, std::filesystem::path content);
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    /// Waits for what was written, and tries once more to save what could not be saved.
    ~Files();

    /// Where the file is: in the home folder if there, else in the content. A file on its way waits for the disk.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    bool exists(std::string_view name) const;
    bool exists_in_home(std::string_view name) const;

    /// Where the name lies in one of the folders, whether or not something is there.
    std::optional<std::filesystem::path> home_path(std::string_view name) const;
    std::optional<std::filesystem::path> content_path(std::string_view name) const;

    /// What the game last wrote, even when the disk did not take it.
    std::optional<std::string> read(std::string_view name) const;
    std::optional<std::string> read_shipped(std::string_view name) const;

    /// Tells a file that could not be read from one that is missing or is no file. Until it is read, a home file that
    /// could not be read is never written over; its name waits in take_unreadable().
    Reading read_carefully(std::string_view name);

    /// What a precious file held before it was last written.
    std::optional<std::string> read_previous(std::string_view name) const;

    /// `replaceable` skips the wait for the disk, for files that can be made again.
    enum class Care { precious, replaceable };

    /// Replaces the file all at once, making its folders: a replaceable one before this returns, a precious one on the
    /// worker. Newer bytes for the file that waits last in line take its place, so that a burst of saves is one.
    /// A failure is logged and leaves the old file, as does a file that is there but could not be read. What failed is
    /// kept to be saved again by retry_failed_writes, unless a later write of the same name does so first. Whether the
    /// file is taken and not known to fail: false for a name that is refused, or whose last save failed.
    bool write(std::string_view name, std::string_view bytes, Care care = Care::precious);

    /// Waits until every write so far has reached the disk or failed. Whether none waits to be saved again.
    bool flush();

    /// Waits as flush does. Whether the disk holds what the game last wrote to the file.
    bool saved(std::string_view name);

    /// Removes a file, or a folder with all in it. These three wait for the writes before them.
    bool remove(std::string_view name);
    bool rename(std::string_view from, std::string_view to);

    /// Keeps a file under a new name ending in ".kept-N", out of the game's way.
    bool set_aside(std::string_view name);

    /// The sorted names of what a folder holds, in home and content together.
    std::vector<std::string> list(std::string_view folder) const;

    std::uintmax_t free_bytes() const;

    /// The names that could not be written since the last call, so that the learner can be told. A name that keeps
    /// failing is told once, until it is saved.
    std::vector<std::string> take_failed_writes();

    /// Hands the latest bytes of each file whose save failed to the worker again.
    void retry_failed_writes();

    /// The names that could not be read since the last call.
    std::vector<std::string> take_unreadable();

private:
    struct Line;

    std::optional<std::filesystem::path> locate(std::string_view name) const;
    bool move(std::string_view from, std::string_view to) const;
    bool write_now(const std::string& key, std::string_view bytes, Care care);
    std::optional<std::string> waiting_bytes(std::string_view name) const;
    bool is_on_its_way(std::string_view name) const;
    bool start_worker() const;
    void write_in_turn() const;
    void drain() const;

    std::filesystem::path home;
    std::filesystem::path content;
    std::unique_ptr<Line> line; ///< Shared with the worker.
    std::vector<std::string> unreadable;
    std::set<std::string, std::less<>> held; ///< Not to be written over, since nobody knows what they hold.
};

/// The name with "/" between its parts and no "." or ".." left; nothing when it is absolute or climbs out.
std::optional<std::string> contained_name(std::string_view name);

/// Reads only regular files, and never waits for a pipe or a device.
Reading read_whole_file(const std::filesystem::path& path);
std::optional<std::string> read_file(const std::filesystem::path& path);

} // namespace wb
