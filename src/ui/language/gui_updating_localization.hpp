#pragma once

#include "runtime/object.hpp"
#include "runtime/state.hpp"

#include <string>

namespace wb {

/// What is to run once the language files are in, for a learner who waits for them: `state<LanguageWait>()`. The
/// download's popup runs it as it goes, unless the popup has a callback of its own.
struct LanguageWait {
    Callback after_popup;
};

/// Exists while language files are downloaded, and shows their progress once the learner waits for them
/// (`download_prompt`). When it goes it runs its callback, or else the one left in `LanguageWait`.
class gui_updating_localization : public Kind<gui_updating_localization> {
public:
    std::string text;
    double progress = 0; ///< From 0 to 1.
    Callback callback;

private:
    void on_create() override;
    void on_destroy() override;
    void on_draw_interface() override;
};

} // namespace wb
