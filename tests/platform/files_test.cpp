/*
 * Tries out Files, which lays a home folder over the shipped content and leaves the writing to a
 * worker thread, on a real scratch folder. A write returns before its bytes are on the disk;
 * read() sees them at once, flush() waits and tells whether all went well, and failed writes are
 * kept to be tried again. Disk limits and kills are confined to child processes, so that the test
 * program itself goes on unharmed. The last two tests cover the hold on the home folder and the
 * coding of sound clips.
 */
#include "platform/files.hpp"

#include "drive/scratch_folder.hpp"
#include "platform/clip.hpp"
#include "platform/home_folder.hpp"
#include "support/obey_permissions.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>

namespace wb {
namespace {

class HomeFiles : public testing::Test {
protected:
    // Declared before the files, so that it is made first and outlives them and their worker.
    ScratchFolder root;
    Files files{root.path() / "home", root.path() / "content"};
};

TEST_F(HomeFiles, TheHomeFolderCoversTheContentWhichIsNeverChanged)
{
    // A second Files with the content folder as its home puts the shipped file there. It is
    // destroyed at the end of the statement, which brings the write to the disk before the next
    // line reads it.
    Files(root.path() / "content", {}).write("a/b.xml", "shipped");
    EXPECT_EQ(files.read("a\\b.xml"), "shipped");
    EXPECT_FALSE(files.remove("a/b.xml"));

    files.write("a\\b.xml", "own");
    EXPECT_EQ(files.read("a/b.xml"), "own");
    // Renames the home's copy to b.xml.kept-1, so the shipped file shows through again. The list
    // then joins the names of both folders.
    EXPECT_TRUE(files.set_aside("a/b.xml"));
    EXPECT_EQ(files.read("a/b.xml"), "shipped");
    EXPECT_EQ(files.list("a"), (std::vector<std::string>{"b.xml", "b.xml.kept-1"}));
}

TEST_F(HomeFiles, NamesThatLeaveTheFoldersAreRefused)
{
    // This file really exists one level above the home folder, so a read that fails was refused
    // and did not merely find nothing.
    Files(root.path(), {}).write("secret", "x");
    const std::string absolute = root.path() / "secret";
    // Backslashes count as separators here too. "a/../../secret" goes down one folder and up two,
    // while "a/.." ends at the home folder itself, which is no file.
    for (const char* name : {"../secret", "a/../../secret", "..\\secret", absolute.c_str(), "", ".", "a/.."}) {
        EXPECT_FALSE(files.read(name)) << name;
        EXPECT_FALSE(files.write(name, "y")) << name;
        EXPECT_FALSE(files.remove(name)) << name;
    }
}

TEST_F(HomeFiles, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    files.write("save.xml", "old");
    ASSERT_TRUE(files.flush());
    const auto fill_the_disk = [this] {
        const rlimit tiny{16, 16};
        // Unless the signal is ignored, writing past the size limit kills the process; ignored, it
        // makes the write fail with an error.
        std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        Files own(root.path() / "home", {}); // The fixture's worker is a thread of the parent only.
        // The write is accepted, as the 1000 bytes meet the limit of 16 only in the worker. The
        // failure comes to light in flush().
        const bool taken = own.write("save.xml", std::string(1000, 'x'));
        std::_Exit(taken && !own.flush() && own.take_failed_writes().size() == 1 ? 0 : 1);
    };
    EXPECT_EXIT(fill_the_disk(), testing::ExitedWithCode(0), "");
    EXPECT_EQ(files.read("save.xml"), "old");
}

TEST_F(HomeFiles, AFailedWriteIsToldOnceAndSavedAgainOnceThereIsRoom)
{
    const auto fill_the_disk_then_free_it = [this] {
        rlimit room{};
        ::getrlimit(RLIMIT_FSIZE, &room);
        // Only the soft limit is lowered. The hard one stays, so that the process may raise the
        // limit again later.
        const rlimit tiny{16, room.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &tiny);
        // Held in an optional so that its end can be timed: it is destroyed once there is room,
        // and must then save b.xml without being told to retry.
        std::optional<Files> at_exit(std::in_place, root.path() / "home", std::filesystem::path());
        // The second write of a.xml returns false because the save before it failed, yet its
        // contents replace the older ones and are what the retry saves.
        bool fine = files.write("a.xml", std::string(100, 'a')) && !files.flush() &&
                    !files.write("a.xml", std::string(100, 'b')) && at_exit->write("b.xml", std::string(100, 'c')) &&
                    !at_exit->flush();
        files.retry_failed_writes();
        // The retry fails as well, for there is still no room, but the name is listed once and not
        // twice.
        fine = fine && !files.flush() && files.take_failed_writes() == std::vector<std::string>{"a.xml"};
        ::setrlimit(RLIMIT_FSIZE, &room);
        files.retry_failed_writes();
        fine = fine && files.flush() && read_file(root.path() / "home/a.xml") == std::string(100, 'b');
        at_exit.reset();
        std::_Exit(fine && read_file(root.path() / "home/b.xml") == std::string(100, 'c') ? 0 : 1);
    };
    EXPECT_EXIT(fill_the_disk_then_free_it(), testing::ExitedWithCode(0), "");
}

TEST_F(HomeFiles, AKillInALoopOfSavesLeavesAWholeFile)
{
    // Versions of different letters and lengths, so that a cut file or a mixture of the two equals
    // neither.
    const std::string versions[] = {std::string(400'000, 'a'), std::string(300'000, 'b')};
    files.write("save.xml", versions[0]);
    ASSERT_TRUE(files.flush());
    for (int round = 0; round < 40; ++round) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            // A fork copies only the calling thread, so the child needs a Files of its own with a
            // worker of its own.
            Files own(root.path() / "home", {});
            for (int i = 1;; i = 1 - i) own.write("save.xml", versions[i]);
        }
        // The wait grows from 2000 to 7343 microseconds over the forty rounds, so that the kill
        // falls at different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + 137 * round));
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        const auto left = files.read("save.xml");
        ASSERT_TRUE(left == versions[0] || left == versions[1]) << "round " << round;
    }
}

TEST_F(HomeFiles, WritesOnTheirWayAreSeenAtOnceAndABurstOfThemIsOneWrite)
{
    const auto home = root.path() / "home";
    std::filesystem::create_directories(home);
    // The worker stops at this pipe, the draft of the first file in line, until it is read.
    const auto hold_up = home / ".held_up.draft";
    ASSERT_EQ(::mkfifo(hold_up.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until someone opens it for reading, so the worker stays at
    // this file while the six saves below gather behind it.
    files.write("held_up", "");
    for (int town = 1; town <= 6; ++town) files.write("save.xml", "town " + std::to_string(town));

    EXPECT_FALSE(read_file(home / "save.xml")) << "the disk has nothing yet";
    EXPECT_EQ(files.read("save.xml"), "town 6");
    EXPECT_EQ(files.read_carefully("save.xml").bytes, "town 6");
    EXPECT_TRUE(files.exists_in_home("save.xml"));
    EXPECT_EQ(files.list(""), (std::vector<std::string>{"held_up", "save.xml"}));

    const int reader = ::open(hold_up.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    // Waits for this one file. The reading end must stay open until then, or the worker could be
    // held at the pipe.
    EXPECT_TRUE(files.saved("save.xml"));
    ::close(reader);
    EXPECT_EQ(read_file(home / "save.xml"), "town 6");
    EXPECT_FALSE(files.read_previous("save.xml")) << "no version came before: the six were one write";
    EXPECT_EQ(files.take_failed_writes(), std::vector<std::string>{"held_up"}) << "a pipe takes no flush";
}

TEST_F(HomeFiles, AFileWhoseFolderCannotBeMadeIsToldOnceAndSavedOnceItCan)
{
    files.write("town", "a file where the folder should be");
    EXPECT_TRUE(files.write("town/save.xml", "the town")) << "taken by the worker";
    EXPECT_FALSE(files.flush());
    EXPECT_EQ(files.take_failed_writes(), std::vector<std::string>{"town/save.xml"});
    // False speaks of the earlier save, not of these contents, which are kept and read back below.
    EXPECT_FALSE(files.write("town/save.xml", "a bigger town")) << "its last save failed";
    files.retry_failed_writes();
    EXPECT_FALSE(files.flush());
    // The save failed again, but this file was told of already, so nothing new is listed.
    EXPECT_TRUE(files.take_failed_writes().empty());
    EXPECT_EQ(files.read("town/save.xml"), "a bigger town");

    // Takes away the file that stood where the folder has to be, after which the retry can make
    // the folder.
    files.remove("town");
    files.retry_failed_writes();
    EXPECT_TRUE(files.flush());
    EXPECT_EQ(read_file(root.path() / "home/town/save.xml"), "a bigger town");
}

TEST_F(HomeFiles, APipeOrAFolderInPlaceOfAFileIsNoFileAndNothingWaitsForIt)
{
    files.write("folder/inside", "");
    ASSERT_TRUE(files.flush());
    // Nobody writes to this pipe, so a plain open for reading would wait for ever. The kind of
    // file has to be found out without that.
    ASSERT_EQ(::mkfifo((root.path() / "home/pipe").c_str(), 0600), 0);
    using enum Reading::Outcome;
    for (const auto& [name, outcome] : {std::pair{"pipe", not_a_file}, {"folder", not_a_file}, {"missing", missing}}) {
        const Reading reading = files.read_carefully(name);
        EXPECT_FALSE(reading) << name;
        EXPECT_EQ(reading.outcome, outcome) << name;
        EXPECT_FALSE(files.read(name)) << name;
    }
    // This device never ends, so reading it to its end would not return.
    EXPECT_EQ(read_whole_file("/dev/zero").outcome, not_a_file);
    EXPECT_TRUE(files.take_unreadable().empty());
}

TEST_F(HomeFiles, AFileThatCannotBeReadIsNeverWrittenOverUntilItIsRead)
{
    files.write("save.xml", "the town");
    ASSERT_TRUE(files.flush());
    const auto save = root.path() / "home/save.xml";
    ::chmod(save.c_str(), 0);
    {
        // Permissions do not stop a superuser from reading, so the refusal is looked for only
        // while this guard lives.
        const ObeyPermissions as_a_user;
        EXPECT_EQ(files.read_carefully("save.xml").outcome, Reading::Outcome::unreadable);
        EXPECT_EQ(files.read_carefully("save.xml").outcome, Reading::Outcome::unreadable);
    }
    EXPECT_EQ(files.take_unreadable(), std::vector<std::string>{"save.xml"});
    // The guard is gone, but the file has not been read since, so the write is still refused. It
    // counts as no failed write either.
    EXPECT_FALSE(files.write("save.xml", "an empty town"));
    EXPECT_TRUE(files.take_failed_writes().empty());

    ::chmod(save.c_str(), 0600);
    // One successful read lifts the ban, since the contents are now known to the game.
    EXPECT_EQ(files.read_carefully("save.xml").bytes, "the town");
    EXPECT_TRUE(files.write("save.xml", "a bigger town"));
    EXPECT_EQ(files.read("save.xml"), "a bigger town");
}

TEST_F(HomeFiles, ASecondGameOrAnUnwritableFolderIsRefused)
{
    // Keeps its hold until the end of the test, so the second one meets a folder in use.
    const HomeFolder held(root.path() / "home");
    try {
        HomeFolder second(root.path() / "home");
        ADD_FAILURE() << "a second game took the folder";
    } catch (const std::runtime_error& refusal) {
        // The learner is told in the game's words, without a path.
        EXPECT_EQ(std::string(refusal.what()).find('/'), std::string::npos) << refusal.what();
        EXPECT_NE(std::string(refusal.what()).find("Wordborough is open already"), std::string::npos);
    }
    files.write("file", "");
    ASSERT_TRUE(files.flush());
    // "home/file" is a plain file, so no folder can be made beneath it.
    EXPECT_THROW(HomeFolder(root.path() / "home/file/inside"), std::runtime_error);
}

TEST(Clips, SurviveAWavFileAndRubbishIsRefused)
{
    // Holds the highest and lowest values of a 16-bit sample, where a slip in sign or scale would
    // show.
    const Clip clip{{0, 32767, -32768, 12}, 8000};
    const std::optional<Clip> back = decode_clip(encode_wav(clip));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->samples, clip.samples);
    EXPECT_EQ(back->rate, 8000);
    EXPECT_FALSE(decode_clip("RIFF but nothing more"));
}

} // namespace
} // namespace wb
