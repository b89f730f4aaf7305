/*
 * Loads question pictures from a single folder, answering a name that it refuses or cannot find
 * with a warning and an empty sprite.
 */
#include "minigames/framework/pictures.hpp"

#include "core/text.hpp"
#include "platform/files.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"

#include <algorithm>

namespace wb {

Sprite load_question_picture(const std::string& name, bool centre)
{
    // Splitting at both slashes lets "food\apple.png" and "food/apple.png" reach the same file. It
    // also limits the ".." test to whole steps, so "a..b.png" still passes.
    const std::vector<std::string> steps = split_pieces(name, "/\\");
    const std::string file_name = "extracted/qr_all/Images/" + scp_array_to_string(steps, "/");
    if (steps.empty() || std::ranges::count(steps, "..") > 0 || !files().exists(file_name)) {
        log_warning("Could not load the picture " + name);
        return {};
    }
    return load_sprite(file_name, 1, centre ? std::nullopt : std::optional(Vec2{}));
}

std::vector<Sprite> scp_load_sprites(const std::vector<std::string>& names, bool centre)
{
    std::vector<Sprite> pictures;
    for (const std::string& name : names) pictures.push_back(load_question_picture(name, centre));
    return pictures;
}

} // namespace wb
