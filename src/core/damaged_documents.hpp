#pragma once

#include <string>
#include <vector>

namespace wb {

/// The files of the home folder that could not be parsed. Each has been set aside, and the version before it has taken
/// its place if there was one. Whoever tells the learner empties the list.
struct DamagedDocuments {
    std::vector<std::string> names;
};

} // namespace wb
