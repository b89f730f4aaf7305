#pragma once

#include "runtime/sprite.hpp"

#include <string>
#include <vector>

namespace wb {

/// A question's picture, by its name inside the images folder, with the origin at its centre or its top-left corner.
/// Empty when the file is missing or the name leads out of that folder.
Sprite load_question_picture(const std::string& name, bool centre = true);

/// One picture for each name, in the same order, so that a missing one leaves the rest beside their words.
std::vector<Sprite> scp_load_sprites(const std::vector<std::string>& names, bool centre = true);

} // namespace wb
