/*
 * Lets headers name these player classes without including their definitions.
 */
#pragma once

namespace wb {

class _player;
class gui_buff;
class gui_levelup;
class gui_startingfund;
class gui_taxes;

} // namespace wb
