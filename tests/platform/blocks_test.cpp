#include "platform/bitmap.hpp"
#include "platform/blocks.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wb {
namespace {

constexpr std::size_t megabyte = 1024 * 1024;

/// Lets go of all that this thread may, so that each test starts with nothing kept.
void let_all_go()
{
    while (Blocks::kept_bytes() > 0) Blocks::let_go_of_one();
}

TEST(Blocks, ABlockGivenBackIsTakenAgainByTheNextOfAboutItsSize)
{
    let_all_go();
    void* first = Blocks::take(3 * megabyte);
    std::memset(first, 1, 3 * megabyte);
    Blocks::give_back(first);
    EXPECT_GE(Blocks::kept_bytes(), 3 * megabyte);
    // Much smaller, it would keep too much for what it holds.
    void* small = Blocks::take(megabyte);
    EXPECT_NE(small, first);
    void* again = Blocks::take(3 * megabyte - 1000);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Blocks::kept_bytes(), 0U);
    Blocks::give_back(small);
    Blocks::give_back(again);
    let_all_go();
    EXPECT_EQ(Blocks::kept_bytes(), 0U);
}

TEST(Blocks, AThreadThatGivesWayKeepsWhatItGivesBackAndTheGamesThreadLetsItGo)
{
    let_all_go();
    constexpr int blocks = 40;
    std::thread decoder([] {
        Blocks::mark_this_thread_as_giving_way();
        std::vector<void*> taken;
        for (int n = 0; n < blocks; ++n) taken.push_back(Blocks::take(megabyte));
        for (void* block : taken) Blocks::give_back(block);
        Blocks::let_go_of_one();
    });
    decoder.join();
    const std::size_t kept = Blocks::kept_bytes();
    EXPECT_GE(kept, blocks * megabyte) << "a decoder let blocks go";
    // Beyond the bound at once, then one a call.
    Blocks::let_go_of_one();
    EXPECT_LT(Blocks::kept_bytes(), kept - megabyte);
    EXPECT_GT(Blocks::kept_bytes(), 0U);
    let_all_go();
}

TEST(Blocks, BitmapsAndSdlTakeTheirLargeBuffersFromThemAndKeepWhatTheyHold)
{
    let_all_go();
    {
        Bitmap picture(1024, 1024);
        picture.at(1023, 1023) = {1, 2, 3, 4};
        Bitmap copy = picture;
        EXPECT_EQ(copy.at(1023, 1023), (Pixel{1, 2, 3, 4}));
    }
    EXPECT_GE(Blocks::kept_bytes(), 8 * megabyte);
    let_all_go();

    // What the image library allocates for the pixels it decodes: given back, it is kept while the bitmap holds its
    // own.
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "blocks_test.png";
    ASSERT_TRUE(save_png(Bitmap(1024, 1024), file));
    std::ifstream read(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(read), {}};
    std::filesystem::remove(file);
    let_all_go();
    const std::optional<Bitmap> decoded = decode_bitmap(bytes);
    ASSERT_TRUE(decoded);
    EXPECT_GE(Blocks::kept_bytes(), 3 * megabyte) << "the library's pixels came from elsewhere";
    let_all_go();
}

} // namespace
} // namespace wb
