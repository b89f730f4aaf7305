#pragma once

#include "multiplayer/challenge/challenge_listener.hpp"
#include "screens/social/profile/avatar_buttons.hpp"
#include "screens/social/profile/profile.hpp"
#include "server/replies/social_replies.hpp"
#include "ui/panels/p_modal_gui.hpp"

namespace wb {

class p_btn_text_box;

/// Marks the profile windows. While one is open, only its own close button works.
class p_profile_modal : public Kind<p_profile_modal, p_modal_gui> {
protected:
    void on_create() override;
};

/// The card of the learner, or of the mayor they are visiting. At home it also changes their names and avatar, and
/// has tabs for their achievements and skills. The prologue uses it to ask for the names.
class gui_player_profile : public Kind<gui_player_profile, p_profile_modal>,
                           public AvatarChoice,
                           public ChallengeListener {
public:
    enum Event { open_or_close = 0, build_view = 1, switch_view = 5, save = 8 };

    void on_challenge_sent() override { user_event(open_or_close); }
    enum Alarm { favourites_arrived = 2 };

    int shown_view = profile_view::card;  ///< The opener may set it.
    std::vector<int> favorite_games_list; ///< As the server last gave them.
    std::vector<Ref<btn_parent>> card_buttons;

private:
    /// What the card says.
    struct Person {
        UserId iUID = 0;
        std::string s_mayor_name;
        std::string s_city_name;
        int i_player_avatar = 0;
        int i_player_level = 0;
        int i_likes = 0;
    };

    struct Favourite {
        int game = 0;
        std::string name;
        Sprite icon;
    };

    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;
    void on_opening() override;
    void on_opened() override;
    void on_closing() override;

    static Person person();
    void show(int wanted);
    void build();
    void save_choice();
    bool save_typed_names();
    void start_registration();

    void add_tabs();
    void add_close_button();
    void add_card_controls();
    void add_avatar_tiles();
    void add_name_boxes();
    void add_achievements();
    void add_avatar_editor(Vec2 picture);
    Ref<btn_parent> add_switch(Vec2 place, int to_view, ButtonOptions options);
    Ref<p_btn_text_box> add_name_box(const Type& type, double row, const Sprite& icon);
    bool shows_hint() const;

    void draw_card() const;
    void draw_figures(const Person& shown) const;
    void draw_favourites() const;
    void add_favourite_tiles();
    void draw_names_panel() const;

    Widgets page; ///< The controls of the shown view.
    std::vector<Ref<btn_parent>> tabs;
    Ref<p_btn_text_box> mayor_box;
    Ref<p_btn_text_box> city_box;
    std::string mayor_name; ///< What was typed, kept while the avatars are shown.
    std::string city_name;
    std::vector<Favourite> favourites;
    double iPopulation = 0;
    double iHappy = 0;
    int hand_app = 0;     ///< How often an editor was opened, which moves the hint on.
    int view_profile = 0; ///< Switches since an editor was last left.
    bool has_switched = false;
    double hint_alpha = 0;
};

} // namespace wb
