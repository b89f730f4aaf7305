#include "player/save_sections.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"
#include "runtime/values.hpp"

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

constexpr std::string_view progress_part = "root.player.mgs_qr_progress";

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

/// The elements of a game's progress, with the part that holds each.
void progress_elements(GameProgress& progress, const auto& element)
{
    element("current_sublevel_progress", progress.of_step);
    element("current_level_progress", progress.of_level);
    element("mg_progress", progress.of_module);
    element("current_level", progress.level_step);
}

std::optional<std::string> text_of(const std::optional<std::string>& part)
{
    return part;
}

std::optional<std::string> text_of(const std::optional<double>& part)
{
    return part ? std::optional(to_text(*part)) : std::nullopt;
}

void read_part(const std::string& text, std::optional<std::string>& part)
{
    part = text;
}

void read_part(const std::string& text, std::optional<double>& part)
{
    part = zero_or_value(text);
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

GameProgress game_progress(const Xml& save, int game)
{
    GameProgress progress;
    const std::string record = element_of(progress_part, game);
    progress_elements(progress, [&](std::string_view name, auto& part) {
        const std::string path = fmt::format("{}.{}", record, name);
        if (xml_has(save, path)) read_part(xmlGetData(save, path), part);
    });
    return progress;
}

void set_game_progress(const Xml& save, int game, const GameProgress& progress)
{
    GameProgress before = game_progress(save, game);
    GameProgress after = progress;
    std::vector<std::optional<std::string>> old_texts;
    progress_elements(before, [&](std::string_view, const auto& part) { old_texts.push_back(text_of(part)); });
    std::size_t position = 0;
    const std::string record = element_of(progress_part, game);
    progress_elements(after, [&](std::string_view name, const auto& part) {
        if (const std::optional<std::string> text = text_of(part); text && text != old_texts[position])
            xmlSetData(save, fmt::format("{}.{}", record, name), *text);
        ++position;
    });
}

bool has_game_progress(const Xml& save, int game)
{
    return xml_has(save, element_of(progress_part, game));
}

void forget_game_progress(const Xml& save)
{
    xmlDeleteElement(save, progress_part);
}

} // namespace wb
