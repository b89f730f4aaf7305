#pragma once

#include "data/xml/xml.hpp"

namespace wb {

/// DB_Game_Config.xml, the same document as `_meta.config_meta`. It needs no controller.
const Xml& game_config();

/// A setting by its path, such as "root.R1.otp_time"; 0 or "" when it is absent.
double config_number(std::string_view path);
std::string config_text(std::string_view path);

enum class AssetFolder { town = 1, placement = 2 };

/// Where a package's art is unpacked, with the closing separator.
std::string scp_get_asset_path(AssetFolder kind);

} // namespace wb
