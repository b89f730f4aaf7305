#pragma once

#include "runtime/object.hpp"

namespace wb {

class obj_emoji;

/// The column of the four emotes at the side of a duel game, in a tray of its own. A press shows the emote over the
/// learner's panel and, against a human, writes it into the session's public record, so that it shows on the
/// opponent's screen too.
class obj_emoji_container : public Kind<obj_emoji_container> {
public:
    static constexpr double spacing = 60;

    /// Where its four buttons stand, with a margin round them for the tray they sit in.
    Rect tray() const;
    /// While reward cards are dealt over the duel the column goes out of sight and takes no press: the cards' panel
    /// would stand over its tray, and a tap meant for the cards is no emote.
    static bool out_of_sight();
    /// Moves the column and its buttons to `layer`: a duel's result stands over the game, and its emotes stay at hand
    /// over the result.
    void bring_to(int layer);

private:
    void on_create() override;
    void on_destroy() override;
    void on_alarm(int number) override;
    void on_draw_interface() override;

    std::vector<Ref<obj_emoji>> buttons;
};

/// One emote of the column; its frame is the emote's index.
class obj_emoji : public Kind<obj_emoji> {
public:
    enum Event { show_effect = 0 };

    static constexpr Vec2 learner_panel{202, 191};
    static constexpr double opponent_panel_from_right = 211;

    bool is_opponents_emoji = false;

private:
    void on_create() override;
    void on_release() override;
    void on_user_event(int event) override;
    void on_draw_interface() override;
};

/// An emote that pops up over a player's panel and goes.
class obj_emoji_effect : public Kind<obj_emoji_effect> {
private:
    void on_create() override;
    void on_draw_interface() override;
};

} // namespace wb
