#pragma once

#include "data/xml/xml.hpp"

#include <string>
#include <vector>

// The credits file, read apart from its panel.
namespace wb {

struct CreditEntry {
    bool centred = true; ///< "center"; "left" puts the job on the left and the names on the right.
    std::string job_title;
    std::vector<std::string> names;
};

struct Credits {
    std::string title;
    std::vector<CreditEntry> entries;
};

/// The title and the entries numbered from 0, up to the first that lacks one of its three values. The names are
/// the parts of "person_name" between commas, without the empty ones.
Credits read_credits(const Xml& file);

} // namespace wb
