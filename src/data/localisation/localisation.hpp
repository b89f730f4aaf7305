#pragma once

#include <string>
#include <string_view>

namespace wb {

/// The key's text in the current language, else in English. A key that neither has is a fault and reads
/// "String Not Found".
std::string localizedString(std::string_view key);

} // namespace wb
