/*
 * Shows the supported languages as pages of flag buttons. on_create finds the page of the current
 * language; once the panel has dropped in, build_widgets adds the close button, the flags and, for
 * more than one page, the arrows. The buttons report back as user events: an arrow rebuilds the
 * flags for another page, and a flag leads to note_choice, which either keeps the picker open or
 * closes it.
 */
#include "ui/language/gui_select_language.hpp"

#include "art/kit.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "data/localisation/localisation.hpp"
#include "ui/language/btn_flag_lang.hpp"

namespace wb {
namespace {

constexpr int columns = 3;
constexpr int flags_per_page = 6;

// Round the panel's centre.
constexpr Rect panel_area = Rect::centred(0, 0, 720, 500);
constexpr Rect ribbon_area = Rect::centred(0, -246, 480, 80);
constexpr Vec2 first_flag{-210, -136};
constexpr Vec2 flag_pitch{210, 180};
constexpr Vec2 close_offset{342, -232};
constexpr double arrow_offset = 366;
constexpr double dots_y = 202;
constexpr double dot_pitch = 28;

constexpr TextStyle title_style{.size = 34, .colour = colour::white, .max_width = 420, .outline = 4};

} // namespace

void gui_select_language::on_create()
{
    Super::on_create();
    move_to(screen_centre);
    languages = supported_languages();
    language_before = global().lang;
    const auto place = std::ranges::find(languages, global().lang);
    // Index 7 gives 7 / 6 = page 1. A language that is not in the list leaves the page at 0.
    if (place != languages.end()) page = static_cast<int>(place - languages.begin()) / flags_per_page;
    image_alpha = 0;
}

void gui_select_language::on_destroy()
{
    flags.dismiss();
    Super::on_destroy();
}

void gui_select_language::play_entrance()
{
    image_alpha = 1;
    tween(image_alpha_2).to(1).over(spawn_in_time);
    // The widgets wait until the panel has landed, since add_buttons computes their places from
    // the x and y of that moment.
    tween(y).from(-panel_area.height / 2).to(screen_centre.y).over(spawn_in_time).ease(Ease::out_back).then([this] {
        user_event(build_widgets);
    });
}

void gui_select_language::on_user_event(int event)
{
    // An event can still arrive after closing, such as build_widgets from the entrance's tween,
    // and must not add buttons then.
    if (closed) return;
    switch (event) {
    case open_or_close: return leave();
    case build_widgets: return add_buttons();
    case turn_page: return show_page(scp_wrap_int(page + action_id, 0, page_count() - 1));
    case flag_tapped: return note_choice();
    }
}

void gui_select_language::on_key_release(Key key)
{
    if (key == Key::back) user_event(open_or_close);
}

void gui_select_language::add_buttons()
{
    widgets.add(createButtonTargeted(x + close_offset.x, y + close_offset.y, elements_layer(), {this, open_or_close},
                                     {.sprite = spr::button_close}));
    show_page(page);
    if (page_count() < 2) return;
    for (const int direction : {-1, 1}) {
        widgets.add(createButtonTargeted(x + direction * arrow_offset, y, elements_layer(), {this, turn_page},
                                         {.action = direction,
                                          .sprite = spr::button_round,
                                          .frame = tone::yellow,
                                          .icon = direction < 0 ? spr::glyph_left : spr::glyph_right}));
    }
}

void gui_select_language::show_page(int number)
{
    page = number;
    flags.dismiss();
    int slot = 0;
    for (const std::string& code :
         languages | std::views::drop(page * flags_per_page) | std::views::take(flags_per_page)) {
        // Slot 4 gives row 1, column 1: in the middle column, 44 below the panel's centre, before
        // the 40 that scp_spawn_flag_button adds.
        const auto [row, column] = std::div(slot++, columns);
        const auto flag = scp_spawn_flag_button(*this, x + first_flag.x + column * flag_pitch.x,
                                                y + first_flag.y + row * flag_pitch.y, code);
        flag->_target = this;
        flag->_target_event = flag_tapped;
        flags.add(flag);
    }
}

void gui_select_language::note_choice()
{
    // The button switches the language before it reports. With "en" at the start, a first tap on
    // "de" sets has_switched and stays; a first tap on "en", or any second tap, leaves.
    if (std::exchange(has_switched, true) || global().lang == language_before) leave();
}

void gui_select_language::leave()
{
    flags.dismiss();
    scale_out();
}

int gui_select_language::page_count() const
{
    // Rounds up: 7 languages make (7 + 5) / 6 = 2 pages, 6 make one and an empty list none.
    return (static_cast<int>(languages.size()) + flags_per_page - 1) / flags_per_page;
}

void gui_select_language::on_draw_interface()
{
    draw_rectangle(screen_area, colour::ink, 0.5 * image_alpha_2);
    const Placed local(placement());
    draw_nine_slice(spr::panel, panel_area);
    draw_nine_slice(spr::ribbon, ribbon_area, {.frame = tone::purple});
    draw_text(0, ribbon_area.centre().y - 6, localizedString("choose_lang"), title_style);
    // Centres the row of dots: two pages put them at -14 and 14.
    for (int dot = 0; dot < page_count(); ++dot)
        draw_circle({(dot - (page_count() - 1) / 2.0) * dot_pitch, dots_y}, 8,
                    dot == page ? colour::purple : colour::sand);
}

} // namespace wb
