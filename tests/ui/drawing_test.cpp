/*
 * Measures how labels, bars and colour tags come out, then draws galleries of scripts, widgets and
 * guides and saves them as pictures. Most tests hand the Easel a paint function, which runs when
 * the driver draws a frame, so the results are gathered in local variables the function captures
 * and are checked after drive.step(). The bar test goes further and reads pixels back from a saved
 * picture, while the colour tag test works on plain text and needs no stage.
 */
#include "art/guides.hpp"
#include "art/kit.hpp"
#include "drive/scratch_folder.hpp"
#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "support/stage.hpp"
#include "ui/buttons/answer_buttons.hpp"
#include "ui/buttons/btn_checkbox.hpp"
#include "ui/buttons/close_buttons.hpp"
#include "ui/buttons/icon_buttons.hpp"
#include "ui/buttons/links.hpp"
#include "ui/buttons/microphone_buttons.hpp"
#include "ui/buttons/option_buttons.hpp"
#include "ui/buttons/plain_buttons.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/effects/overlays.hpp"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace wb {
namespace {

/// "Let's play and learn English together" in each script the interface is written in.
constexpr const char* sentences[] = {
    "Let's play and learn English together",
    "आइए खेलें और अंग्रेज़ी सीखें",
    "চলো খেলি আর ইংরেজি শিখি",
    "ఆడుతూ ఇంగ్లీష్ నేర్చుకుందాం",
    "အင်္ဂလိပ်စာ ကစားရင်း လေ့လာကြမယ်",
};

/// Draws whatever a test gives it, over the landscape.
class Easel : public Kind<Easel> {
public:
    // Set it before the first frame is drawn, because calling an empty std::function throws.
    // Variables it captures by reference must still exist whenever a frame is drawn.
    std::function<void()> paint;

private:
    void on_draw_interface() override;
};

void Easel::on_draw_interface()
{
    draw_sprite(spr::landscape, 0, 0);
    paint();
}

class UiDrawing : public testing::Test {
protected:
    Driver drive{empty_stage()};
    // Its depth of 10 puts it behind the widgets the galleries create at 0, so a panel it paints
    // does not cover them.
    Ref<Easel> easel = create<Easel>(0, 0, 10);
};

TEST_F(UiDrawing, ALabelNeverSpillsOutOfItsArea)
{
    const Rect area{100, 100, 160, 60};
    std::vector<std::string> labels(std::begin(sentences), std::end(sentences));
    labels.insert(labels.end(), {"OK", "Supercalifragilistic", "a#b#c#d#e"});
    std::vector<Rect> covered;
    easel->paint = [&] {
        for (const std::string& label : labels) covered.push_back(draw_label(area, label));
    };
    drive.step();
    // Nothing clears the list between frames, so the eight labels must give eight entries from
    // this one step. Stopping here also keeps the loop from indexing past the end.
    ASSERT_EQ(covered.size(), labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // An empty rectangle would pass both size checks below, so a label that was not drawn has
        // to be caught first.
        EXPECT_FALSE(covered[i].empty()) << labels[i];
        // One unit of slack: an area 160 wide accepts a label up to 161.
        EXPECT_LE(covered[i].width, area.width + 1) << labels[i];
        EXPECT_LE(covered[i].height, area.height + 1) << labels[i];
    }
}

// A label wraps where one line would shrink it too far, and only where its area has the height for the lines: a width
// limit of its own style kept "Selesaikan bangunan" on one shrunk line in a box with room for two.
TEST_F(UiDrawing, ALongLabelTakesTwoLinesOnlyWhereTheyDrawItLarger)
{
    const Rect roomy{0, 0, 200, 90};
    const Rect one_line_high{0, 0, 200, 34};
    struct Case {
        std::string text;
        Rect area;
        // The style's own limit. At 200 it is as wide as both areas, so a row with it must wrap
        // just like the matching row with 0.
        double max_width;
        int lines;
    };
    const Case cases[] = {
        {"Finish", roomy, 0, 1},
        {"Finish", roomy, 200, 1},
        {"Selesaikan bangunan", roomy, 0, 2},
        {"Selesaikan bangunan", roomy, 200, 2},
        {"Selesaikan bangunan", one_line_high, 0, 1},
        {"Selesaikan bangunan", one_line_high, 200, 1},
    };
    std::vector<Rect> covered;
    easel->paint = [&] {
        covered.clear();
        for (const Case& c : cases)
            covered.push_back(draw_label(c.area, c.text, {.size = 30, .max_width = c.max_width}));
    };
    drive.step();
    ASSERT_EQ(covered.size(), std::size(cases));
    for (std::size_t i = 0; i < covered.size(); ++i) {
        const Case& c = cases[i];
        const TextStyle style{.size = 30, .max_width = c.max_width};
        const double size = fitted_label_size(c.area, c.text, style);
        // The number of lines is not reported, so it is worked out from the covered height at the
        // size the fitting chose: 81 high with lines of 40 gives 2.03, rounded to 2.
        const int lines = static_cast<int>(std::lround(covered[i].height / line_height({.size = size})));
        SCOPED_TRACE(c.text + " in " + std::to_string(c.area.height) + ", limit " + std::to_string(c.max_width));
        EXPECT_EQ(lines, c.lines);
        TextStyle one_line = style;
        // Gives the single line the whole area to fit in, which makes its size the one that
        // wrapping has to match or beat.
        one_line.max_width = c.area.width;
        one_line.max_height = c.area.height;
        EXPECT_GE(size, fitted_text_size(c.text, one_line)) << "never smaller than on one line";
        if (c.text == "Finish") {
            EXPECT_EQ(size, 30) << "what fits stays as it was";
        }
    }
}

// A bar barely begun shows a sliver at its left end; its fill's round ends once drew a ball as wide as the bar is tall,
// which read as a good part done (a level of 460 points just begun, a mission's first step).
TEST(UiBars, AFillReachesNoFurtherThanItsShare)
{
#ifdef __SANITIZE_ADDRESS__
    // Its pixels are drawn by the graphics driver, whose own allocations are no leak of ours.
    __lsan::ScopedDisabler graphics_drivers_leak;
#endif
    // Declared before the driver, so the folder is still there for as long as the driver may write
    // pictures to it.
    ScratchFolder folder;
    Driver drive{{.shots = folder.path(), .room_start = [] {}}};
    const Rect area{100, 100, 400, 30};
    double share = 0;
    create<Easel>(0, 0, 10)->paint = [&] {
        // Hides the landscape, whose uneven colours could otherwise show around the bar and blur
        // the comparison of pixels.
        draw_rectangle({0, 0, 1280, 720}, colour::white);
        draw_bar(area, share, tone::green);
    };
    // Changes the share that the paint function holds by reference, then takes a picture with the
    // new value. A missing or unreadable picture throws at value().
    const auto seen = [&](double shown) {
        share = shown;
        drive.shot("bar.png");
        return decode_bitmap(read_file(folder.path() / "bar.png").value()).value();
    };
    // Compares with a pixel 20 short of the bar's right end, which counts as empty. That holds for
    // shares below 0.95; the largest used here is 0.5. The three channel differences must add up
    // to more than 40, so faint shading is not taken for fill.
    const auto filled_at = [&](const Bitmap& bar, double x) {
        const Pixel pixel = bar.at(int(x), int(area.centre().y));
        const Pixel empty = bar.at(int(area.right() - 20), int(area.centre().y));
        return std::abs(pixel.red - empty.red) + std::abs(pixel.green - empty.green) +
                   std::abs(pixel.blue - empty.blue) >
               40;
    };
    for (const double shown : {0.01, 0.03, 0.5}) {
        SCOPED_TRACE(shown);
        const Bitmap bar = seen(shown);
        // For a share of 0.01 the fill ends at 100 + 400 * 0.01 = 104, so x 102 must be filled and
        // 108 empty. A round end as wide as the bar's height of 30 would reach 130 and fail.
        const double end = area.x + area.width * shown;
        EXPECT_TRUE(filled_at(bar, area.x + 2)) << "some of it is filled";
        EXPECT_FALSE(filled_at(bar, end + 4)) << "and no more than its share";
    }
    EXPECT_FALSE(filled_at(seen(0), area.x + 2)) << "nothing filled is nothing drawn";
}

TEST(ColourTags, TheFirstOfEachKindCountsAndAllAreRemoved)
{
    // Two front colours are given, red and then blue. Red is kept because it comes first; the blue
    // tag has no effect but still disappears from the text. In the last check an ordinary
    // ampersand is not mistaken for a tag, so front stays empty.
    const TaggedText tagged = take_colour_tags("&amp;fc;&amp;c_red;Hot &amp;bc;&amp;c_white;&amp;fc;&amp;c_blue;tea");
    EXPECT_EQ(tagged.text, "Hot tea");
    EXPECT_EQ(tagged.front, colour::red);
    EXPECT_EQ(tagged.back, colour::white);
    EXPECT_FALSE(take_colour_tags("Tom &amp; Ann").front);
}

// The galleries below are for the eye. Without one they still fail on a missing picture or text.

TEST_F(UiDrawing, GalleryOfScripts)
{
    easel->paint = [] {
        draw_titled_panel({90, 80, 1100, 600}, "Languages");
        for (int i = 0; i < 5; ++i) draw_text_outline_auto(440, 180 + i * 105, sentences[i], 44, 620, colour::yellow);
    };
    // Rows are 105 apart and buttons 88 high, which leaves 17 between them.
    for (int i = 0; i < 5; ++i)
        createButtonTargeted(970, 185 + i * 105, 0, {}, {.text = sentences[i], .frame = i, .size = {340, 88}});
    drive.wait(0.5s);
    drive.shot("ui_scripts.png");
    for (const char* sentence : sentences) EXPECT_TRUE(drive.shows(sentence));
}

TEST_F(UiDrawing, GalleryOfWidgets)
{
    easel->paint = [] { draw_titled_panel({20, 50, 1240, 655}, "Widgets"); };
    createButtonTargeted<btn_simple_rect>(160, 150, 0, {}, {.text = "Listen", .icon = spr::glyph_speaker});
    createButtonTargeted<btn_login_rect>(400, 150, 0, {}, {.text = "I have forgotten my password"});
    createButtonTargeted<btn_ribbon_rect>(640, 150, 0, {}, {.text = "Review"});
    createButtonTargeted<btn_gui_next>(880, 150, 0, {}, {.text = "Play again"});
    createButtonTargeted<btn_gui_yes_text>(1120, 150, 0, {}, {.text = "Finish"});
    createButtonTargeted<btn_gui_yes>(100, 290, 0, {});
    createButtonTargeted<btn_gui_no>(210, 290, 0, {});
    createButtonTargeted<btn_game_gui_close>(320, 290, 0, {});
    createButtonTargeted<btn_icon_center>(430, 290, 0, {}, {.icon = spr::icon_gift})->do_sunray = true;
    createButtonTargeted<gui_yes_text_top>(560, 300, 0, {}, {.text = "Ready"});
    createButtonTargeted<btn_complex_mic>(780, 290, 0, {});
    createButtonTargeted<btn_setting_element>(1080, 290, 0, {}, {.text = "Language", .icon = spr::icon_globe});
    scp_create_checkbox(90, 430, 0, {.label = "Square"})->checked = true;
    scp_create_checkbox_circle(280, 430, 0, {.group = 0, .label = "Girl"});
    scp_create_checkbox_circle(500, 430, 0, {.group = 0, .label = "Boy", .side = LabelSide::left});
    scp_create_checkbox_switch(630, 430, 0, {.label = "Chat"});
    createButtonTargeted<btn_toggle>(960, 430, 0, {}, {.text = "Music"})->state = true;
    createButtonTargeted<btn_circle_with_text>(90, 530, 0, {}, {.text = "Easy", .frame = 1});
    createButtonLink(340, 530, 0, "example.org", false, {.text = "Our website"});
    createButtonLink<btn_link_custom_spr>(620, 530, 0, "example.org", true, {.text = "Help", .icon = spr::icon_hint});
    scp_create_text_only_button(870, 530, 0, "Register", {}, {.colour = colour::purple, .underline = true});
    scp_create_link(1080, 530, 0, "Privacy", "example.org");
    createButtonTargeted<btn_gui_ctab>(180, 630, 0, {}, {.text = "Friends"})->state = true;
    createButtonTargeted<btn_gui_ctab>(440, 630, 0, {}, {.text = "Chat"});
    createButtonTargeted<btn_simple_yes>(660, 630, 0, {}, {.scale = 0.8});
    create<obj_hand_animation>(660, 630, -1);
    drive.wait(0.5s);
    drive.shot("ui_widgets.png");

    // Opened after the first picture, because it would cover the widgets.
    scpGetUserConfirm(
        {.title = "error",
         .body = std::string(sentences[0]) + "##" + sentences[0] + ". " + sentences[0] + ". " + sentences[0],
         .isAcknowledge = true});
    drive.wait(1.5s);
    drive.shot("confirm_long.png");
}

TEST_F(UiDrawing, GalleryOfGuides)
{
    easel->paint = [] {
        int column = 0;
        for (const SpriteAsset& guide : {spr::guide_zavu, spr::guide_dove, spr::guide_zar}) {
            // Poses fill a block of two by two, the remainder choosing left or right. The last
            // guide's pose 3 lands at x 120 + (2 * 2 + 1) * 208 = 1160, y 530. A fifth pose would
            // land on top of the third.
            for (int pose = 0; pose < guide.frames; ++pose)
                draw_sprite(guide, 120 + (column * 2 + pose % 2) * 208, pose < 2 ? 190 : 530,
                            {.frame = pose, .scale = 0.6});
            ++column;
        }
    };
    drive.shot("ui_guides.png");
}

} // namespace
} // namespace wb
