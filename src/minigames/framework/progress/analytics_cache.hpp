#pragma once

#include "accounts/bulk_upload.hpp"
#include "runtime/values.hpp"

#include <string>

namespace wb {

// The play figures of finished sessions, on their way to the server.

/// Posts a session and the play counts of its game. What the server does not take waits in the account's cache file.
void send_or_cache_session(int mg, const std::string& session, const std::string& counts);

/// Posts all that waits; each text leaves the cache when its post is confirmed (`receipt` gives each request its
/// callback). Returns the number of requests.
int scp_upload_mg_analytics_cache_data_to_server(UserId uid, const ReceiptSource& receipt = {});

} // namespace wb
