#pragma once

#include "runtime/listeners.hpp"

namespace wb {

/// Inherited by a screen that a friend challenge was opened from and that steps aside once it is sent.
class ChallengeListener {
public:
    virtual void on_challenge_sent() = 0;

protected:
    ~ChallengeListener() = default;
};

} // namespace wb
