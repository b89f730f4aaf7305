#pragma once

namespace wb {

/// Makes the town's surface cache and the HTTP controller, which probes the server and then calls endStartUp.
void midStartUp();

/// Makes `_startup`, unless it exists, and then every other controller that is missing.
void endStartUp();

/// Whether `_startup` is there and still waits for the content.
bool start_up_awaits_content();

} // namespace wb
