#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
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
class Files {
public:
    Files(std::filesystem::path home, std::filesystem::path content);
    Files(const Files&) = delete;
    Files& operator=(const Files&) = delete;
    /// Tries once more to save what could not be saved.
    ~Files();

    /// Where the file is: in the home folder if there, else in the content.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name).has_value(); }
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

    /// Replaces the file all at once, making its folders. A failure is logged and leaves the old file, as does a file
    /// that is there but could not be read. What failed is kept to be saved again by retry_failed_writes, unless a
    /// later write of the same name does so first.
    bool write(std::string_view name, std::string_view bytes, Care care = Care::precious);

    /// Removes a file, or a folder with all in it.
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

    /// Saves again the latest bytes of each file whose save failed. Whether none is left waiting.
    bool retry_failed_writes();

    /// The names that could not be read since the last call.
    std::vector<std::string> take_unreadable();

private:
    std::filesystem::path home;
    std::filesystem::path content;
    struct Unsaved {
        std::string bytes;
        Care care;
    };

    bool try_write(std::string_view name, std::string_view bytes, Care care);
    bool move(std::string_view from, std::string_view to) const;
    const std::string* unsaved_bytes(std::string_view name) const;

    std::vector<std::string> failed_writes;
    std::map<std::string, Unsaved, std::less<>> unsaved; ///< By contained_name.
    std::vector<std::string> unreadable;
    std::set<std::string, std::less<>> held; ///< Not to be written over, since nobody knows what they hold.
};

/// The name with "/" between its parts and no "." or ".." left; nothing when it is absolute or climbs out.
std::optional<std::string> contained_name(std::string_view name);

/// Reads only regular files, and never waits for a pipe or a device.
Reading read_whole_file(const std::filesystem::path& path);
std::optional<std::string> read_file(const std::filesystem::path& path);

} // namespace wb
