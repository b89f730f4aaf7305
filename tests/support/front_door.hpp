#pragma once

#include "app/_startup.hpp"
#include "drive/driver.hpp"
#include "platform/files.hpp"
#include "runtime/services.hpp"

#include <filesystem>
#include <string>

namespace wb {

inline bool is_at_front_door()
{
    return exists<_startup>() && the<_startup>().has_opened_front_door;
}

/// Lets the start-up run until it opens the welcome terminal or begins the automatic login.
inline void reach_front_door(Driver& drive, Seconds limit = Driver::default_limit)
{
    drive.until(is_at_front_door, "the front door", limit);
}

/// What the browser is asked to open for a page that ships with the game, such as "privacy.html"; empty if the content
/// lacks it.
inline std::string shipped_page(const std::string& name)
{
    const auto page = files().content_path("pages/" + name);
    return page ? "file://" + std::filesystem::absolute(*page).string() : std::string();
}

} // namespace wb
