#pragma once

#include "runtime/geometry.hpp"
#include "runtime/type.hpp"

#include <optional>

namespace wb {

// The layouts that do more than place their buttons.
inline constexpr int stamped_layout = 5; ///< The dialog stamps itself in and takes a little longer.
inline constexpr int social_layout = 9;  ///< Its second and third buttons have fixed targets.

struct ConfirmButton {
    const Type* type = nullptr;
    Vec2 offset; ///< From the dialog's centre.
    int tone = 0;
    int spawn_frame = 1;
};

/// Which buttons a confirm dialog has, and where.
struct ConfirmLayout {
    ConfirmButton yes;
    ConfirmButton no;
    std::optional<ConfirmButton> ext;
    bool two_rows = false;
};

/// Layout 0 for a number that names none.
ConfirmLayout confirm_layout(int bType);

} // namespace wb
