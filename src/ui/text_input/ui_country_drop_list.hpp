#pragma once

#include "ui/lists/ui_scroller.hpp"
#include "ui/text_input/countries.hpp"

namespace wb {

/// The list of countries and their dial codes, over a darkened screen. A tap on a row picks it and closes the list; the
/// back key closes it and nothing beneath.
/// There is at most one; the dial-code box and the country-name box share it.
class ui_country_drop_list : public Kind<ui_country_drop_list> {
public:
    enum Event { open_or_close = 0, search = 2 };
    enum Alarm { search_soon = 0, settle = 1 };

    std::vector<Country> items_list;
    std::string input_text; ///< A dial code or the start of a name, which the search brings to the top.
    bool closed = true;

    /// The index of the top row.
    int first_list() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_global_release() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void toggle();
    void bring_match_to_top();
    Rect rows_area() const;
    void draw_row(int index) const;

    Ref<ui_scroller> scroller;
    double last_offset = 0;
};

/// True while the list is open, and for a moment after: the tap that closed it was not meant for what lies beneath.
bool country_list_has_pointer();

/// Closes the list when it is open.
void close_country_list();

} // namespace wb
