#pragma once

#include "core/layers.hpp"

namespace wb {

/// Puts the ribbon over the town hall, unless there is one or a window is up. The tax clock calls it when taxes wait.
void show_tax_ribbon(int layer = layer_tax_button);

} // namespace wb
