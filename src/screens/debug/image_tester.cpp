/*
 * Shows the pictures of one folder in a modal window, one at a time. Creation lists and sorts the
 * names and shows the first; the buttons then send events to `on_user_event`, which steps,
 * switches the timed stepping or closes. `step` and the timer share `i`, `stepping` and
 * `stepping_timer`, and drawing reads `t_file` and `s_image` as they stand.
 */
#include "screens/debug/image_tester.hpp"

#include "art/kit.hpp"
#include "platform/files.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

namespace wb {
namespace {

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 620, 620);
constexpr double title_y = -270;
constexpr double file_line_y = -205;
constexpr double counter_y = 255;
constexpr double picture_room = 360;
constexpr Vec2 next_offset{190, 255};
constexpr Vec2 stepping_offset{-190, 255};
constexpr Vec2 close_offset{300, -290};
constexpr Vec2 button_size{180, 64};

std::string upper(std::string name)
{
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

} // namespace

std::vector<std::string> listed_in_folder_order(std::vector<std::string> names)
{
    // Upper case matters for more than letters: "ab.png" comes before "a_b.png", because 'B' (66)
    // is below '_' (95), while 'b' (98) would be above it. Names that differ only in case may come
    // out in either order.
    std::ranges::sort(names, [](const std::string& a, const std::string& b) { return upper(a) < upper(b); });
    return names;
}

void oImageTest::on_create()
{
    Super::on_create();
    log_info("Start Image Tester");
    std::vector<std::string> found;
    for (std::string& name : files().list(s_path)) {
        log_info("Found File --- " + name);
        found.push_back(std::move(name));
    }
    // An empty folder leaves the single entry "undefined", so `fArray` has an element 0 for
    // `show(0)` to read.
    if (!found.empty()) fArray = listed_in_folder_order(std::move(found));
    log_info(fmt::format("Files Loaded - Size = {}", fArray.size()));
    log_info(fmt::format("Files Loaded - List = {}", fmt::join(fArray, ",")));
    show(0);
    set_transition({.fade = true, .grow = true, .ease = Ease::out_back});
    open_window();
}

void oImageTest::on_destroy()
{
    Super::on_destroy();
    restore_context_row();
}

void oImageTest::on_opened()
{
    btn_next = widgets.add(
        createButtonTargeted(x + next_offset.x, y + next_offset.y, elements_layer(), {this, next_image},
                             {.text = "Next", .sprite = spr::button, .frame = tone::green, .size = button_size}));
    btn_prev = widgets.add(
        createButtonTargeted(x + stepping_offset.x, y + stepping_offset.y, elements_layer(), {this, switch_stepping},
                             {.text = "Auto: Off", .sprite = spr::button, .frame = tone::blue, .size = button_size}));
    btn_close = widgets.add(createButtonTargeted(x + close_offset.x, y + close_offset.y, elements_layer(),
                                                 {this, leave}, {.sprite = spr::button_close, .scale = 0.7}));
}

void oImageTest::show(int position)
{
    // `position` must be a valid index of `fArray`; it is not checked here.
    i = position;
    // Cleared before the early return, so the placeholder entry draws the question mark and not
    // the previous picture.
    s_image = {};
    const std::string& name = fArray[static_cast<std::size_t>(i)];
    t_file = s_path + name;
    if (name == "undefined") return;
    log_info(fmt::format("Load sprite {} - {}", i, t_file));
    s_image = load_sprite(t_file, 1);
}

void oImageTest::step()
{
    log_info("Image Tester Next Image");
    s_image = {};
    // Past the last picture `i` stays where it is and no timer is started, so timed stepping ends
    // here.
    if (i + 1 >= std::ssize(fArray)) {
        t_file = "EOL";
        return;
    }
    show(i + 1);
    // The pending test keeps to one timer when Next is tapped while pictures advance by
    // themselves.
    if (stepping && !stepping_timer.pending())
        stepping_timer = after(1s, [this] {
            // Switching off does not cancel the timer, so the flag is asked again when it fires.
            if (stepping) step();
        });
}

void oImageTest::on_back()
{
    user_event(leave);
}

void oImageTest::on_user_event(int event)
{
    switch (event) {
    case next_image: return step();
    case switch_stepping:
        stepping = !stepping;
        if (btn_prev) btn_prev->text = stepping ? "Auto:On" : "Auto:Off";
        // Off and on again within a second reuses the timer still running, so the next picture can
        // come sooner than a full second.
        if (stepping && !stepping_timer.pending())
            stepping_timer = after(1s, [this] {
                if (stepping) step();
            });
        return;
    case leave:
        s_image = {};
        close_window();
        return;
    default: Super::on_user_event(event);
    }
}

void oImageTest::on_draw_interface()
{
    draw_backdrop();
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_title_ribbon(Rect::centred(0, title_y, 360, 70), "Image Tester", tone::purple);
    draw_label(Rect::centred(0, file_line_y, 560, 40), t_file, {.size = 22});
    if (s_image) {
        // Large pictures shrink to fit 360 and small ones are not enlarged: 720 by 480 gives 360 /
        // 720 = 0.5, while 200 by 100 gives 1.8, cut to 1.
        const double scale = std::min(1.0, picture_room / std::max<double>(s_image.width, s_image.height));
        draw_sprite(s_image, 0, 10, {.scale = scale});
    } else {
        draw_sprite(spr::glyph_question, 0, 10, {.tint = colour::faded_ink});
    }
    // Counts from zero: ten files run from "0 of 9" to "9 of 9".
    draw_text(0, counter_y, fmt::format("{} of {}", i, std::ssize(fArray) - 1), {.size = 26});
}

} // namespace wb
