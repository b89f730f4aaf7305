#pragma once

#include "runtime/role.hpp"

namespace wb {

/// Inherited by a tutorial guide: a game keeps its title clear of the guide's open bubble.
class GuideBubble {
public:
    virtual bool bubble_is_open() const = 0;

protected:
    ~GuideBubble() = default;
};

/// The guides' "next" button, which the topic talk also offers between its parts.
extern constinit Role chatter_next_button;

} // namespace wb
