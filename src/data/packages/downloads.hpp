#pragma once

#include "platform/http.hpp"
#include "runtime/ref.hpp"
#include "runtime/time.hpp"

#include <functional>

namespace wb {

/// Fetches a file that the server named by a web address, or by a path below its own. No token goes with it.
void download(Target owner, const std::string& link, Seconds limit, std::function<void(const HttpResponse&)> handler);

/// Whether the response carries the whole file.
bool is_complete(const HttpResponse& response);

} // namespace wb
