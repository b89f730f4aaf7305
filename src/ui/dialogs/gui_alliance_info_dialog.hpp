#pragma once

#include "core/layers.hpp"
#include "ui/fwd.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <functional>
#include <string>

namespace wb {

/// What the gift chooser hands its opener.
struct GiftChoice {
    std::string gift_type; ///< "cash", "stars" or "xp".
    int gift_qnt = 0;
};

/// Inherited by a screen that hosts these dialogs: while it is open, one that closes gives nothing back to the town or
/// the settings beneath.
class InfoDialogHost {
protected:
    ~InfoDialogHost() = default;
};

/// The lighter of the game's two dialogs: a title, a text and one or two buttons, or the three gifts one may send to
/// an alliance member. Its creator sets the fields at once; it opens a frame later.
class gui_alliance_info_dialog : public Kind<gui_alliance_info_dialog, p_modal_gui> {
public:
    enum Event { open_or_close = 0, build_buttons = 1, confirmed = 2, declined = 3, gift_chosen = 4, box_toggled = 5 };
    enum BoxPurpose { stores_nothing = -1, registration_reminder = 0 };

    std::string title;
    std::string text;
    double text_scale_modifier = 0; ///< Taken off the text's scale.

    bool is_inform_dialog = true; ///< One button rather than yes and no.
    std::string btn_text;         ///< Of the single button, or the one that declines; "Back" at first.
    std::string btn_text_2;       ///< Of the one that confirms; "Yes" at first.
    int index_3 = 3;              ///< The look of the button that confirms: 0 purple, 1 grey, 2 blue, 3 green.
    int index_2 = 2;              ///< And of the other.
    Target _parent;               ///< Hears the single button, or the one that confirms.
    int _parent_event = no_event;
    Target _parent_2; ///< Hears the one that declines; `_parent` does when this is not set.
    int _parent_event_2 = no_event;
    bool destroy_self_on_click = true;

    bool create_checkbox_btn = false;
    int checkbox_action_id = stores_nothing;
    double checkbox_x_mod = 0;

    bool _draw_icon = false; ///< An alliance's badge stands beside the text.
    Sprite _alliance_icon;
    int _alliance_image_index = 0;

    bool is_gift_dialog = false;
    std::function<void(const GiftChoice&)> on_gift_chosen; ///< Set by its opener.
    std::string json_gift_timeleft; ///< Seconds until each kind may be sent again. A kind it lacks is ready.

    // A second dialog that follows when the learner declines; "Exit" and its question unless the texts are set.
    bool create_new_dialog_on_destroy = false;
    std::string new_title;
    std::string new_text;
    Target new_parent; ///< `_parent` unless set.
    int new_parent_event = 8;
    int new_parent_event_2 = no_event;
    bool new_is_inform_dialog = false;

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_opened() override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void add_buttons();
    void add_gifts();
    void confirm();
    void decline();
    void hand_over_gift();
    void store_box_choice() const;
    void open_follow_up() const;

    bool no_pressed = false;
    Ref<btn_checkbox> checkbox_btn;
};

/// An info dialog in the middle of the screen, with finished texts.
Ref<gui_alliance_info_dialog> show_info_dialog(std::string title, std::string text, int layer = layer_modals);

} // namespace wb
