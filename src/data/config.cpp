/*
 * Reads the game's configuration document on first use, keeps it in shared state and answers each
 * setting out of it by path.
 */
#include "data/config.hpp"

#include "runtime/state.hpp"

namespace wb {
namespace {

struct Configuration {
    Xml document;
};

} // namespace

const Xml& game_config()
{
    Xml& document = state<Configuration>().document;
    // While the document is still empty, each call tries the file again.
    if (!document) document = xmlFromFile("DB_Game_Config.xml");
    return document;
}

double config_number(std::string_view path)
{
    return xml_number(game_config(), path);
}

std::string config_text(std::string_view path)
{
    return scp_xml_get_node_data(game_config(), path);
}

std::string scp_get_asset_path(AssetFolder kind)
{
    return kind == AssetFolder::town ? "extracted/town/" : "extracted/MG0/";
}

} // namespace wb
