#pragma once

#include "runtime/colour.hpp"
#include "runtime/geometry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the static databases know of each kind of town object. These look-ups read XML: keep their results rather
// than asking in every frame.

namespace wb {

inline constexpr int town_hall_id = 1;
inline constexpr int small_plot_id = 30;
inline constexpr int large_plot_id = 31;
inline constexpr int last_catalogue_id = 64;

constexpr bool is_plot_id(int id)
{
    return id == small_plot_id || id == large_plot_id;
}

constexpr bool is_landmark_id(int id)
{
    return id >= 32 && id <= 38;
}

constexpr bool is_road_id(int id)
{
    return (id >= 39 && id <= 52) || id == 63 || id == 64;
}

constexpr bool is_greenery_id(int id)
{
    return id >= 53 && id <= 62;
}

constexpr bool scp_b_flag_can_graf(int flag)
{
    return (flag & 1) != 0;
}

constexpr bool scp_b_flag_can_move(int flag)
{
    return (flag & 2) != 0;
}

constexpr bool scp_b_flag_can_color(int flag)
{
    return (flag & 4) != 0;
}

constexpr bool scp_b_flag_is_decor(int flag)
{
    return (flag & 8) != 0;
}

/// What a kind of object is.
struct ObjectRecord {
    int size = 0;
    int flag = 0;
    int c_type = 0;
    Vec2 origin;
    std::string shape;
};

/// What it yields at one level.
struct OutputRecord {
    double plus_pop = 0;
    double output_cash = 0;
    double c_value = 0;
    double plus_hap = 0;
};

/// One step of construction: job n takes an object from level n to n + 1. A plot's purchase is its job 1.
struct JobRecord {
    bool exists = false;
    int cost_cash = 0;
    int cost_star = 0;
    int cost_time = 0; ///< Seconds.
    int speed_up_cost = 0;
    int reward_xp = 0;
    int r_playerlevel = 0;
    int r_population = 0;
    int r_friends = 0;
};

/// The first requirement of a job that the learner does not meet.
enum class JobLock { none, player_level, population, friends };

// What is missing from a database reads as 0.
ObjectRecord object_record(int id);
OutputRecord output_record(int id, int level);
JobRecord job_record(int id, int level);
int max_level_for_id(int id);

JobLock job_lock(const JobRecord& job);

/// What the learner is told of that lock, such as "Needs level 5". Empty when there is none.
std::string job_lock_text(const JobRecord& job);

/// "12-3" for job 3 of object 12.
std::string job_key(int id, int level);

/// Any detail of a job as text, such as "Job_Name".
std::optional<std::string> scp_get_building_detail(std::string_view job_key, std::string_view detail);

std::string get_name_for_id(int id, bool force_english = false);
std::string get_desc_for_id(int id);
std::string get_name_dbjob(int id, int level, bool force_english = false);

/// A price or build time, raised for every placed ghost and every running job.
int scp_builder_calculate_new_price(double base);

/// The colours a building can be painted in.
std::vector<Colour> paint_palette();

/// How large the dust puff is over a footprint of this size.
double scp_get_scale_for_building_size(int size);

} // namespace wb
