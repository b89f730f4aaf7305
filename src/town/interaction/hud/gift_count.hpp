#pragma once

#include <cstdint>
#include <vector>

namespace wb {

/// What the town's gift box counts. `btn_giftbox` inherits it.
struct GiftCount {
    int n_reward = 0;
    std::vector<std::int64_t> gift_ids_array; ///< Those counted already.
};

} // namespace wb
