#pragma once

#include "town/fwd.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/panels/p_window.hpp"

namespace wb {

/// Shows a town object with its name, level and description. In the own town it offers to upgrade or demolish it.
class gui_info_slide_new : public Kind<gui_info_slide_new, p_slide_gui> {
public:
    enum Event { look_up_owner = 10 };

    Ref<p_building> target_object;

    Rect bounds() const override { return closed ? Rect{} : screen_area; }

private:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_opening() override;
    void on_opened() override;
    void on_closing() override;
    void on_draw_interface() override;

    void add_actions(const p_building& object);
    /// Asks the server for the learner's own entry when the cache lacks it, if `ask`.
    void check_owner(bool ask) const;

    int t_id = 0;
    int level = 1;
    Colour paint = colour::white;
    std::string level_text; ///< Empty for what has no levels.
    std::string name;
    std::string description;
};

/// A button of that slide: it runs its `action_id` as a context action on `calling_object`, then tells its parent.
class p_btn_i : public Kind<p_btn_i, btn_parent> {
public:
    Ref<p_building> calling_object;

private:
    void on_create() override;
    void on_dispatch() override;
};

} // namespace wb
