#pragma once

#include <string>
#include <string_view>

// The settings' rules, apart from the window.
namespace wb {

/// A phone number as the account tab shows it: the first three characters, "-xxx-xxx-", then the rest from the tenth.
std::string mask_phone_number(std::string_view number);

} // namespace wb
