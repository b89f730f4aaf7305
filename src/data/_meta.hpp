#pragma once

#include "data/xml/xml.hpp"
#include "runtime/object.hpp"

#include <map>

namespace wb {

/// Holds the static databases and the account registry open for the whole run. A database that is missing is an empty
/// handle. It is made before the other controllers, and needs none of them.
class _meta : public Kind<_meta> {
public:
    enum Event { content_ready = 0 };

    Xml config_meta;
    Xml game_data;
    Xml object_meta;
    Xml object_data;
    Xml jobs_data;
    Xml xp_data;
    Xml card_reward_data;
    Xml ach_meta;
    Xml credit_text;
    Xml loading_hint_text;
    Xml file_versions;
    Xml mg_select_meta; ///< Empty until the content packages are ready.

    const std::string str_accounts = "accounts.xml";
    Xml accounts_data; ///< A copy of default_accounts.xml while the device has no registry.
    bool do_bulk_upload = false;

    std::string s_version;
    std::string s_copy;
    bool high_latency_block = false;
    int max_special2 = 0;
    int bonus_game_replay_hours = 0;
    int starting_like_decay_hours = 0;

    std::string default_city_names; ///< Joined by commas.
    std::string default_mayor_names;
    std::vector<std::string> npc_names;
    std::vector<std::string> store_anames_list;
    std::map<std::string, std::vector<std::string>> builder_cats_map;   ///< Job keys such as "2-0", by category.
    std::map<std::string, std::vector<std::string>> decorator_cats_map; ///< Object ids, by category.

private:
    void on_create() override;
    void on_user_event(int event) override;

    void open_databases();
    void read_configuration();
    void read_game_data();
    void use_content();
};

} // namespace wb
