/*
 * Turns the placement game's XML file into playable items and keeps them in the shared
 * PlacementPreload state. load_stage reads one stage at a time; for the stages after listening,
 * records walks the entries, and an entry that could not be answered is dropped on the way. Stages
 * have to be loaded in ascending order, because the reading stage comes last and its load alone
 * decides, through is_playable, whether eval_data_preloaded is set. A load spread over time and
 * one done at once share this path.
 */
#include "minigames/evaluation/content.hpp"

#include "core/text.hpp"
#include "data/_meta.hpp"
#include "data/config.hpp"
#include "minigames/evaluation/placement.hpp"
#include "minigames/evaluation/rules.hpp"
#include "runtime/state.hpp"
#include "runtime/values.hpp"

#include <algorithm>
#include <fmt/format.h>

namespace wb {
namespace {

constexpr std::string_view gap_marker = "&amp;val&amp;";
constexpr std::string_view comma_marker = "&amp;c&amp;";
constexpr Seconds stage_gap = 0.5s;
constexpr Seconds retry_gap = 3s;
constexpr int most_attempts = 5;

struct Record {
    Xml file;
    std::string path;

    std::string text(std::string_view key) const
    {
        return scp_xml_get_node_data(file, fmt::format("{}.{}", path, key));
    }
    Words list(std::string_view key) const { return split_pieces(text(key), ","); }
};

// Reads up to the count that the file declares but stops at the first gap in the numbering: with a
// count of 5 and R3 absent, R1 and R2 are returned and R4 is not looked at.
std::vector<Record> records(const Xml& file, int stage)
{
    std::vector<Record> found;
    for (int number = 1; number <= xml_int(file, fmt::format("root.C.N{}", stage)); ++number) {
        Record record{file, fmt::format("root.Game_{}.R{}", stage, number)};
        if (!xml_has(file, record.path)) break;
        found.push_back(std::move(record));
    }
    return found;
}

/// Nothing when the answer is not among the choices.
std::optional<PlacementItem> one_of(std::string text, const std::string& answer, Words choices)
{
    // Erasing removes every copy of the answer, so just wrong choices remain: answer cat with cat,
    // dog, cat leaves dog. No copy erased means that the answer was not offered, and an empty rest
    // means that there was nothing to choose between.
    if (answer.empty() || std::erase(choices, answer) == 0 || choices.empty()) return {};
    return PlacementItem{std::move(text), {answer}, std::move(choices)};
}

std::optional<PlacementItem> gap_item(const Record& record)
{
    const std::string answer = record.text("Answer");
    // The gap gets one dash per character of the answer, so cat shows as ---.
    const std::string text = replace_all(record.text("String"), gap_marker, std::string(char_count(answer), '-'));
    return one_of(replace_all(replace_all(text, comma_marker, ","), "&quot;", "\""), answer, record.list("Values"));
}

std::optional<PlacementItem> sentence_item(const Record& record)
{
    Words words = record.list("String");
    // The markers are decoded after the split; decoded earlier, a comma that belongs to a word
    // would cut the list there.
    for (std::string& word : words) word = replace_all(word, comma_marker, ",");
    if (words.empty() || scp_array_to_string(words, " ") != record.text("Answer")) return {};
    return PlacementItem{.answers = words};
}

std::optional<PlacementItem> passage_item(const Record& record)
{
    const auto option = [&](std::string_view key) { return replace_all(record.text(key), "&amp;", "&"); };
    return one_of(record.text("Passage"), option("Answer"), {option("A"), option("B"), option("C"), option("D")});
}

std::vector<PlacementItem> items(const Xml& file, int stage, std::optional<PlacementItem> (*read)(const Record&))
{
    std::vector<PlacementItem> found;
    for (const Record& record : records(file, stage))
        if (auto item = read(record)) found.push_back(std::move(*item));
    return found;
}

std::array<std::vector<PlacementItem>, 2> categories(const Xml& file)
{
    std::array<std::vector<PlacementItem>, 2> found;
    for (const Record& record : records(file, stage::categories)) {
        const int type = xml_int(file, record.path + ".Type");
        PlacementItem item{record.text("Cat"), record.list("String"), record.list("Values")};
        // A longer answer list is cut to category_words below, but a shorter one has to be
        // refused, since resize would pad it with empty words. Type 1 or 2 becomes index 0 or 1.
        if (type < 1 || type > 2 || item.answers.size() < category_words || item.others.size() < category_others)
            continue;
        item.answers.resize(category_words);
        found[type - 1].push_back(std::move(item));
    }
    return found;
}

void preload_stage(const Xml& file, int number)
{
    auto& preload = state<PlacementPreload>();
    preload.content.load_stage(file, number);
    if (number == stage::reading) preload.eval_data_preloaded = preload.content.is_playable();
}

} // namespace

void PlacementContent::load_stage(const Xml& file, int number)
{
    switch (number) {
    case stage::listening:
        for (std::size_t mode = 0; mode < game1.size(); ++mode)
            game1[mode] = Record{file, fmt::format("root.Game_1.R{}", mode + 1)}.list("String");
        break;
    case stage::categories: game2 = categories(file); break;
    case stage::gap: game3 = items(file, number, gap_item); break;
    case stage::sentence: game4 = items(file, number, sentence_item); break;
    case stage::reading: game5 = items(file, number, passage_item); break;
    }
}

bool PlacementContent::is_playable() const
{
    const int category_rounds = rules_of(stage::categories).rounds;
    return std::ranges::all_of(game1, [](const Words& list) { return list.size() >= listening_choices; }) &&
           std::ranges::all_of(game2, [&](const auto& kind) { return std::ssize(kind) >= category_rounds; }) &&
           !game3.empty() && !game4.empty() && !game5.empty();
}

void scp_preload_mg0_data(bool spread)
{
    auto& preload = state<PlacementPreload>();
    if (preload.eval_data_preloaded) return;
    // Cancelling what is still due lets an immediate load take over from a spread one without the
    // later stages arriving on top of it.
    for (const DelayedCall& call : std::exchange(preload.pending, {})) call.cancel();

    _meta& meta = the<_meta>();
    const Xml file = xmlFromFile(scp_get_asset_path(AssetFolder::placement) + "DB_MG0.xml");
    if (!file) {
        // Failures add up across calls: the first four each schedule another try after 3 s, the
        // fifth schedules none.
        if (++preload.failed_loads < most_attempts)
            preload.pending.push_back(meta.after(retry_gap, [spread] { scp_preload_mg0_data(spread); }));
        return;
    }
    for (int number = stage::listening; number <= stage::reading; ++number) {
        // Spread out, stages 1 to 5 load 0.5 s to 2.5 s from now. Each closure holds file itself,
        // because the local is gone by then.
        if (spread)
            preload.pending.push_back(meta.after(stage_gap * number, [file, number] { preload_stage(file, number); }));
        else
            preload_stage(file, number);
    }
}

} // namespace wb
