#include "player/save_sections.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace wb {
namespace {

constexpr std::string_view plays_part = "root.player.mg_unlock_progress";
constexpr std::string_view medals_part = "root.player.mg_medals";
constexpr std::string_view news_path = "root.player.new_unlocked_mg";
constexpr std::string_view show_path = "root.player.show_mg_unlocked";

/// "mg_4" names game or key 4.
std::optional<int> game_of(std::string_view element)
{
    constexpr std::string_view before = "mg_";
    if (element.size() <= before.size() || !element.starts_with(before)) return std::nullopt;
    const std::string_view digits = element.substr(before.size());
    int game = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), game);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return game;
}

std::string element_of(std::string_view part, int game)
{
    return fmt::format("{}.mg_{}", part, game);
}

std::map<int, int> read_numbers(const Xml& save, std::string_view part)
{
    std::map<int, int> numbers;
    for (const std::string& element : xml_children(save, part))
        if (const std::optional<int> game = game_of(element))
            numbers.try_emplace(*game, xml_int(save, fmt::format("{}.{}", part, element)));
    return numbers;
}

void write_numbers(const Xml& save, std::string_view part, const std::map<int, int>& before,
                   const std::map<int, int>& after)
{
    for (const auto& [game, number] : after)
        if (const auto old = before.find(game); old == before.end() || old->second != number)
            xmlSetData(save, element_of(part, game), number);
}

/// "4-1,6-0": each game with 1 while it is new.
std::map<int, bool> read_news(const Xml& save)
{
    std::map<int, bool> news;
    for (const std::string& pair : xml_list(save, news_path))
        if (const auto parts = split_pieces(pair, "-"); parts.size() == 2)
            news[zero_or_int(parts[0])] = parts[1] != "0";
    return news;
}

std::string news_text(const std::map<int, bool>& news)
{
    std::vector<std::string> pairs;
    for (const auto& [game, is_new] : news) pairs.push_back(fmt::format("{}-{:d}", game, is_new));
    return scp_array_to_string(pairs, ",");
}

} // namespace

int UnlockProgress::plays_of(int key) const
{
    const auto found = plays.find(key);
    return found == plays.end() ? 0 : found->second;
}

UnlockProgress unlock_progress(const Xml& save)
{
    return {.plays = read_numbers(save, plays_part),
            .medals = read_numbers(save, medals_part),
            .news = read_news(save),
            .show_mg_unlocked = xml_number(save, show_path) > 0};
}

void change_unlock_progress(const Xml& save, const std::function<void(UnlockProgress&)>& change)
{
    if (!save) return;
    const UnlockProgress before = unlock_progress(save);
    UnlockProgress after = before;
    change(after);
    write_numbers(save, plays_part, before.plays, after.plays);
    write_numbers(save, medals_part, before.medals, after.medals);
    if (after.news != before.news) xmlSetData(save, news_path, news_text(after.news));
    if (after.show_mg_unlocked != before.show_mg_unlocked) xmlSetData(save, show_path, after.show_mg_unlocked);
}

} // namespace wb
