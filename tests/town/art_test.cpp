#include "drive/scratch_folder.hpp"
#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "runtime/draw_text.hpp"
#include "support/lone_town.hpp"
#include "town/catalogue.hpp"
#include "town/images.hpp"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cstdlib>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace wb {
namespace {

constexpr int columns = 8;
constexpr int rows = 5;
constexpr Vec2 cell{160, 144};
constexpr double label_height = 26;
constexpr double frontmost = -100000;

/// One frame of one kind, at the level that first shows it.
struct Frame {
    int id = 0;
    int level = 0;
};

std::vector<Frame> every_frame()
{
    std::vector<Frame> frames;
    for (int id = 1; id <= last_catalogue_id; ++id) {
        for (int frame = 0; frame <= frame_for_level(max_level_for_id(id)); ++frame)
            frames.push_back({id, frame * 3 + 1});
    }
    return frames;
}

Rect cell_area(int n)
{
    return {n % columns * cell.x, n / columns * cell.y, cell.x, cell.y};
}

/// Each kind at one scale for all its frames, as large as its largest fits, so that growth shows.
class Sheet : public Kind<Sheet> {
public:
    std::vector<Frame> frames;

private:
    void on_draw_interface() override
    {
        draw_rectangle(screen_area, colour::paper);
        for (int n = 0; n < std::ssize(frames); ++n) draw_frame(frames[n], cell_area(n));
    }

    static void draw_frame(Frame frame, Rect area)
    {
        const Sprite image = get_sprite_for_id(frame.id);
        const Rect room{area.x + 6, area.y + 4, area.width - 12, area.height - label_height - 8};
        const double scale = std::min(room.width / image.width, room.height / image.height);
        const Vec2 middle{image.width / 2, image.height / 2};
        const Look look{.frame = frame_for_level(frame.level), .scale = scale / town_art_scale};
        draw_town_image(image, room.centre() + (image.origin - middle) * scale, look);
        draw_text(area.x + area.width / 2, area.y + area.height - label_height / 2,
                  fmt::format("{} {}: {}", frame.id, frame.level, get_name_for_id(frame.id)),
                  {.size = 13, .max_width = area.width - 8});
    }
};

/// The pixels of a cell's picture that are not the paper behind it, and those that differ from another cell's.
std::pair<int, int> compare_cells(const Bitmap& screen, Rect area, Rect other)
{
    const auto at = [&screen](double x, double y) {
        const auto pixel = screen.at(static_cast<int>(x), static_cast<int>(y));
        return Colour{pixel.red, pixel.green, pixel.blue};
    };
    std::pair<int, int> counts;
    for (double y = 0; y < area.height - label_height; ++y) {
        for (double x = 0; x < area.width; ++x) {
            counts.first += at(area.x + x, area.y + y) != colour::paper;
            counts.second += at(area.x + x, area.y + y) != at(other.x + x, other.y + y);
        }
    }
    return counts;
}

class TownArt : public testing::Test {
protected:
    std::filesystem::path shots()
    {
        const char* wanted = std::getenv("WORDBOROUGH_SHOTS");
        return wanted && *wanted ? std::filesystem::path(wanted) : scratch.path();
    }

#ifdef __SANITIZE_ADDRESS__
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    ScratchFolder scratch;
    Driver drive{[this] {
        DriverOptions options = lone_town();
        options.shots = shots();
        return options;
    }()};
};

// Writes the sheets of every kind at every frame for a person to look at, and checks that each new frame of a
// building shows: it changes a good part of the picture, and covers more of it.
TEST_F(TownArt, EachBuildingChangesFromFrameToFrame)
{
    const std::vector<Frame> frames = every_frame();
    const int per_page = columns * rows;
    const Ref<Sheet> sheet = create<Sheet>(0, 0, frontmost);
    for (int first = 0, page = 1; first < std::ssize(frames); first += per_page, ++page) {
        sheet->frames.assign(frames.begin() + first, frames.begin() + std::min<int>(first + per_page, frames.size()));
        const std::string name = fmt::format("building_sheet_{}.png", page);
        drive.shot(name);
        const Bitmap screen = decode_bitmap(read_file(shots() / name).value()).value();
        for (int n = 1; n < std::ssize(sheet->frames); ++n) {
            const Frame before = sheet->frames[n - 1];
            const Frame after = sheet->frames[n];
            if (after.id != before.id) continue;
            SCOPED_TRACE(fmt::format("{} at level {}", after.id, after.level));
            const auto [drawn, changed] = compare_cells(screen, cell_area(n), cell_area(n - 1));
            EXPECT_GT(changed, drawn / 10);
            EXPECT_GT(drawn, compare_cells(screen, cell_area(n - 1), cell_area(n)).first);
        }
    }
}

} // namespace
} // namespace wb
