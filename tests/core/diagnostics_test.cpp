/*
 * Calls each debugging aid against an empty stage, then reads back the log file they wrote and
 * compares it with their return values. The log must be pointed at the file first, and the file is
 * read last.
 */
#include "core/diagnostics.hpp"

#include "platform/files.hpp"
#include "platform/log.hpp"
#include "support/stage.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST(Diagnostics, WriteTheirLinesAndChangeNothing)
{
    Driver drive{empty_stage()};
    const auto log = drive.home() / "diagnostics.log";
    log_to_file(log);
    const auto busy = create<Listener>();
    // Two seconds outlast the half second waited below, so this call is still waiting when the
    // schedules are listed and when the end checks that it is pending.
    const DelayedCall call = busy->after(2s, [] {});

    EXPECT_GE(scp_debug_time_start(), 0);
    const std::int64_t start = scp_debug_time_start("Start Loading Level", "town.xml", "");
    drive.wait(0.5s);
    scp_debug_time_end("FINISHED Loading Level Data", start, "3 buildings");
    soft_assert(*busy, "a file is registered twice");
    // Counted before the second Listener exists, hence the count and total of 1 below.
    scp_objectinstance_breakdown();
    const std::vector<int> waiting = list_waiting_calls(*busy);
    ASSERT_EQ(waiting.size(), 1U);
    EXPECT_NE(waiting[0], 0);
    // An owner with nothing waiting gives a list holding a single 0, not an empty one, so a real
    // entry must differ from 0.
    EXPECT_THAT(list_waiting_calls(*create<Listener>()), ElementsAre(0));
    EXPECT_TRUE(call.pending());

    write_log(LogLevel::info, "flushes the log");
    const std::string text = read_file(log).value();
    EXPECT_THAT(text, HasSubstr(" START Start Loading Level --- town.xml"));
    EXPECT_THAT(text, Not(HasSubstr("-------------------   --------------------")));
    EXPECT_THAT(text, HasSubstr("  END  FINISHED Loading Level Data (time taken) 500\n3 buildings"));
    EXPECT_THAT(text, HasSubstr("ASSERT: Listener: a file is registered twice"));
    EXPECT_THAT(text, HasSubstr("Object: Listener count: 1"));
    EXPECT_THAT(text, HasSubstr("Total Instances: 1"));
    EXPECT_THAT(text, HasSubstr(fmt::format("Listener has 1 schedules: [{}]", waiting[0])));
    EXPECT_THAT(text, HasSubstr("Listener has 0 schedules: [0]"));
}

} // namespace
} // namespace wb
