#pragma once

#include "drive/driver.hpp"

#include <gtest/gtest.h>

namespace wb {

/// A game with an empty room and no start-up chain, for trying one piece alone.
inline DriverOptions empty_stage()
{
    return {.room_start = [] {}};
}

/// Notes the user events it is sent, and the action each came with.
class Listener : public Kind<Listener> {
public:
    std::vector<int> events;
    std::vector<int> actions;

private:
    void on_user_event(int event) override;
};

} // namespace wb
