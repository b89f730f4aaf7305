#pragma once

#include "town/interaction/row/p_context_box_button.hpp"

// The buttons of the default row, at home and on a visit.
namespace wb {

/// Wears a badge while a minigame is new.
class obj_context_edu : public Kind<obj_context_edu, p_context_box_button> {
public:
    static Design look();

private:
    Design design() const override;
    void on_create() override;
    void draw_content() const override;

    bool has_news = false;
};

class obj_context_build : public Kind<obj_context_build, p_context_box_button> {
public:
    static Design look();

private:
    Design design() const override;
};

class obj_context_social : public Kind<obj_context_social, p_context_box_button> {
    Design design() const override;
};

class obj_context_alliances : public Kind<obj_context_alliances, p_context_box_button> {
    Design design() const override;
};

/// The way to other players' towns, to visit them.
class obj_context_explore : public Kind<obj_context_explore, p_context_box_button> {
    Design design() const override;
};

class obj_context_gohome : public Kind<obj_context_gohome, p_context_box_button> {
    Design design() const override;
};

/// Tells the hours to wait while the town cannot be liked again.
class obj_context_likecity : public Kind<obj_context_likecity, p_context_box_button> {
    Design design() const override;
    bool is_available() const override;
    void on_step() override;
};

/// Available until the owner has been asked or is a friend.
class obj_context_addfriend : public Kind<obj_context_addfriend, p_context_box_button> {
    Design design() const override;
    bool is_available() const override;
    void on_step() override;
};

} // namespace wb
