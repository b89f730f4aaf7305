#pragma once

#include "data/packages/archive.hpp"

namespace wb {

/// A zip archive of the files, with their manifest unless they bring one.
std::string make_package(ArchiveFiles content);

} // namespace wb
