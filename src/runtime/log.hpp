#pragma once

#include <string_view>

namespace wb {

// The developer's log. It never gets a token, a digest, a query or a reply's text.
void log_debug(std::string_view line);
void log_info(std::string_view line);
void log_warning(std::string_view line);

/// A mistake of ours, such as a missing image or text. The learner plays on; a driven run fails.
void report_fault(std::string_view description);

} // namespace wb
