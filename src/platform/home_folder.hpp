#pragma once

#include <filesystem>

namespace wb {

/// The learner's folder, held for this game alone for as long as the object lives.
class HomeFolder {
public:
    /// Makes the folder when it is missing. Throws std::runtime_error with a message for the user when it cannot be
    /// written or another game holds it.
    explicit HomeFolder(const std::filesystem::path& folder);
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;
    ~HomeFolder();

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
    int lock = -1;
};

/// "wordborough" in the XDG data folder.
std::filesystem::path default_home_folder();

/// "content" beside the running program.
std::filesystem::path shipped_content_folder();

} // namespace wb
