/*
 * Turns the XML databases into plain records and texts for the rest of the town. Paths are built
 * from an object's id, with a level added for outputs and jobs, and a number that is absent
 * becomes 0. Objects, outputs, jobs and general game data lie in separate documents, so one id may
 * be known in one and absent from another. The prices and locks also depend on the live game: the
 * player, the population and the objects now in the town.
 */
#include "town/catalogue.hpp"

#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/_meta.hpp"
#include "data/localisation/localisation.hpp"
#include "player/_player.hpp"
#include "town/grid.hpp"
#include "town/objects/p_building.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace wb {

namespace {

/// A key that is missing gives no text, rather than the complaint about it.
std::string text_named_at(const Xml& document, const std::string& path, bool force_english = false)
{
    // The node holds a localisation key, not the text itself, hence the second look-up below.
    if (!xml_has(document, path)) return "";
    const std::string key = xmlGetData(document, path);
    return force_english ? localizedString_en(key) : localizedString(key);
}

std::string object_path(int id, std::string_view key)
{
    return fmt::format("root.Objects.{}.{}", id, key);
}

std::string job_path(int id, int level, std::string_view key)
{
    // Job 3 of object 12 is read under root.12-3, the same pair that job_key() forms.
    return fmt::format("root.{}-{}.{}", id, level, key);
}

} // namespace

ObjectRecord object_record(int id)
{
    const Xml& objects = the<_meta>().object_meta;
    const auto number = [&](std::string_view key) { return xml_int(objects, object_path(id, key)); };
    return {.size = number("size"),
            .flag = number("flag"),
            .c_type = number("C_Type"),
            .origin = {xml_number(objects, object_path(id, "xorig")), xml_number(objects, object_path(id, "yorig"))},
            .shape = scp_xml_get_node_data(objects, object_path(id, "shape"))};
}

OutputRecord output_record(int id, int level)
{
    const auto number = [&](std::string_view key) {
        // Outputs are keyed by id and level under root.Objects, in a different document from the
        // one object_record() reads.
        return xml_number(the<_meta>().object_data, fmt::format("root.Objects.{}-{}.{}", id, level, key));
    };
    return {.plus_pop = number("Add_C"),
            .output_cash = number("OCash"),
            .c_value = number("C_Value"),
            .plus_hap = number("Add_H")};
}

JobRecord job_record(int id, int level)
{
    const Xml& jobs = the<_meta>().jobs_data;
    const auto number = [&](std::string_view key) { return xml_int(jobs, job_path(id, level, key)); };
    // Absent numbers read as 0, so a missing job would look like a free one without requirements.
    // The presence of this one node tells them apart, and a job entry must carry it even when its
    // value is 0.
    return {.exists = xml_has(jobs, job_path(id, level, "Require_PlayerLevel")),
            .cost_cash = number("Cost_Cash"),
            .cost_star = number("Cost_Special"),
            .cost_time = number("Cost_Time"),
            .speed_up_cost = number("FinishNow_Cost"),
            .reward_xp = number("Reward_XP"),
            .r_playerlevel = number("Require_PlayerLevel"),
            .r_population = number("Require_Population"),
            .r_friends = number("Require_Friends")};
}

int max_level_for_id(int id)
{
    // The maximum is kept with an object's first job: job 1 for a plot, whose purchase is its
    // first, and job 0 for the rest.
    return xml_int(the<_meta>().jobs_data, job_path(id, is_plot_id(id) ? 1 : 0, "Job_Max_level"));
}

JobLock job_lock(const JobRecord& job)
{
    const _player& player = the<_player>();
    // The order decides what the learner is told. At level 3, a job that needs level 5 and more
    // people than the town has reports only the level; the population shows up once the level is
    // reached.
    if (job.r_playerlevel > player.iLevel) return JobLock::player_level;
    if (job.r_population > global().g_population) return JobLock::population;
    if (job.r_friends != 0 && job.r_friends > player.iFriends) return JobLock::friends;
    return JobLock::none;
}

std::string job_lock_text(const JobRecord& job)
{
    // A no-break space: the number never stands alone on a line of its own, as it did under Telugu's and Burmese's
    // longer words.
    const auto needs = [](std::string_view key, int value) {
        return localizedString(key) + "\u00A0" + string_thousands(value);
    };
    switch (job_lock(job)) {
    case JobLock::player_level: return needs("lockedplayerlevel", job.r_playerlevel);
    case JobLock::population: return needs("lockedpopulation", job.r_population);
    case JobLock::friends: return needs("lockedfriends", job.r_friends);
    case JobLock::none: break;
    }
    // Reached for JobLock::none, the case that breaks out of the switch.
    return {};
}

std::string job_key(int id, int level)
{
    return fmt::format("{}-{}", id, level);
}

std::optional<std::string> scp_get_building_detail(std::string_view job_key, std::string_view detail)
{
    std::string text = xmlGetData(the<_meta>().jobs_data, fmt::format("root.{}.{}", job_key, detail));
    // A failed look-up comes back as an error text, which must not reach the caller as if it were
    // a detail.
    if (is_xmlerror(text)) return {};
    return text;
}

std::string get_name_for_id(int id, bool force_english)
{
    return text_named_at(the<_meta>().object_meta, object_path(id, "name"), force_english);
}

std::string get_desc_for_id(int id)
{
    return text_named_at(the<_meta>().object_meta, object_path(id, "desc"));
}

std::string get_name_dbjob(int id, int level, bool force_english)
{
    return text_named_at(the<_meta>().jobs_data, job_path(id, level, "Job_Name"), force_english);
}

int scp_builder_calculate_new_price(double base)
{
    // Two kinds of object raise the price: a ghost that occupies cells on the grid, and a building
    // whose job is running. A ghost is judged by its cells alone and does not reach the second
    // test.
    const auto is_under_way = [](const Object* instance) {
        if (const auto* ghost = dynamic_cast<const GridOccupant*>(instance)) return ghost->occupied_size() > 0;
        return instance->is<p_building>() && static_cast<const p_building*>(instance)->has_running_job();
    };
    const auto under_way = static_cast<double>(std::ranges::count_if(all<Object>(), is_under_way));
    const double multiplier = xml_number(the<_meta>().game_data, "root.data.building_price_multiplier");
    // The surcharge grows linearly with the count. With a base of 100, two objects under way and a
    // multiplier of 0.1 it is 100 + 100 * 2 * 0.1 = 120. With none under way the base is only
    // rounded.
    return to_int(round_even(base + base * under_way * multiplier));
}

std::vector<Colour> paint_palette()
{
    const Xml& data = the<_meta>().game_data;
    // The user colours continue the numbering of the default ones, so C1 up to the sum of both
    // counts must exist; a gap would read as black.
    const int size = xml_int(data, "root.data.Colors.count_default") + xml_int(data, "root.data.Colors.count_user");
    std::vector<Colour> palette;
    for (int number = 1; number <= size; ++number) {
        const auto part = [&](std::string_view name) {
            const int value = xml_int(data, fmt::format("root.data.Colors.C{}.{}", number, name));
            // The clamp comes before the narrowing, which would otherwise wrap 256 round to 0.
            return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
        };
        palette.push_back({part("Red"), part("Green"), part("Blue")});
    }
    return palette;
}

double scp_get_scale_for_building_size(int size)
{
    switch (size) {
    case 1: return 0.75;
    case 2: return 1.25;
    case 3: return 1.5;
    case 4: return 2;
    // Other sizes, 8 among them, keep the puff at its own scale.
    default: return 1;
    }
}

} // namespace wb
