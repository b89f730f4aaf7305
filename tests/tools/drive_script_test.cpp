#include "support/stage.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

TEST(DriveScript, AFailureNamesItsLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"dance", "no such command"},   {"wait soon", "not a number"},   {"wait 1 2", "too many"},
        {"until Lisstener", "no type"}, {"until Listener 1", "in vain"}, {"tap \"Nobody\"", "not on the screen"},
        {"tap Listener", "no visible"}, {"key hyper", "no key"},
    };
    Driver drive{empty_stage()};
    for (const auto& [line, complaint] : cases) {
        EXPECT_THAT([&] { drive.run_script(std::string("# A comment\nwait 0.1\n") + line); },
                    testing::ThrowsMessage<DriveError>(
                        testing::AllOf(testing::StartsWith("line 3"), testing::HasSubstr(complaint))));
    }
}

} // namespace
} // namespace wb
