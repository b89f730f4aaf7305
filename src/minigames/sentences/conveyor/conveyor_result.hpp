#pragma once

#include "minigames/framework/result/minigame_result.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace wb {

/// What the picture conveyor shows: the word said for each picture beside the right one.
struct ConveyorResult {
    std::vector<std::string> words, user_picked;
    std::vector<int> user_correct;
};

/// The category shown over the belt, before it is put in capitals: the category's human name with blanks for "_".
/// The belt shows pictures, so the alphabet, the numbers and a category without a name read as animals.
std::string conveyor_category_label(std::string_view human_name);

} // namespace wb
