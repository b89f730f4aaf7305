#pragma once

namespace wb {

class ScreenSizer;
class _debug;
class _meta;
class _mgc;
class _music;
class _splash;
class _startup;
class _timer;

/// Events of `_startup`, the way from the splash to the front door.
namespace start_up_event {
enum Event {
    enter = 0,
    show_main_menu = 1,
    upgrade_account = 8,
    check_version = 10,
    download_languages = 12,
    retry_languages = 13,
};
} // namespace start_up_event

} // namespace wb
