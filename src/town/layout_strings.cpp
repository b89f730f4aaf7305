/*
 * Translates between the live town and the texts it is saved as. Reading cuts a text into entries
 * of whole numbers, tells the old cell form from the new one by the count of fields, and drops
 * entries of a wrong count or off the grid. Writing goes from the p_building objects through
 * entries to text, always with the cell as i and j. is_sound_town is stricter than the readers:
 * one entry with a wrong count fails the whole town.
 */
#include "town/layout_strings.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"
#include "runtime/values.hpp"
#include "town/objects/p_building.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace wb {

namespace {

using Fields = std::vector<int>;

// "3-4-7-2,5-6-7-1" becomes {3, 4, 7, 2} and {5, 6, 7, 1}. As "-" separates fields, a minus sign
// cannot be stored.
std::vector<Fields> entries_of(std::string_view text)
{
    std::vector<Fields> entries;
    for (const std::string& entry : split_pieces(text, ",")) {
        Fields& fields = entries.emplace_back();
        for (const std::string& field : split_pieces(entry, "-")) {
            fields.push_back(to_int(round_even(zero_or_value(field))));
        }
    }
    return entries;
}

/// Takes the cell off the front of an entry.
CellIndex take_cell(Fields& fields, bool old_form)
{
    // Reads without a check, so callers test the count first. Afterwards the remaining fields
    // start at index 0 in both forms.
    const CellIndex cell = old_form ? scp_grid_tile_to_indexes(fields[0]) : CellIndex{fields[0], fields[1]};
    fields.erase(fields.begin(), fields.begin() + (old_form ? 1 : 2));
    return cell;
}

bool all_have_fields(std::string_view text, std::size_t least, std::size_t most)
{
    return std::ranges::all_of(entries_of(text),
                               [&](const Fields& fields) { return fields.size() >= least && fields.size() <= most; });
}

std::uint8_t colour_part(int value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// read_catalogue is what turns load_as_level into building_level. Until it has run, a save must
// repeat the level that was loaded.
int saved_level(const p_building& object)
{
    return object.finished_load ? object.building_level : object.load_as_level;
}

} // namespace

std::vector<LayoutEntry> read_layout(std::string_view text)
{
    std::vector<LayoutEntry> entries;
    for (Fields& fields : entries_of(text)) {
        // Three fields are an old cell, id and value; four are i, j, id and value. Either way two
        // remain once the cell is taken.
        if (fields.size() != 3 && fields.size() != 4) continue;
        const CellIndex cell = take_cell(fields, fields.size() == 3);
        if (cell.on_grid()) entries.push_back({cell, fields[0], fields[1]});
    }
    return entries;
}

std::vector<PaintEntry> read_paint(std::string_view text)
{
    std::vector<PaintEntry> entries;
    for (Fields& fields : entries_of(text)) {
        if (fields.size() < 4) continue;
        // Four fields are an old cell and a colour, six add fruit and graffiti; five and seven are
        // the same with i and j.
        PaintEntry entry{.old_form = fields.size() == 4 || fields.size() == 6};
        entry.cell = take_cell(fields, entry.old_form);
        entry.paint = {colour_part(fields[0]), colour_part(fields[1]), colour_part(fields[2])};
        // The cell is gone from the count by now: 3 left is a colour alone, 5 has fruit and
        // graffiti too.
        if (fields.size() == 5) {
            entry.fruit = fields[3];
            entry.graffiti = fields[4];
        }
        if (entry.cell.on_grid()) entries.push_back(entry);
    }
    return entries;
}

std::string write_layout(const std::vector<LayoutEntry>& entries)
{
    std::vector<std::string> texts;
    for (const auto& [cell, object_id, value] : entries) {
        texts.push_back(fmt::format("{}-{}-{}-{}", cell.i, cell.j, object_id, value));
    }
    return scp_array_to_string(texts, ",");
}

std::string write_paint(const std::vector<PaintEntry>& entries)
{
    std::vector<std::string> texts;
    for (const PaintEntry& entry : entries) {
        const auto [red, green, blue] = entry.paint;
        texts.push_back(fmt::format("{}-{}-{}-{}-{}", entry.cell.i, entry.cell.j, red, green, blue));
        // Both numbers are written even if one is 0, since a single one would make six fields,
        // which read_paint takes for the old form. Negative values become 0 to keep a minus sign
        // out of the text.
        if (entry.fruit > 0 || entry.graffiti > 0) {
            texts.back() += fmt::format("-{}-{}", std::max(entry.fruit, 0), std::max(entry.graffiti, 0));
        }
    }
    return scp_array_to_string(texts, ",");
}

bool is_sound_town(std::string_view buildings, std::string_view colours, std::string_view plots)
{
    return !buildings.empty() && !colours.empty() && all_have_fields(buildings, 3, 4) &&
           all_have_fields(colours, 4, 7) && all_have_fields(plots, 3, 4);
}

bool is_lost_town(std::string_view buildings)
{
    return read_layout(buildings).empty();
}

std::string scp_make_level_save_string()
{
    std::vector<LayoutEntry> entries;
    for (const p_building* object : all<p_building>()) {
        if (object->is_landplot) continue;
        // root_cell is set at creation, but cell_indexes only by place_on_grid. One unplaced
        // object empties the whole text, so a partial town is never returned.
        if (!object->cell_indexes.on_grid()) return "";
        entries.push_back({object->cell_indexes, object->object_id, object->building_level});
    }
    return write_layout(entries);
}

std::string scp_make_plots_save_string()
{
    std::vector<LayoutEntry> entries;
    for (const p_building* object : all<p_building>()) {
        if (object->is_landplot) entries.push_back({object->root_cell, object->object_id, saved_level(*object)});
    }
    return write_layout(entries);
}

std::string scp_make_color_save_string()
{
    std::vector<PaintEntry> entries;
    for (const p_building* object : all<p_building>()) {
        if (!object->is_landplot)
            entries.push_back({object->root_cell, object->paint, object->i_fruit, object->i_cur_graf});
    }
    return write_paint(entries);
}

std::string scp_make_timer_save_string()
{
    std::vector<LayoutEntry> entries;
    for (const p_building* object : all<p_building>()) {
        // Plots are not filtered out here, as they can have running jobs too.
        if (object->build_time > 0) entries.push_back({object->root_cell, object->object_id, object->build_time});
    }
    return write_layout(entries);
}

} // namespace wb
