#pragma once

#include "runtime/object.hpp"
#include "town/fwd.hpp"

namespace wb {

/// The panel over a mode's buttons: what to do now, or what the job costs. When the job cannot be done, it takes the
/// confirm button away. Its creator sets the fields at once; it looks at them a frame later.
class gui_context_tooltip : public Kind<gui_context_tooltip> {
public:
    enum Event { fade_out = 0, evaluate = 1 };
    enum class Mode { prompt = 0, costs = 1, reward = 10 };

    std::string prompt_string;
    Mode cost_mode = Mode::prompt;
    bool is_finish_now = false;
    Ref<p_building> cost_target;

private:
    struct Cost {
        Sprite icon;
        std::string text;
        bool affordable = true;
    };

    void on_create() override;
    void on_user_event(int event) override;
    void on_key_release(Key key) override;
    void on_draw_interface() override;

    void leave();
    void check();
    void price_job(const p_building& object);
    void price_finish(const p_building& object);
    void check_reward(const p_building& object);
    void draw_costs() const;

    std::string t_title_text;
    std::string t_lock_text; ///< The requirement that is not met; it shows instead of the costs.
    std::vector<Cost> costs;
    bool is_leaving = false;
};

} // namespace wb
