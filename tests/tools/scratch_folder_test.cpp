/*
 * Checks that a ScratchFolder deletes its folder when destroyed, and that making one sweeps away
 * folders named after ended processes, sparing those of a running process and names without a
 * process number.
 */
#include "drive/scratch_folder.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

namespace wb {
namespace {
namespace fs = std::filesystem;

/// The number of a process that has come and gone.
pid_t an_ended_process()
{
    const pid_t child = ::fork();
    // _exit skips the exit handlers and buffers copied from the parent; waitpid then reaps the
    // child, so that its number is no longer held.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(ScratchFolders, AreRemovedWithTheirObjectAndTakeAwayThoseOfKilledProcesses)
{
    fs::path first;
    {
        const ScratchFolder folder;
        first = folder.path();
        std::ofstream(first / "save.xml") << "kept while the folder lives";
        EXPECT_TRUE(fs::exists(first / "save.xml"));
    }
    EXPECT_FALSE(fs::exists(first));

    const fs::path where = first.parent_path();
    const fs::path orphan = where / ("wordborough-" + std::to_string(an_ended_process()) + "-left");
    const fs::path living = where / ("wordborough-" + std::to_string(::getpid()) + "-mine");
    const fs::path foreign = where / "wordborough-notanumber";
    for (const auto& folder : {orphan, living, foreign}) {
        fs::create_directories(folder / "extracted");
        std::ofstream(folder / "extracted" / "a.png") << "picture";
    }

    // Its construction does the sweep, so the three folders must be there before it.
    const ScratchFolder next;
    EXPECT_FALSE(fs::exists(orphan));
    EXPECT_TRUE(fs::exists(living));
    EXPECT_TRUE(fs::exists(foreign));
    fs::remove_all(living);
    fs::remove_all(foreign);
}

} // namespace
} // namespace wb
