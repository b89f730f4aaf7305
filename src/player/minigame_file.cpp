/*
 * Gives typed access to one learner's record of one minigame, kept as an XML document whose
 * elements are reached by dotted paths. The setters change the document in memory only, and save
 * writes the whole of it under the name it was opened with. Changes are lost if save is not
 * called.
 */
#include "player/minigame_file.hpp"

#include "accounts/account_files.hpp"
#include "core/text.hpp"

#include <fmt/format.h>

namespace wb {
namespace {

constexpr std::string_view difficulty_path = "root.objects.current_difficulty";
constexpr std::string_view total_time_path = "root.objects.total_time_mg_played";
constexpr std::string_view list_path = "root.objects.list";

std::string learner_file(int game, UserId uid)
{
    return account_file(fmt::format("player_mg{}", game), uid);
}

// Level 3 and "time_total" give "root.objects.diff_3.time_total". The level is not checked against
// the number of difficulties.
std::string path_of(int level, std::string_view element)
{
    return fmt::format("root.objects.diff_{}.{}", level, element);
}

} // namespace

MinigameFile::MinigameFile(Xml document, std::string file_name)
    : document(std::move(document)), file_name(std::move(file_name))
{
}

MinigameFile MinigameFile::read(int game, UserId uid)
{
    std::string name = learner_file(game, uid);
    // Opened before the name is moved into the result, which needs it for a later save.
    Xml opened = xmlFromFile(name);
    return {std::move(opened), std::move(name)};
}

MinigameFile MinigameFile::open_or_start(int game, UserId uid)
{
    std::string name = learner_file(game, uid);
    // The template has no learner in its name: game 4 starts from "player_mg4.xml".
    Xml opened = xml_open_or_start(name, fmt::format("player_mg{}.xml", game));
    return {std::move(opened), std::move(name)};
}

int MinigameFile::current_difficulty() const
{
    return xml_int(document, difficulty_path);
}

double MinigameFile::total_time() const
{
    return xml_number(document, total_time_path);
}

void MinigameFile::set_total_time(double seconds) const
{
    xmlSetData(document, total_time_path, seconds);
}

std::optional<std::string> MinigameFile::progress_list() const
{
    // Lets the caller tell a file without the element from one whose list is there but empty.
    if (!xml_has(document, list_path)) return std::nullopt;
    return scp_xml_get_node_data(document, list_path);
}

void MinigameFile::set_progress_list(std::string_view list) const
{
    xmlSetData(document, list_path, list);
}

DifficultyRecord MinigameFile::difficulty(int level) const
{
    return {.times_played = xml_int(document, path_of(level, "times_played")),
            .time_total = xml_number(document, path_of(level, "time_total")),
            .last_10_sessions = xml_list(document, path_of(level, "last_10_sessions"))};
}

// Replaces all three values, so a caller that means to change one should start from what
// difficulty returns. The sessions are joined with commas, as in "30-100,45-200", and are not cut
// to ten here.
void MinigameFile::set_difficulty(int level, const DifficultyRecord& record) const
{
    xmlSetData(document, path_of(level, "time_total"), record.time_total);
    set_times_played(level, record.times_played);
    xmlSetData(document, path_of(level, "last_10_sessions"), scp_array_to_string(record.last_10_sessions, ","));
}

// Leaves the time and the sessions of that difficulty untouched.
void MinigameFile::set_times_played(int level, int count) const
{
    xmlSetData(document, path_of(level, "times_played"), count);
}

bool MinigameFile::save() const
{
    return xmlToFile(document, file_name);
}

} // namespace wb
