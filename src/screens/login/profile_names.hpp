#pragma once

#include <string_view>

namespace wb {

/// The text key that refuses a new profile's mayor and town names, mayor first, or "" when both will do. A Google
/// account asks two characters of the town too.
std::string_view new_profile_name_refusal(std::string_view mayor, std::string_view town, bool for_google);

} // namespace wb
