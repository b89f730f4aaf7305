#include "platform/log.hpp"

#include "drive/scratch_folder.hpp"
#include "platform/files.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace wb {
namespace {

// A crash report needs the last lines before the end, and a kill leaves no time to write them then.
TEST(Log, KeepsEveryLineThroughAKill)
{
    const ScratchFolder folder;
    const auto log = folder.path() / "game.log";
    const auto log_and_die = [&] {
        log_to_file(log);
        write_log(LogLevel::info, "the town was saved");
        write_log(LogLevel::debug, "the last step before the kill");
        ::kill(::getpid(), SIGKILL);
    };
    EXPECT_EXIT(log_and_die(), testing::KilledBySignal(SIGKILL), "");
    const std::string text = read_file(log).value_or("");
    EXPECT_NE(text.find("the town was saved"), std::string::npos);
    EXPECT_NE(text.find("the last step before the kill"), std::string::npos);
}

} // namespace
} // namespace wb
