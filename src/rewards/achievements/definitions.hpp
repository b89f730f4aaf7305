#pragma once

#include "runtime/sprite.hpp"

#include <string>

namespace wb {

/// One entry of ach_data.xml. Its texts are looked up when they are shown, so they follow the language.
struct Achievement {
    int number = 0;
    bool adds_up = true; ///< A report is added to the progress; otherwise it takes its place.
    double goal = 0;
    int tier = 0;

    std::string title() const;
    std::string text() const;
    /// The reward cards that it pays.
    int flips() const { return tier == 4 ? 5 : tier; }
};

Achievement scp_get_ach_data(int number);
/// 128 pixels square; number 0 is the padlock. Empty when the file is missing.
Sprite load_achievement_icon(int number);

} // namespace wb
