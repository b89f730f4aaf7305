/*
 * Works out which construction jobs the learner can now start and has not been told about. The
 * player's unlocked_b_list holds the job keys already told, and every search skips those. Loading
 * fills that list from the save, checking compares it with the jobs within reach, and marking adds
 * to it without duplicates. Checking does not itself mark what it announces, except when it
 * catches up an imported town.
 */
#include "town/unlocks.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "player/save_sections.hpp"
#include "rewards/rewards.hpp"
#include "town/catalogue.hpp"

#include <algorithm>
#include <set>

namespace wb {

namespace {

std::vector<std::string> default_told_list()
{
    return building_notices(xmlFromFile("player_save.xml")).told;
}

bool was_told(const std::string& job_key)
{
    return std::ranges::count(the<_player>().unlocked_b_list, job_key) > 0;
}

/// What the builder offers, and the town hall; sorted as text.
std::set<std::string> candidate_ids()
{
    std::set<std::string> ids{std::to_string(town_hall_id)};
    for (const auto& [category, cards] : the<_meta>().builder_cats_map) {
        // The id is the text before the first hyphen, so "105-2" gives "105"; a card without a
        // hyphen is taken whole. The set merges repeated ids.
        for (const std::string& card : cards) ids.insert(card.substr(0, card.find('-')));
    }
    std::erase_if(ids, [](const std::string& id) { return is_plot_id(zero_or_int(id)); });
    return ids;
}

std::vector<std::string> untold_jobs_within_reach()
{
    std::vector<std::string> found;
    for (const std::string& text : candidate_ids()) {
        const int id = zero_or_int(text);
        for (int level = 0, top = max_level_for_id(id); level < top; ++level) {
            // Told levels are passed over, but the first untold level that is missing or locked
            // ends the building. With level 0 told, 1 open and 2 locked, only level 1 is found.
            if (was_told(job_key(id, level))) continue;
            const JobRecord job = job_record(id, level);
            if (!job.exists || job_lock(job) != JobLock::none) break;
            found.push_back(job_key(id, level));
        }
    }
    return found;
}

void mark_all(const std::vector<std::string>& job_keys)
{
    for (const std::string& key : job_keys) scp_mark_building_unlocked(key);
}

/// An imported town has had its news elsewhere.
void catch_up_after_import(_player& player)
{
    player.b_unlock_loaded_import_acc = true;
    // Comes before the marking because it replaces the whole list.
    scp_building_unlock_load_defaults();
    mark_all(untold_jobs_within_reach());
    std::ranges::sort(player.unlocked_b_list);
    scp_save_unlocked_buildings();
}

} // namespace

void scp_load_unlocked_buildings()
{
    _player& player = the<_player>();
    player.unlocked_b_list.clear();
    if (building_notices(player.player_data_xml).has_old_record) {
        // Converting an old record treats all jobs within reach as told, so they are not announced
        // again. The list was cleared above, so the search skips none of them.
        mark_all(untold_jobs_within_reach());
        change_building_notices(player.player_data_xml, [&](BuildingNotices& notices) {
            notices.has_old_record = false;
            notices.told = player.unlocked_b_list;
        });
    }
    const std::vector<std::string> saved = building_notices(player.player_data_xml).told;
    // A saved list of fewer than two entries gives way to the defaults. Marking adds to the list,
    // so jobs from the conversion above stay.
    mark_all(saved.size() < 2 ? default_told_list() : saved);
}

void scp_save_unlocked_buildings()
{
    const _player& player = the<_player>();
    change_building_notices(player.player_data_xml,
                            [&](BuildingNotices& notices) { notices.told = player.unlocked_b_list; });
}

void scp_mark_building_unlocked(const std::string& job_key)
{
    if (!was_told(job_key)) the<_player>().unlocked_b_list.push_back(job_key);
}

void scp_building_unlock_load_defaults()
{
    the<_player>().unlocked_b_list = default_told_list();
}

std::vector<std::string> scp_check_buildings_to_unlock(bool notify)
{
    _player& player = the<_player>();
    // The catch-up marks everything within reach, so the refill below comes out empty and an
    // imported town announces nothing on this first check.
    if (notify && player.importing_account && !player.b_unlock_loaded_import_acc) catch_up_after_import(player);
    player.b_wait_to_unlock_list = untold_jobs_within_reach();
    if (notify && !player.b_wait_to_unlock_list.empty()) announce_unlocked_buildings(player.b_wait_to_unlock_list);
    return player.b_wait_to_unlock_list;
}

} // namespace wb
