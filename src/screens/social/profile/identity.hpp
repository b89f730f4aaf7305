#pragma once

#include <string>
#include <string_view>

// The learner's names and avatar. A change goes to the player, the account's record, the player cache and the server.
namespace wb {

bool is_mayor_name(std::string_view name);
bool is_city_name(std::string_view name);

void save_names(const std::string& mayor, const std::string& city);
void save_avatar(int avatar);

} // namespace wb
