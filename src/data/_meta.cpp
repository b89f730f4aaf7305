/*
 * Fills the object with the game's XML tables on creation and copies settings and name lists from
 * them into its fields and the globals. What depends on the content waits for the content_ready
 * event, which on_user_event passes to use_content.
 */
#include "data/_meta.hpp"

#include "accounts/account_record.hpp"
#include "accounts/bulk_upload.hpp"
#include "core/globals.hpp"
#include "core/options.hpp"
#include "data/config.hpp"
#include "server/http/requests.hpp"

namespace wb {

void _meta::on_create()
{
    if (singleton()) return;
    global().useTestLoop = test_lab_loop_allowed();
    // Must come before the two reads below, which take their values from the documents opened
    // here.
    open_databases();
    read_configuration();
    read_game_data();
    accounts_data = xml_open_or_start(str_accounts, "default_accounts.xml");
    // Only noted here; use_content acts on it once the content is ready.
    do_bulk_upload = device_accounts().need_auto_upload;
}

void _meta::on_user_event(int event)
{
    if (event == content_ready) use_content();
}

void _meta::open_databases()
{
    config_meta = game_config();
    game_data = xmlFromFile("game_meta.xml");
    object_meta = xmlFromFile("DB_Objects_Static.xml");
    object_data = xmlFromFile("DB_Objects.xml");
    jobs_data = xmlFromFile("DB_Jobs.xml");
    xp_data = xmlFromFile("DB_XP.xml");
    card_reward_data = xmlFromFile("DB_Loot_Cards.xml");
    ach_meta = xmlFromFile("ach_data.xml");
    credit_text = xmlFromFile("credit.xml");
    loading_hint_text = xmlFromFile("loading_hints_text.xml");
    file_versions = xml_open_or_start("versions.xml");
}

void _meta::read_configuration()
{
    // Rounds a configured number to a whole one. The switches below compare it with 1, so any
    // other number means off.
    const auto rounded = [](std::string_view path) { return to_int(round_even(config_number(path))); };
    s_version = config_text("root.R1.version");
    s_copy = replace_all(config_text("root.R1.copy"), "&amp;copy;", "©");
    high_latency_block = rounded("root.R1.high_latency_block") == 1;
    max_special2 = rounded("root.R1.special2_max");
    bonus_game_replay_hours = rounded("root.R1.bonus_game_replay_hours");
    starting_like_decay_hours = rounded("root.R1.like_decay_hours");
    // The global's present value is handed over as the fallback, so the setting can be left out of
    // the configuration.
    global().g_ui_time = Seconds(xml_number(config_meta, "root.R1.g_ui_time", global().g_ui_time.count()));
    global().g_tooltips = xml_int(config_meta, "root.R1.g_tooltips", 1) == 1;
    global().g_building_hit = rounded("root.R1.g_building_hit") == 1;
    global().g_building_debug = rounded("root.R1.g_building_debug") == 1;
}

void _meta::read_game_data()
{
    // Paths are looked up exactly as spelled, so a change here needs the same change in
    // game_meta.xml.
    default_city_names = scp_xml_get_node_data(game_data, "root.data.defailt_city_names");
    default_mayor_names = scp_xml_get_node_data(game_data, "root.data.default_mayor_names");
    npc_names = xml_list(game_data, "root.data.npc_names");
    store_anames_list = xml_list(game_data, "root.data.store.anames");
    // The name serves both as the end of the path and as the key in the map, so whoever looks a
    // category up must use the same word. Declaring it std::string lets it be appended to the
    // literal.
    for (const std::string category : {"residences", "businesses", "recreation", "landmarks"})
        builder_cats_map[category] = xml_list(game_data, "root.data.store.builder." + category);
    for (const std::string category : {"roads", "trees", "flowers"})
        decorator_cats_map[category] = xml_list(game_data, "root.data.store.decorator." + category);
}

void _meta::use_content()
{
    mg_select_meta = xmlFromFile("extracted/select/mg_select_data.xml", true);
    // The upload needs the note taken at creation, a connection, and one that is not marked as
    // slow.
    if (do_bulk_upload && is_online() && !global().high_latency) scp_upload_all_account_data();
}

} // namespace wb
