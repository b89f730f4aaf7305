#pragma once

#include "runtime/object.hpp"
#include "town/fwd.hpp"

#include <functional>

namespace wb {

/// Written to the log each time the town layer comes to show the objects of a town.
inline constexpr std::string_view town_shown_line = "The town is on the screen";

/// Keeps every town object in one picture, drawn over the ground and the build grid, so that a frame costs the same
/// however large the town is. On request it looks again at what each object draws, and draws anew only the pixels of
/// those that changed, came or went; the grid coming or going changes nothing of the picture. Of the pixels to draw
/// anew, those the camera shows are drawn at once and the rest as the camera comes to them, so that no frame draws the
/// whole town and none draws what nobody sees. The pictures of the objects are awaited without holding up the game. The
/// first picture of a town is painted a band a frame, and shown once the camera's part of it is whole, so that no frame
/// paints the thousand objects of a town coming in. The whole picture is made anew when the camera comes close enough
/// to need a finer one.
class _surface_controller : public Kind<_surface_controller> {
public:
    using enum surface_event::Event;
    enum Alarm { redraw_due = 0 };

    bool should_render = true;
    int redraws = 0;         ///< How often the picture has been made.
    bool shows_town = false; ///< The picture holds objects of the town, not the ground alone.
    int objects_shown = 0;   ///< How many objects the picture shows.

    /// It shows the town's objects as they stand, as far as the camera sees.
    bool is_whole() const;
    /// Pixels of the picture for one of the town.
    int picture_detail() const { return detail; }

    /// Has the picture ready, blank, for a town that is about to come: making one the size of the town takes a busy
    /// machine a good part of a frame, which the town's first frame can do without.
    void prepare();

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_draw_town() override;

    /// What one object drew in the picture last time.
    struct Piece {
        InstanceId id = noone;
        int pass = 0;
        Sketch sketch;
    };

    /// A blank picture when there is none or the camera needs another detail; false when it stays.
    bool remake_picture();
    /// Sketches every piece anew and marks what changed to be drawn; false while a picture is still decoding.
    bool render();
    /// None while a picture is still decoding.
    std::optional<std::vector<Piece>> sketch_town() const;
    /// Draws what the camera shows of the stale pixels.
    void paint_stale();
    PixelBox whole() const;
    PixelBox seen() const;

    Surface view_0_surface;
    std::vector<Piece> pieces;   ///< In the order they are drawn.
    std::vector<PixelBox> stale; ///< Of the picture, not yet drawn as the pieces are now; boxes that don't overlap.
    std::vector<PixelBox> blank; ///< Of the picture, never drawn on since it was made; boxes that don't overlap.
    bool is_blank = true;        ///< The picture has nothing of the pieces yet.
    bool is_waiting_for_pictures = false; ///< The last sketches missed a picture.
    bool has_shown_town = false;          ///< Its first picture of the town has been shown.
    int detail = 1;                       ///< Pixels of the picture for one of the town.
};

/// The island that the town stands on. The town layer draws it, under its picture.
class obj_background : public Kind<obj_background> {
private:
    void on_create() override;
    void on_draw_town() override {}
};

/// A town is there, and its picture does not yet show all that the camera sees of it.
bool is_town_coming();

/// Has what `paint` draws of the town's objects decoded from now on at the size the town's picture paints them.
void foresee_in_town_picture(const std::function<void()>& paint);

/// Has the town layer redrawn before it is next shown.
void scp_surface_controller_redraw_surface_view_0();

/// The same no sooner than in that many frames, so that many changes cost one redraw.
void scp_surface_controller_schedule_redraw_surface_0(int frames);

} // namespace wb
