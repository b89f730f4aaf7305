#pragma once

#include "ui/buttons/btn_parent.hpp"
#include "ui/lists/ui_scroller.hpp"

namespace wb {

class ui_list_element;

/// What the two lists of texts share: rows 40 high in a scroller, and the text that was tapped last.
class p_text_list : public Kind<p_text_list> {
public:
    std::vector<std::string> elements_list;
    std::vector<Ref<ui_list_element>> objects_list;
    std::string element_clicked;
    Ref<ui_scroller> scroller;

protected:
    void on_destroy() override;

    /// A tap on a row runs this list's `event`.
    void build_rows(Rect window, int event, bool selectable);
    void scp_ui_destroy_list_elements();
};

/// A row of such a list.
class ui_list_element : public Kind<ui_list_element, btn_parent> {
public:
    bool selectable = false;
    bool is_selected = false;

private:
    void on_create() override;
    void on_dispatch() override;
    void draw_content() const override;
};

/// A list that hangs from its position and reports the tapped row to its owner.
class ui_scrollable_list : public Kind<ui_scrollable_list, p_text_list> {
public:
    enum Event { build = 0, row_tapped = 1, hide_or_show = 15 };

    double list_width = 200;
    double list_height = 300;
    Target parent;
    int parent_event = no_event;
    bool list_elements_active = true;

private:
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void rebuild();
    void toggle_rows();
    Rect window() const;
};

/// A header that shows the chosen text and opens a short list to choose from.
class ui_dropdown_list : public Kind<ui_dropdown_list, p_text_list> {
public:
    enum Event { open_or_close = 0, build = 1, row_tapped = 2 };

    std::string text = "---";
    bool closed = true;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_press() override;
    void on_release() override;
    void on_global_release() override;
    void on_draw_interface() override;

    void toggle();

    bool was_pressed = false;
    double list_length = 0; ///< How far it has unrolled, from 0 to 1.
};

void scp_ui_list_add_elements(p_text_list& list, const std::vector<std::string>& texts);
void scp_ui_list_reset_elements(p_text_list& list, const std::vector<std::string>& texts);

/// Replaces one text and builds the rows anew.
void scp_ui_list_update_element(ui_scrollable_list& list, const std::string& old_text, const std::string& new_text);

/// Nothing for a text that is not in the list.
void scp_ui_dropdown_list_select_element(ui_dropdown_list& list, const std::string& text);

} // namespace wb
