#pragma once

namespace wb {

/// Makes the town's surface cache and the HTTP controller, which probes the server and then calls endStartUp.
void midStartUp();

/// Makes `_startup`, unless it exists, and then every other controller that is missing.
void endStartUp();

/// Whether `_startup` is there and still waits for the content.
bool start_up_awaits_content();

/// Whether `_startup` has the server's word on the versions, or waits for it no longer; true when it is not there.
bool start_up_has_replies();

/// Whether `_startup` is there and gave up waiting for the server's word on the versions.
bool start_up_gave_up_waiting();

/// Whether `_startup` is there and has found a newer version of the game.
bool start_up_offers_update();

/// Whether `_startup`, which must be there, is fetching newer language files.
bool start_up_fetches_languages();

/// Takes down the notice of those files that `_startup`, which must be there, put up.
void take_down_language_notice();

} // namespace wb
