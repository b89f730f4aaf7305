#pragma once

#include "drive/driver.hpp"
#include "support/online.hpp"

namespace wb {

/// A guest who is past the prologue, the tutorial and the welcome gifts.
struct Learner {
    std::string mayor = "Mia";
    std::string town = "Sun Town";
    int avatar = 0;
    double cash = 0;
};

/// From a fresh start or the welcome terminal to that learner standing in the town, with nothing open. A driver that
/// is connected to a server gets a server account. After `drive.restart()` the same learner logs in automatically.
void start_in_town(Driver& drive, const Learner& learner = {});

/// Waits for a login that is under way, or automatic, to end in the town.
void reach_town(Driver& drive, Seconds limit = Driver::default_limit);

/// Logs out and waits until the profiles can be tapped.
void log_out(Driver& drive);
void reach_profiles(Driver& drive);

/// A test that begins in the town, offline.
class TownTest : public testing::Test {
protected:
    TownTest() { start_in_town(drive); }

    Driver drive;
};

/// A test that begins in the town, logged in to the local server.
class OnlineTownTest : public OnlineTest {
protected:
    OnlineTownTest() { start_in_town(drive); }

    Driver drive{online()};
};

} // namespace wb
