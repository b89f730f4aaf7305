/*
 * Derives everything about an achievement from its number, which names its entry in the
 * definitions, its two text keys and its icon file.
 */
#include "rewards/achievements/definitions.hpp"

#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/files.hpp"
#include "runtime/services.hpp"

namespace wb {

std::string Achievement::title() const
{
    return localizedString("ach" + std::to_string(number) + "_title");
}

std::string Achievement::text() const
{
    return localizedString("ach" + std::to_string(number) + "_text");
}

Achievement scp_get_ach_data(int number)
{
    const Xml& definitions = the<_meta>().ach_meta;
    const std::string entry = "root.A" + std::to_string(number) + ".";
    // A type of 0 or 1 lets reports add up, while 2 or more makes a report replace the progress.
    return {.number = number,
            .adds_up = xml_int(definitions, entry + "ach_type") <= 1,
            .goal = xml_number(definitions, entry + "ach_goal"),
            .tier = xml_int(definitions, entry + "tier")};
}

Sprite load_achievement_icon(int number)
{
    const std::string file = "extracted/achievement/ach_" + std::to_string(number) + ".png";
    // Checking first lets a missing picture yield an empty sprite.
    return files().exists(file) ? load_sprite(file) : Sprite();
}

} // namespace wb
