#pragma once

#include "minigames/framework/progress/cefr.hpp"
#include "minigames/fwd.hpp"
#include "runtime/object.hpp"

namespace wb {

/// The game number of the tile that leads to the learning videos.
inline constexpr int video_tile = 0;

struct GameTile {
    int mg_id = 0;
    std::string game_name;
    std::string previous_mg; ///< The name of the game that unlocks it.
    bool locked = false;
    GameStanding standing;
};

/// One tile of the selection: the game's picture and name, the learner's medals, rank and progress in it.
class gui_mg_icon : public Kind<gui_mg_icon>, public GameTile {
public:
    int stars = 0; ///< The medals won.
    bool is_new = false;
    bool show_new_content_notification = false;
    Ref<> hand; ///< Points at the tile, and scrolls with it.

    void show(const GameTile& game, Ref<gui_mg_select> screen);
    /// Has the pictures of these games' tiles decoded from now on, so that in a window the tiles come whole. The
    /// games' own pictures are read from files, and decode only while they are held: the caller keeps what this gives
    /// until the tiles have them.
    [[nodiscard]] static std::vector<Sprite> foresee_pictures(const std::vector<GameTile>& games);

private:
    void on_create() override;
    void on_press() override;
    void on_release() override;
    void on_global_release() override;
    void on_step() override;
    void on_draw_interface() override;

    void take_tap(Vec2 offset);
    void draw_progress() const;
    void draw_badges() const;

    /// 0 without one; nothing until the server has told.
    std::optional<int> rank() const;

    Ref<gui_mg_select> _parent;
    Sprite picture;
    double ystart = 0;
    std::optional<Vec2> pressed_at;
};

/// Whether something lies over the selection that takes its taps.
bool tiles_are_covered();

} // namespace wb
