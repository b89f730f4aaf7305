#pragma once

namespace wb {

class _async_TCP;
class gui_challenge_mg;
class gui_challenge_popup;
class obj_loading_screen;

} // namespace wb
