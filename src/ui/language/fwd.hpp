/*
 * Forward-declares the language widgets for code that only names them.
 */
#pragma once

namespace wb {

class btn_flag_lang;
class gui_select_language;
class gui_updating_localization;

} // namespace wb
