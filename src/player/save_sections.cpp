/*
 * Translates the structured parts of a save document into plain structs, maps and lists, and back.
 * Readers take elements or joined text apart and pass over entries of the wrong shape. Writers
 * read the stored state again and compare, so that an unchanged part is left alone; the functions
 * that take a callback wrap both steps around it. Nearly everything here works on an open document
 * and leaves writing the file to the caller. The last two functions go to the disk themselves, for
 * the save of a given account.
 */
#include "player/save_sections.hpp"

#include "accounts/account_files.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "runtime/log.hpp"
#include "runtime/values.hpp"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace wb {
namespace {

// Plays and medals have one element for each key, such as "root.player.mg_medals.mg_4", while the
// news are a single text.
constexpr std::string_view plays_part = "root.player.mg_unlock_progress";
constexpr std::string_view medals_part = "root.player.mg_medals";
constexpr std::string_view news_path = "root.player.new_unlocked_mg";
constexpr std::string_view show_path = "root.player.show_mg_unlocked";

constexpr std::string_view progress_part = "root.player.mgs_qr_progress";

// The position is the tier's index in `CardDecks::tiers`, so the order matters: T1 is tier 0.
constexpr std::array<std::string_view, 3> deck_paths{"root.player.dReward.T1", "root.player.dReward.T2",
                                                     "root.player.dReward.T3"};
constexpr std::string_view rewards_path = "root.player.pending_reward";
constexpr std::string_view told_path = "root.player.building_unlocked_notifications";
constexpr std::string_view old_told_path = "root.player.building_unlocked";
constexpr std::string_view achievements_part = "root.player.ach_unlocked";
constexpr std::string_view scores_path = "root.player.mgs_score";

/// "mg_4" names game or key 4.
std::optional<int> game_of(std::string_view element)
{
    constexpr std::string_view before = "mg_";
    if (element.size() <= before.size() || !element.starts_with(before)) return std::nullopt;
    const std::string_view digits = element.substr(before.size());
    int game = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), game);
    // The number must reach the end of the name: "mg_4x" parses as 4 but stops before the x and is
    // refused, as is a number too large for an int.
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
    // Children with other names are skipped. If two names give the same number, as "mg_4" and
    // "mg_04" do, the first one counts.
    for (const std::string& element : xml_children(save, part))
        if (const std::optional<int> game = game_of(element))
            numbers.try_emplace(*game, xml_int(save, fmt::format("{}.{}", part, element)));
    return numbers;
}

void write_numbers(const Xml& save, std::string_view part, const std::map<int, int>& before,
                   const std::map<int, int>& after)
{
    // Sets new and changed numbers only. A key that is gone from `after` keeps its element, so
    // erasing it from the map does not erase it from the save.
    for (const auto& [game, number] : after)
        if (const auto old = before.find(game); old == before.end() || old->second != number)
            xmlSetData(save, element_of(part, game), number);
}

/// "4-1,6-0": each game with 1 while it is new.
std::map<int, bool> read_news(const Xml& save)
{
    std::map<int, bool> news;
    // A pair needs exactly two pieces, and a second piece other than "0" means new. For a game
    // listed twice the later pair wins.
    for (const std::string& pair : xml_list(save, news_path))
        if (const auto parts = split_pieces(pair, "-"); parts.size() == 2)
            news[zero_or_int(parts[0])] = parts[1] != "0";
    return news;
}

std::string news_text(const std::map<int, bool>& news)
{
    std::vector<std::string> pairs;
    // `:d` writes the flag as 1 or 0. Without it the text would be "false", which `read_news`
    // would take for new.
    for (const auto& [game, is_new] : news) pairs.push_back(fmt::format("{}-{:d}", game, is_new));
    return scp_array_to_string(pairs, ",");
}

/// The elements of a game's progress, with the part that holds each.
void progress_elements(GameProgress& progress, const auto& element)
{
    // `set_game_progress` matches old and new parts by their position in this list, so the calls
    // must come in the same order on every pass.
    element("current_sublevel_progress", progress.of_step);
    element("current_level_progress", progress.of_level);
    element("mg_progress", progress.of_module);
    element("current_level", progress.level_step);
}

std::optional<std::string> text_of(const std::optional<std::string>& part)
{
    return part;
}

// An absent number stays absent instead of becoming "0", so that it is not written.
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

/// The elements of the figures, with the part that holds each.
void figure_elements(SaveFigures& figures, const auto& element)
{
    // The parts are kept as text, so a figure passes through exactly as it is stored. The names
    // must match those that player_save.cpp uses for the same elements.
    element("dTown", figures.town);
    element("dPlot", figures.plots);
    element("dColors", figures.colors);
    element("dActiveJobs", figures.active_jobs);
    element("iCash", figures.cash);
    element("iXp", figures.xp);
    element("iLevel", figures.level);
    element("iSpecial1", figures.special1);
    element("iSpecial2", figures.special2);
    element("iTotalLike", figures.likes);
    element("iFollower", figures.followers);
    element("iFollowing", figures.following);
    element("tax.iTaxCollected", figures.taxes_collected);
    element("dEval", figures.evaluations);
    element("dFriends", figures.friends);
}

} // namespace

// A key without a record counts as 0 plays.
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
    // Without a document the callback does not run at all.
    if (!save) return;
    const UnlockProgress before = unlock_progress(save);
    UnlockProgress after = before;
    change(after);
    // Only additions and changes to the plays and medals reach the save. The news are rewritten as
    // a whole below, so a game removed from them does disappear.
    write_numbers(save, plays_part, before.plays, after.plays);
    write_numbers(save, medals_part, before.medals, after.medals);
    if (after.news != before.news) xmlSetData(save, news_path, news_text(after.news));
    if (after.show_mg_unlocked != before.show_mg_unlocked) xmlSetData(save, show_path, after.show_mg_unlocked);
}

GameProgress game_progress(const Xml& save, int game)
{
    GameProgress progress;
    const std::string record = element_of(progress_part, game);
    // The parts are texts and numbers, hence the `auto`; the type picks the `read_part` overload.
    // A part without an element stays empty, which differs from a stored 0 or "".
    progress_elements(progress, [&](std::string_view name, auto& part) {
        const std::string path = fmt::format("{}.{}", record, name);
        if (xml_has(save, path)) read_part(xmlGetData(save, path), part);
    });
    return progress;
}

void set_game_progress(const Xml& save, int game, const GameProgress& progress)
{
    GameProgress before = game_progress(save, game);
    // A copy, because the list of elements takes its record by a reference that is not const.
    GameProgress after = progress;
    std::vector<std::optional<std::string>> old_texts;
    // Numbers are compared in the form in which they are written: a stored "3" and a new 3 both
    // give "3", and nothing is set.
    progress_elements(before, [&](std::string_view, const auto& part) { old_texts.push_back(text_of(part)); });
    std::size_t position = 0;
    const std::string record = element_of(progress_part, game);
    progress_elements(after, [&](std::string_view name, const auto& part) {
        // An empty part leaves the stored one as it is, so a caller can fill in just what it wants
        // to change.
        if (const std::optional<std::string> text = text_of(part); text && text != old_texts[position])
            xmlSetData(save, fmt::format("{}.{}", record, name), *text);
        // Counts skipped parts too; otherwise the next part would be compared with the wrong old
        // text.
        ++position;
    });
}

bool has_game_progress(const Xml& save, int game)
{
    // The game's element is enough, even if none of its parts is stored.
    return xml_has(save, element_of(progress_part, game));
}

void forget_game_progress(const Xml& save)
{
    // Drops the progress of all games at once, since the part holds every game's record.
    xmlDeleteElement(save, progress_part);
}

CardDecks card_decks(const Xml& save)
{
    CardDecks decks;
    for (std::size_t tier = 0; tier < deck_paths.size(); ++tier) decks.tiers[tier] = xml_list(save, deck_paths[tier]);
    return decks;
}

void set_card_decks(const Xml& save, const CardDecks& decks)
{
    const CardDecks before = card_decks(save);
    // A deck equal to the stored one is still written when its element is missing, so an empty
    // deck gets an element too.
    for (std::size_t tier = 0; tier < deck_paths.size(); ++tier)
        if (decks.tiers[tier] != before.tiers[tier] || !xml_has(save, deck_paths[tier]))
            xmlSetData(save, deck_paths[tier], scp_array_to_string(decks.tiers[tier], ","));
}

PendingRewards pending_rewards_from_text(std::string_view text)
{
    PendingRewards rewards;
    for (const std::string& entry : split_pieces(text, ",")) {
        auto fields = split_pieces(entry, "-");
        // An entry needs an id, a type and an amount; pieces after the third are ignored.
        if (fields.size() < 3) continue;
        // Keeps only the letters of the type: "12-cash_2-50" is stored under "12" as "cash-50".
        // The parameter is unsigned because `isalpha` is undefined for negative values.
        std::erase_if(fields[1], [](unsigned char letter) { return std::isalpha(letter) == 0; });
        rewards[fields[0]] = fields[1] + "-" + fields[2];
    }
    return rewards;
}

std::string pending_rewards_text(const PendingRewards& rewards)
{
    std::vector<std::string> entries;
    // The value already holds type and amount, so "12" and "cash-50" give "12-cash-50", which
    // reads back the same.
    for (const auto& [id, reward] : rewards) entries.push_back(id + "-" + reward);
    return scp_array_to_string(entries, ",");
}

PendingRewards pending_rewards(const Xml& save)
{
    return pending_rewards_from_text(scp_xml_get_node_data(save, rewards_path));
}

void set_pending_rewards(const Xml& save, const PendingRewards& rewards)
{
    const std::string text = pending_rewards_text(rewards);
    // The check for the element makes an empty list be written once, even though its text equals
    // that of a missing element.
    if (!xml_has(save, rewards_path) || xmlGetData(save, rewards_path) != text) xmlSetData(save, rewards_path, text);
}

BuildingNotices building_notices(const Xml& save)
{
    return {.told = xml_list(save, told_path),
            .has_old_record = xml_has(save, fmt::format("{}.default", old_told_path))};
}

void change_building_notices(const Xml& save, const std::function<void(BuildingNotices&)>& change)
{
    if (!save) return;
    const BuildingNotices before = building_notices(save);
    BuildingNotices after = before;
    change(after);
    // The callback asks for the old record to be deleted by clearing the flag. Setting the flag
    // creates nothing.
    if (before.has_old_record && !after.has_old_record) xmlDeleteElement(save, old_told_path);
    // An empty list is not written: a callback that clears `told` leaves the stored names in
    // place.
    if (!after.told.empty() && (after.told != before.told || !xml_has(save, told_path)))
        xmlSetData(save, told_path, scp_array_to_string(after.told, ","));
}

bool AchievementNotices::is_waiting(int number) const
{
    // A number that was never stored is not waiting.
    const auto found = waiting.find(number);
    return found != waiting.end() && found->second;
}

AchievementNotices achievement_notices(const Xml& save)
{
    AchievementNotices notices;
    constexpr std::string_view before = "ACH_";
    for (const std::string& element : xml_children(save, achievements_part)) {
        if (!element.starts_with(before)) continue;
        const std::string_view digits = std::string_view(element).substr(before.size());
        int number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // As with the games, the digits must fill the rest of the name, so "ACH_7b" is skipped.
        if (error != std::errc{} || end != digits.data() + digits.size()) continue;
        // Only a stored 1 means waiting; 0 and other numbers mean that it is not.
        notices.waiting.try_emplace(number, xml_int(save, fmt::format("{}.{}", achievements_part, element)) == 1);
    }
    return notices;
}

void change_achievement_notices(const Xml& save, const std::function<void(AchievementNotices&)>& change)
{
    if (!save) return;
    const AchievementNotices before = achievement_notices(save);
    AchievementNotices after = before;
    change(after);
    // A notice is ended by setting it to false. Erasing it from the map writes nothing, and the
    // stored 1 would come back at the next read.
    for (const auto& [number, is_waiting] : after.waiting)
        if (const auto old = before.waiting.find(number); old == before.waiting.end() || old->second != is_waiting)
            xmlSetData(save, fmt::format("{}.ACH_{}", achievements_part, number), is_waiting);
}

std::vector<StoredScore> stored_scores(const Xml& save)
{
    std::vector<StoredScore> scores;
    for (const std::string& entry : split_pieces(scp_xml_get_node_data(save, scores_path), ",")) {
        const std::vector<std::string> parts = split_pieces(entry, "-");
        // "4-80-1000" is game 4 with score 80 at time 1000. An entry with more or fewer pieces is
        // dropped, and is gone from the save after the next write that changes the text.
        if (parts.size() != 3) continue;
        scores.push_back({zero_or_int(parts[0]), zero_or_int(parts[1]), zero_or_int64(parts[2])});
    }
    return scores;
}

void set_stored_scores(const Xml& save, const std::vector<StoredScore>& scores)
{
    std::vector<std::string> entries;
    for (const StoredScore& score : scores)
        entries.push_back(fmt::format("{}-{}-{}", score.game, score.score, score.time));
    const std::string text = scp_array_to_string(entries, ",");
    if (!xml_has(save, scores_path) || xmlGetData(save, scores_path) != text) xmlSetData(save, scores_path, text);
}

SaveFigures save_figures(const Xml& save)
{
    SaveFigures figures;
    figure_elements(figures, [&](std::string_view element, std::optional<std::string>& part) {
        const std::string path = fmt::format("root.player.{}", element);
        // Left empty when the element is missing, so `set_save_figures` can tell "not known" from
        // an empty text.
        if (xml_has(save, path)) part = xmlGetData(save, path);
    });
    return figures;
}

void set_save_figures(const Xml& save, const SaveFigures& figures)
{
    SaveFigures before = save_figures(save);
    SaveFigures after = figures;
    std::vector<std::optional<std::string>> old_texts;
    figure_elements(before, [&](std::string_view, std::optional<std::string>& part) { old_texts.push_back(part); });
    std::size_t position = 0;
    figure_elements(after, [&](std::string_view element, std::optional<std::string>& part) {
        // Absent figures are skipped and equal ones are not set again. The position moves on
        // either way, to keep both lists in step.
        if (part && part != old_texts[position]) xmlSetData(save, fmt::format("root.player.{}", element), *part);
        ++position;
    });
}

Xml stored_save(UserId uid)
{
    // The result can be null, so a caller has to test it before use.
    return xmlFromFile(account_file("player_save", uid));
}

bool change_stored_save(UserId uid, const std::function<void(const Xml& save)>& change)
{
    const std::string name = account_file("player_save", uid);
    const Xml save = xmlFromFile(name);
    // The callback never sees a null document, and nothing is written if the file cannot be
    // opened.
    if (!save) {
        log_warning(fmt::format("{} cannot be opened", name));
        return false;
    }
    change(save);
    // True only if the changed document also reached the disk; the callback has run in either
    // case.
    return xmlToFile(save, name);
}

} // namespace wb
