#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// The learner's home folder laid over the shipped content. Names are relative, with "/" or "\" between folders;
/// one that would leave both folders is refused. Only the home folder is ever changed.
class Files {
public:
    Files(std::filesystem::path home, std::filesystem::path content);

    /// Where the file is: in the home folder if there, else in the content.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name).has_value(); }
    bool exists_in_home(std::string_view name) const;

    /// Where the name lies in one of the folders, whether or not something is there.
    std::optional<std::filesystem::path> home_path(std::string_view name) const;
    std::optional<std::filesystem::path> content_path(std::string_view name) const;

    std::optional<std::string> read(std::string_view name) const;
    std::optional<std::string> read_shipped(std::string_view name) const;

    /// What a precious file held before it was last written.
    std::optional<std::string> read_previous(std::string_view name) const;

    /// `replaceable` skips the wait for the disk, for files that can be made again.
    enum class Care { precious, replaceable };

    /// Replaces the file all at once, making its folders. A failure is logged and leaves the old file.
    bool write(std::string_view name, std::string_view bytes, Care care = Care::precious);

    /// Removes a file, or a folder with all in it.
    bool remove(std::string_view name);
    bool rename(std::string_view from, std::string_view to);

    /// Keeps a file under a new name ending in ".kept-N", out of the game's way.
    bool set_aside(std::string_view name);

    /// The sorted names of what a folder holds, in home and content together.
    std::vector<std::string> list(std::string_view folder) const;

    std::uintmax_t free_bytes() const;

    /// The names that could not be written since the last call, so that the learner can be told.
    std::vector<std::string> take_failed_writes();

private:
    std::filesystem::path home;
    std::filesystem::path content;
    std::vector<std::string> failed_writes;
};

/// The name with "/" between its parts and no "." or ".." left; nothing when it is absolute or climbs out.
std::optional<std::string> contained_name(std::string_view name);

std::optional<std::string> read_file(const std::filesystem::path& path);

} // namespace wb
