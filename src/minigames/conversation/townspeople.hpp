#pragma once

#include "runtime/draw.hpp"
#include "runtime/object.hpp"

#include <string>

namespace wb {

class obj_hand_animation;
class p_conversation_game;

/// One of the eleven townspeople. On the square a tap on one opens a talk; in the chat screen the same figure, cut to
/// its upper half, stands for the partner. It arrives and leaves by fading or sliding, and glows now and then to be
/// noticed until the first tap.
class mg_11_character : public Kind<mg_11_character> {
public:
    enum Event { appear_or_leave = 0, blink_toggle = 1, blink_end = 2, ready = 3, shine_pulse = 4 };

    int avatar = 0;
    int convo_id = 0;
    int character_position = -1;
    int random_position = -1;
    Ref<> _parent;
    bool clickable = false;
    bool already_clicked = false; ///< A friend.
    bool failed = false;
    bool spawned = false;
    bool fade_in_out = false;
    bool ignore_chat_screen = false;
    bool draw_shadow = true;
    bool trimmed = false; ///< Only the upper half is drawn.
    bool shine = false;
    double image_alpha_3 = 0; ///< The halo.
    bool blink = false;
    bool blinking = false;
    double start_x = 0;
    double start_y = 0;
    double final_x = 0;
    double final_y = 0;

    /// Fades in or out over 0.7 s; coming back, the halo starts again one place after another.
    void show(bool visible);

private:
    void on_user_event(int event) override;
    void on_release() override;
    void on_destroy() override;
    void on_draw_interface() override;

    void appear();
    void leave();
    void become_ready();
    void pulse();
    void take_tap();
    void stop_shining();
    Ref<p_conversation_game> game() const;
    bool has_played() const;

    Ref<obj_hand_animation> tap_hint;
    DelayedCall next_pulse;
    bool is_ready = false;
};

/// Where a townsperson comes from.
enum class Entry { left, right, fade };

struct TownspersonSetup {
    Vec2 at;
    int layer = 0;
    Entry from = Entry::fade;
    int look = 0;
    double scale = 1;
    bool clickable = false;
    Ref<> parent;
    int question_id = 0;
    int place = -1;
    bool trim = false;
    bool ignore_chat_screen = false;
};

/// Makes a townsperson and lets them appear. One with a game as parent joins its square.
Ref<mg_11_character> scp_mg_11_create_chat_character(const TownspersonSetup& setup);

/// Everyone on the square fades in, or out.
void scp_mg11_show_hide_all_characters(bool show);

/// Counts one ended talk once, whoever of the same look reports it.
void scp_mg_11_add_to_talked_array(p_conversation_game& game, int outcome);

/// The name of a look, from the game's data.
std::string scp_mg_11_get_char_name_by_id(int look);

/// A look's portrait in its frame: in colour, or black in a grey frame.
void scp_mg_11_draw_big_avatar(double x, double y, int look, bool disabled, double alpha = 1);

/// A look's whole figure. Its origin is its middle.
void draw_townsperson(int look, Vec2 at, double scale, const Look& look_of);

/// The frame of the play area, a box for each person on the square with the outcome of each talk, and the name of
/// the category.
class mg_11_header : public Kind<mg_11_header> {
public:
    Ref<p_conversation_game> _parent;
    std::string s_category_name_for_draw;

    /// The rim around the square; the category's name stands below it.
    Rect frame() const;

private:
    void on_draw_interface() override;
};

/// Slides down after a talk to show whom the learner befriended, or not, and tells the game when it goes again.
class mg_11_made_new_friend : public Kind<mg_11_made_new_friend> {
public:
    std::string name;
    int char_id = 0;
    bool success = false;
    Ref<> _parent;
    int _parent_event = -1;
    bool closed = true;

    void open_or_close();

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    double resting_y = 0;
};

/// Opens the box now and closes it after the delay.
Ref<mg_11_made_new_friend> scp_mg_11_create_acquired_new_friend(Vec2 at, int layer, const std::string& name, int look,
                                                                Seconds close_after, bool success, Ref<> parent,
                                                                int parent_event);

} // namespace wb
