/*
 * Shows texts as tappable rows, either in a scrolling list or under a dropdown header.
 * elements_list holds the texts; no row appears until a build event has build_rows turn them into
 * buttons inside a scroller. A tapped row stores its text in the list's element_clicked and then
 * raises the list's row_tapped: the scrollable list passes that on to its parent, the dropdown
 * takes the text over and closes. After a change to elements_list the build event is needed again.
 */
#include "ui/lists/text_lists.hpp"

#include "art/kit.hpp"
#include "ui/drawing/text.hpp"

#include <algorithm>

namespace wb {
namespace {

constexpr double row_height = 40;
constexpr double row_text_size = 22;
constexpr double window_top = 40;
constexpr double bar_room = 30;
constexpr double least_list_height = 150;
constexpr Vec2 header_size{190, 56};
constexpr double dropped_height = 180;
constexpr Seconds drop_time = 0.3s;

} // namespace

void p_text_list::on_destroy()
{
    scp_ui_destroy_list_elements();
}

void p_text_list::scp_ui_destroy_list_elements()
{
    // The scroller destroys its rows as it goes, so only the references are left to clear.
    destroy_instance(scroller);
    objects_list.clear();
}

void p_text_list::build_rows(Rect window, int event, bool selectable)
{
    scp_ui_destroy_list_elements();
    scroller = create_scroller(window, elements_layer());
    double row_y = window.y + row_height / 2;
    for (const std::string& text : elements_list) {
        const auto row =
            createButtonParented<ui_list_element>(window.centre().x, row_y, elements_layer(), {this, event},
                                                  {.text = text, .size = {window.width, row_height}});
        row->selectable = selectable;
        objects_list.push_back(scroller->add(row));
        row_y += row_height;
    }
    // Counts the rows alone, without the margin add_row leaves below them: three rows give 120,
    // just the height of the dropdown's window, so there is nothing to scroll.
    scroller->content_height = row_height * static_cast<double>(elements_list.size());
}

void ui_list_element::on_create()
{
    Super::on_create();
    do_pulse = false;
    p_xscale_dest = p_yscale_dest = 0.9;
}

void ui_list_element::on_dispatch()
{
    if (const auto list = Ref<>(_parent.first()).as<p_text_list>()) {
        // Stored before Super raises the list's event, whose handler reads it. Of selectable rows
        // with equal text only the tapped one is marked, but element_clicked cannot tell them
        // apart.
        list->element_clicked = text;
        for (const auto row : list->objects_list)
            if (row && selectable) row->is_selected = row.get() == this;
    }
    Super::on_dispatch();
}

void ui_list_element::draw_content() const
{
    const Rect area = Rect::centred(0, 0, width, height).grown(-2);
    if (is_selected) draw_rounded_rectangle(area, 12, colour::yellow);
    draw_label(area.grown(-2), text, {.size = row_text_size});
}

void ui_scrollable_list::on_user_event(int event)
{
    switch (event) {
    case build: return rebuild();
    case row_tapped: return perform_event(parent, parent_event);
    case hide_or_show: return toggle_rows();
    }
}

Rect ui_scrollable_list::window() const
{
    // x is the middle and y the top. The default size at (0, 0) gives x -100, y 40, 170 wide and
    // 220 high, with 30 kept free at the right for the scroll bar.
    return {x - list_width / 2, y + window_top, list_width - bar_room, list_height - 2 * window_top};
}

void ui_scrollable_list::rebuild()
{
    list_height = std::max(list_height, least_list_height);
    build_rows(window(), row_tapped, true);
    // The scroller is a new one, so an earlier hide has to be applied to it again.
    scroller->visible = list_elements_active;
}

void ui_scrollable_list::toggle_rows()
{
    list_elements_active = !list_elements_active;
    if (scroller) scroller->visible = list_elements_active;
}

void ui_scrollable_list::on_draw_interface()
{
    if (!scroller || !list_elements_active) return;
    const Rect rows = window().grown(10);
    draw_nine_slice(spr::inset, {rows.x, rows.y, rows.width + bar_room + 4, rows.height}, {.alpha = image_alpha});
}

void ui_dropdown_list::on_create()
{
    hit_size = header_size;
}

void ui_dropdown_list::on_user_event(int event)
{
    switch (event) {
    case open_or_close: return toggle();
    case build:
        return build_rows({x - header_size.x / 2 + 6, y + window_top, header_size.x - 48, 3 * row_height}, row_tapped,
                          false);
    case row_tapped: text = element_clicked; return toggle();
    }
}

void ui_dropdown_list::on_press()
{
    was_pressed = visible && !is_behind_dialog(*this);
}

void ui_dropdown_list::on_release()
{
    if (was_pressed) toggle();
}

void ui_dropdown_list::on_global_release()
{
    // Forgets a press that ended off the header, so a later release over it does not toggle.
    // on_release has to run before this, or a tap would not open the list.
    was_pressed = false;
}

void ui_dropdown_list::toggle()
{
    closed = !closed;
    // Also drops the pending build of an unfinished unroll, so closing early does not leave rows
    // under a closed header.
    stop_tweens();
    const Tween unroll = tween(list_length).to(closed ? 0 : 1).over(drop_time);
    if (closed)
        scp_ui_destroy_list_elements();
    else
        unroll.then([this] { user_event(build); });
}

void ui_dropdown_list::on_draw_interface()
{
    const Placed local(placement());
    const Rect header = Rect::centred(0, 0, header_size.x, header_size.y);
    // Starts at the header's middle and is drawn first, so the header covers its top edge.
    if (list_length > 0) draw_nine_slice(spr::inset, {header.x, 0, header.width, dropped_height * list_length});
    draw_nine_slice(spr::button, header, {.frame = tone::blue});
    draw_label({header.x + 12, header.y + 4, header.width - 58, header.height - 16}, text,
               {.size = row_text_size, .colour = colour::white, .outline = 2});
    draw_sprite(spr::glyph_left, header.right() - 28, -4, {.scale = 0.4, .angle = 90 * list_length});
}

void scp_ui_list_add_elements(p_text_list& list, const std::vector<std::string>& texts)
{
    list.elements_list.insert(list.elements_list.end(), texts.begin(), texts.end());
}

void scp_ui_list_reset_elements(p_text_list& list, const std::vector<std::string>& texts)
{
    list.elements_list = texts;
}

void scp_ui_list_update_element(ui_scrollable_list& list, const std::string& old_text, const std::string& new_text)
{
    // Changes the first match only. The rows are rebuilt and the last tap forgotten even when
    // nothing matched.
    if (const auto found = std::ranges::find(list.elements_list, old_text); found != list.elements_list.end())
        *found = new_text;
    list.element_clicked.clear();
    list.user_event(ui_scrollable_list::build);
}

void scp_ui_dropdown_list_select_element(ui_dropdown_list& list, const std::string& text)
{
    if (std::ranges::count(list.elements_list, text) > 0) list.text = list.element_clicked = text;
}

} // namespace wb
