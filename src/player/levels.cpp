/*
 * Works out from the level table where a level's experience starts and ends and which level an
 * amount reaches, and writes a level's figures into the wallet. The bounds come from `level_span`,
 * which carries on past the last listed row in steps of that row's size.
 */
#include "player/levels.hpp"

#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb {
namespace {

constexpr int last_listed_level = 100;

std::string cell(int level, std::string_view column)
{
    return fmt::format("root.R{}.{}", level, column);
}

} // namespace

Xml level_table()
{
    return exists<_meta>() ? the<_meta>().xp_data : xmlFromFile("DB_XP.xml");
}

LevelRange level_span(const Xml& table, int level)
{
    const int row = std::min(level, last_listed_level);
    const double needed = xml_number(table, cell(row, "Exp_Points_Needed"));
    // For listed levels the added term is 0. If row 100 starts at 20000 and needs 500, level 103
    // runs from 21500 to 22000.
    const double start = xml_number(table, cell(row, "Exp_Points_Total")) + needed * (level - row);
    return {start, start + needed};
}

// Climbs one level at a time and never goes down, so too little experience returns the level
// given. Experience equal to a level's end does not pass it. A level below 1 stays as it is until
// the experience exceeds the start of level 1.
int level_reached(const Xml& table, int level, double xp)
{
    if (level < 1 && !(xp > level_span(table, 1).start)) return level;
    int reached = std::max(level, 1);
    LevelRange span = level_span(table, reached);
    // A table that stops growing, or none, would never end the climb.
    while (reached < highest_level && xp > span.end && span.end > span.start) span = level_span(table, ++reached);
    return reached;
}

LevelRange level_range(int level)
{
    const Xml table = level_table();
    // Levels past the last row keep its name and description, while their bounds go on growing.
    const int row = std::min(level, last_listed_level);
    const auto text = [&](std::string_view column) {
        return localized_or_literal(scp_xml_get_node_data(table, cell(row, column)));
    };
    LevelRange range = level_span(table, level);
    range.rank_name = text("Exp_Name");
    range.rank_description = text("Exp_Desc");
    return range;
}

double get_start_xp_for_level(int level)
{
    return xml_number(level_table(), cell(level, "Exp_Points_Total"));
}

void set_level(PlayerWallet& wallet, int level)
{
    LevelRange range = level_range(level);
    wallet.iLevel = level;
    wallet.iXpStart = range.start;
    wallet.iXpEnd = range.end;
    wallet.sRankName = std::move(range.rank_name);
    wallet.sRankDesc = std::move(range.rank_description);
}

} // namespace wb
