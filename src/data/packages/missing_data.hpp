#pragma once

#include <string>

namespace wb {

/// Whether the package's files passed their last check.
bool is_package_verified(const std::string& name);

/// Says that content is missing, and loads it again when the learner has read that. False, and nothing said, while
/// the packages are still being checked or another dialog is open.
bool offer_to_fetch_packages();

} // namespace wb
