#pragma once

#include "runtime/values.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <string>

namespace wb {

/// The player a social popup or card shows: mayor, town, avatar and alliance.
struct PersonCard {
    UserId id = 0;
    std::string name; ///< The mayor.
    std::string town;
    int avatar = -1;
    int level = 0;
    std::string alliance;
    bool pending = false; ///< A friend request to this player waits for an answer.

    bool is_known() const { return !name.empty() && !town.empty() && avatar != -1; }
};

/// The small popup of the social screens: a message, perhaps the player it is about, and an OK button, or two
/// buttons that answer a question for the screen that opened it. While it is open, the rows and tabs behind it take
/// no taps, so its buttons act on the player it shows.
class popup_screen : public Kind<popup_screen, p_modal_gui> {
public:
    enum Event { open_or_close = 0, first_pressed = 1, second_pressed = 2 };
    static constexpr int plain_close = 15; ///< A button event that the openers leave unhandled.

    Target _parent;
    int btn_1_event = plain_close;
    int btn_2_event = no_event;
    int btns_number = 1;
    Ref<btn_parent> btn_1;
    Ref<btn_parent> btn_2;
    Sprite btn_1_sprite; ///< The icons; a lone button always shows the OK mark.
    Sprite btn_2_sprite;
    int btn_1_image_index = 0;
    int btn_2_image_index = 0;

    std::string text;
    double text_scale = 1.2;
    bool draw_player_info = true;
    PersonCard player;

    bool leaving = false;       ///< A button was pressed; it is on its way out.
    bool back_declines = false; ///< A question whose one button acts: the back key is its no, and only closes.

    /// Fills the player block in later, when the player's details arrive.
    void show_player(const PersonCard& card);

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void press(int event);
    bool refused = false;
};

/// What an opener gives `create_popup_screen`.
struct PopupOptions {
    Target parent;
    int yes_event = popup_screen::plain_close;
    std::string text;
    Sprite yes_sprite;
    int yes_frame = 0;
    int no_event = no_event_given;
    Sprite no_sprite;
    int no_frame = 0;
    PersonCard player;

    static constexpr int no_event_given = -4;
};

/// Opens the popup in the middle of the screen, unless one is open already: then the handle is empty.
Ref<popup_screen> create_popup_screen(const PopupOptions& options, int layer);

/// Whether a popup is there that no button has answered yet.
bool popup_is_open();

} // namespace wb
