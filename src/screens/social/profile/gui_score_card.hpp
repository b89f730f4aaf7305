#pragma once

#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_window.hpp"

namespace wb {

/// Where the learner stands in one skill.
struct SkillStanding {
    std::string name; ///< As the settings spell it.
    int skill_index = 0;
    int cefr_level = 1;                ///< Never below the learner's own.
    double current_level_progress = 0; ///< A hundred for each level, plus the way through the present one.

    /// How full the segment of `cefr_level` is, from 0 to 1.
    double share() const;
};

/// A view of the profile: the learner's CEFR level and their six skills, each of which opens the games that train it.
/// It fades in, and goes with the profile's page.
class gui_score_card : public Kind<gui_score_card, p_window> {
public:
    enum Event { build_skills = 1, open_detail = 2, share_level = 3 };

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;

    void add_skill_buttons();
    void add_detail();
    void share();

    int cefr_level = 1;
    std::vector<SkillStanding> skills;
    Widgets page; ///< The skills, or one skill's games.
};

class btn_skill_set : public Kind<btn_skill_set, btn_parent> {
public:
    SkillStanding skill;

private:
    void on_create() override;
    void draw_content() const override;
};

/// One skill with the games that train it.
class gui_skill_detail : public Kind<gui_skill_detail> {
public:
    void show(const SkillStanding& shown);

private:
    void on_destroy() override;
    void on_draw_interface() override;

    SkillStanding skill;
    std::vector<int> mg_indexes;
    Ref<> list;
};

/// Starts a game from the score card, which comes back when the game is over.
class btn_mg_icon_small : public Kind<btn_mg_icon_small, btn_parent> {
public:
    int mg_index = 0;

private:
    void on_dispatch() override;
    void draw_content() const override;
};

} // namespace wb
