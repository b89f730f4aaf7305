#pragma once

#include "runtime/colour.hpp"
#include "town/cell.hpp"

#include <string>
#include <string_view>
#include <vector>

// A town is kept as four texts: entries separated by ",", their numbers by "-". An entry starts with its cell, as i and
// j or, in old saves, as one number. Readers skip what is malformed or lies off the grid.

namespace wb {

/// An entry of `dTown`, `dPlot` or `dActiveJobs`.
struct LayoutEntry {
    CellIndex cell;
    int object_id = 0;
    int value = 0; ///< The level, or for a job the seconds left.

    friend bool operator==(const LayoutEntry&, const LayoutEntry&) = default;
};

/// An entry of `dColors`.
struct PaintEntry {
    CellIndex cell;
    Colour paint;
    int fruit = 0;
    int graffiti = 0;
    bool old_form = false;

    friend bool operator==(const PaintEntry&, const PaintEntry&) = default;
};

std::vector<LayoutEntry> read_layout(std::string_view text);
std::vector<PaintEntry> read_paint(std::string_view text);
std::string write_layout(const std::vector<LayoutEntry>& entries);
std::string write_paint(const std::vector<PaintEntry>& entries);

/// Whether another player's town may be shown: it has buildings and colours, and every entry has a known form.
bool is_sound_town(std::string_view buildings, std::string_view colours, std::string_view plots);

/// Whether not one object can be read from a `dTown`. Even the emptiest town has its hall.
bool is_lost_town(std::string_view buildings);

/// The `dTown` of the live town; "" while a new object has not taken its cells yet.
std::string scp_make_level_save_string();
std::string scp_make_plots_save_string();
std::string scp_make_color_save_string();
std::string scp_make_timer_save_string();

} // namespace wb
