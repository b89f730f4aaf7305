#pragma once

#include "runtime/object.hpp"
#include "town/fwd.hpp"

#include <string>
#include <vector>

namespace wb {

/// Lets the townspeople speak up now and then: the larger the town, the more of them at once.
class _emotes : public Kind<_emotes> {
private:
    void on_create() override;
    void on_alarm(int number) override;

    void decide();
    std::vector<p_building*> candidates() const;

    std::vector<Ref<p_building>> a_emoting; ///< Who has spoken since the screen was last free of bubbles.
};

/// A speech bubble with a face and a line of English over a building. A tap reads it aloud and pops it.
class gui_emote : public Kind<gui_emote> {
public:
    enum Event { pop_in = 0, pop_out = 1 };

    Ref<p_building> parent;
    std::string text;

    Rect bounds() const override;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_release() override;
    void on_draw_town() override;

    void appear();
    void disappear();

    double width = 0;
    double rise = 0;       ///< Above the building.
    bool tweening = false; ///< It is on its way out.
};

/// How many bubbles may show at once in a town with that many buildings that can speak.
int emote_limit(int candidates);

} // namespace wb
