#pragma once

#include "runtime/sprite.hpp"
#include "ui/panels/p_window.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class btn_parent;

/// One feature of the town that the help explains.
struct HelpItem {
    std::string_view name; ///< Text keys: its name and its explanation.
    std::string_view detail;
    const SpriteAsset* icon;
    int tone;
};

/// The twelve items, in the order that the hidden tap sequences count them from 1.
extern const std::array<HelpItem, 12> help_items;

/// The town's twelve features on two pages; a tap on one opens its explanation. It lies in the settings window's help
/// tab, or stands alone for context action 51.
class gui_help_slide : public Kind<gui_help_slide, p_window> {
public:
    enum Event { open_or_close = 0, turn_page = 3, back = 15 };

    int cur_page = 1;
    std::string caption;               ///< A hidden tap sequence changes it, and the settings then show it.
    bool greeted = false;              ///< A hidden tap sequence has been entered.
    std::vector<int> entered_sequence; ///< The items tapped for a hidden sequence, oldest first.

    /// Lies in the settings window's help tab, which takes the back request.
    void host_in_settings();

    /// The item whose row holds that point of the interface, on the page on show; 0 for none.
    int item_at(Vec2 point) const;

    /// The card that holds the list, where it stands now.
    Rect card_box() const;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_key_release(Key key) override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void show_page(int page);
    void hear_tap(int item);

    bool in_settings = false;
    double items_alpha = 0;
    bool can_key = false;
    int taps_heard = 0;
    Ref<btn_parent> previous_page;
    Ref<btn_parent> next_page;
};

/// One feature's icon, name and explanation, over the help list.
class gui_help_detail : public Kind<gui_help_detail, p_window> {
public:
    int item_index = 0; ///< The item's number less one.

    /// The card, and the rays that shine from behind the icon, in interface coordinates.
    Rect panel_box() const;
    Rect rays_box() const;

private:
    struct Layout {
        Vec2 icon;
        double name_row = 0;
        Rect text_area;
        double ray_scale = 0;
    };
    Layout layout() const;

    void on_create() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_opened() override;
    void on_draw_interface() override;
};

} // namespace wb
