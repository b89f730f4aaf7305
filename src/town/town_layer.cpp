#include "town/town_layer.hpp"

#include "accounts/logout.hpp"
#include "art/town.hpp"
#include "core/globals.hpp"
#include "runtime/log.hpp"
#include "server/telemetry/analytics.hpp"
#include "town/fwd.hpp"
#include "town/grid.hpp"
#include "town/images.hpp"
#include "town/objects/p_building.hpp"
#include "town/town_scene.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

namespace wb {

namespace {

// Two thresholds, so that a pinch hovering about one does not redraw in every frame.
constexpr double fine_below_camera_width = 1300;
constexpr double coarse_above_camera_width = 1600;
constexpr double grid_line_width = 1.5;
constexpr double grid_line_alpha = 0.45;
/// Round the camera's part of the picture, for the pixels that its scaling blends in at the screen's edges.
constexpr int seen_margin = 4;
/// Of the first picture of a town, the rows painted in a frame: the camera's part of a town of a thousand objects, all
/// at once, held a busy machine's frame up for a tenth of a second and more.
constexpr int first_rows_per_frame = 240;

int detail_for_camera(int current)
{
    if (global().isLowram || town_camera().width > coarse_above_camera_width) return 1;
    return town_camera().width < fine_below_camera_width ? 2 : current;
}

void draw_grid_lines()
{
    const auto top_corner = [](int i, int j) { return cell_centre({i, j}) - Vec2{0, cell_span.y / 2}; };
    std::vector<std::pair<Vec2, Vec2>> lines;
    for (int line = 0; line <= grid_size; ++line) {
        lines.emplace_back(top_corner(line, 0), top_corner(line, grid_size));
        lines.emplace_back(top_corner(0, line), top_corner(grid_size, line));
    }
    draw_hairlines(lines, grid_line_width, colour::white, grid_line_alpha);
}

/// Roads first, as shadows fall on them; then from the back to the front by the middle of the footprint.
std::vector<p_building*> objects_in_drawing_order()
{
    std::vector<p_building*> objects = all<p_building>();
    std::erase_if(objects, [](const p_building* object) { return !object->visible || !object->finished_load; });
    std::ranges::stable_sort(objects, {}, [](const p_building* object) {
        return std::pair(!is_road_id(object->object_id), object->y + footprint_offset(object->building_size).y);
    });
    return objects;
}

enum Pass { plot_pass, object_pass };

} // namespace

void _surface_controller::on_create()
{
    if (singleton()) return;
    view = View::town;
}

void _surface_controller::on_user_event(int event)
{
    if (event == release) view_0_surface = {};
}

void _surface_controller::on_alarm(int number)
{
    if (number == redraw_due) should_render = true;
}

void _surface_controller::on_draw_town()
{
    // Before there is a town, the splash and the welcome screens cover the island: the learner's first frame need not
    // wait for it.
    if (!exists<_grid>()) {
        has_shown_town = false; // The next town comes in as the first did.
        return;
    }
    remake_picture();
    // A picture that was missing is awaited while the decoders are at work, rather than sketched for again.
    const bool due = std::exchange(should_render, false) || is_blank;
    const bool rendered = due && !(is_waiting_for_pictures && are_pictures_decoding()) && render();
    if (due && !rendered) should_render = true;
    if (!rendered) paint_stale();
    if (!has_shown_town && shows_town && is_whole()) {
        has_shown_town = true;
        log_info(town_shown_line);
    }
    // The ground and the grid are a picture and a few lines, cheaper drawn where the camera looks than kept: so the
    // grid comes and goes over the ground without touching what stands on it.
    for (const obj_background* ground : all<obj_background>()) ground->draw_self();
    if (const _grid* grid = first<_grid>().get(); grid && grid->draw_grid) draw_grid_lines();
    // The ground shows alone until the first picture of the town is whole.
    if (has_shown_town || !shows_town) draw_sprite(view_0_surface.sprite(Vec2{}), 0, 0, {.scale = 1.0 / detail});
}

void _surface_controller::prepare()
{
    // On the card now rather than when first painted.
    if (remake_picture()) view_0_surface.draw([] {});
}

bool _surface_controller::remake_picture()
{
    const int wanted = detail_for_camera(detail);
    if (wanted == detail && view_0_surface) return false;
    detail = wanted;
    view_0_surface = Surface(to_int(town_area.width) * detail, to_int(town_area.height) * detail);
    blank = {whole()};
    should_render = is_blank = true;
    return true;
}

bool _surface_controller::is_whole() const
{
    if (is_blank || is_waiting_for_pictures || should_render) return false;
    const PixelBox camera = seen();
    return std::ranges::none_of(stale, [camera](PixelBox box) { return overlap(box, camera); });
}

bool _surface_controller::render()
{
    std::optional<std::vector<Piece>> fresh = sketch_town();
    // Its pictures are still decoding: the picture waits for them, and the game's thread goes on.
    is_waiting_for_pictures = !fresh;
    if (!fresh) return false;
    firebase_perf_start_trace("Render_Town_Layer");
    if (std::exchange(is_blank, false)) {
        pieces = std::move(*fresh);
        stale = {whole()};
    } else {
        std::map<std::pair<InstanceId, int>, const Piece*> before;
        for (const Piece& piece : pieces) before.emplace(std::pair(piece.id, piece.pass), &piece);
        const auto add = [this](const Sketch& sketch) {
            if (const auto reach = sketch.bounds()) stale.push_back(*reach);
        };
        for (const Piece& piece : *fresh) {
            const auto old = before.extract({piece.id, piece.pass});
            if (old && old.mapped()->sketch == piece.sketch) continue;
            add(piece.sketch);
            if (old) add(old.mapped()->sketch);
        }
        for (const auto& [key, gone] : before) add(gone->sketch);
        pieces = std::move(*fresh);
    }
    stale = merged(std::move(stale));
    objects_shown = static_cast<int>(std::ranges::count(pieces, int{object_pass}, &Piece::pass));
    shows_town = !pieces.empty();
    paint_stale();
    ++redraws;
    firebase_perf_stop_trace("Render_Town_Layer");
    return true;
}

void _surface_controller::paint_stale()
{
    if (stale.empty()) return;
    const PixelBox camera = seen();
    std::vector<PixelBox> now;
    std::vector<PixelBox> later;
    for (const PixelBox box : stale) {
        if (const PixelBox shown = within(box, camera); shown.width > 0 && shown.height > 0) now.push_back(shown);
        std::ranges::move(outside(box, camera), std::back_inserter(later));
    }
    if (!has_shown_town && shows_town) {
        // A band of the first picture in each frame; the rest waits for the next.
        std::vector<PixelBox> band;
        int rows = first_rows_per_frame;
        for (const PixelBox box : now) {
            const int taken = std::clamp(rows, 0, box.height);
            if (taken > 0) band.push_back({box.x, box.y, box.width, taken});
            if (taken < box.height) later.push_back({box.x, box.y + taken, box.width, box.height - taken});
            rows -= taken;
        }
        now = std::move(band);
    }
    stale = std::move(later);
    for (const PixelBox box : now) {
        std::vector<const Sketch*> within_box;
        for (const Piece& piece : pieces)
            if (const auto reach = piece.sketch.bounds(); reach && overlap(*reach, box))
                within_box.push_back(&piece.sketch);
        // A surface is made transparent, as the wipe would leave it.
        const bool untouched = std::ranges::any_of(blank, [box](PixelBox part) { return within(box, part) == box; });
        view_0_surface.repaint(box, within_box, untouched);
        std::vector<PixelBox> still_blank;
        for (const PixelBox part : blank) std::ranges::move(outside(part, box), std::back_inserter(still_blank));
        blank = std::move(still_blank);
    }
}

PixelBox _surface_controller::whole() const
{
    return {0, 0, to_int(town_area.width) * detail, to_int(town_area.height) * detail};
}

PixelBox _surface_controller::seen() const
{
    const Rect camera = town_camera();
    const auto at = [this](double town) { return static_cast<int>(std::floor(town * detail)); };
    const int left = at(camera.x) - seen_margin;
    const int top = at(camera.y) - seen_margin;
    return within({left, top, at(camera.right()) + seen_margin - left, at(camera.bottom()) + seen_margin - top},
                  whole());
}

std::optional<std::vector<_surface_controller::Piece>> _surface_controller::sketch_town() const
{
    std::vector<Piece> sketched;
    std::vector<std::function<void()>> painters;
    const auto scale = static_cast<double>(detail);
    const auto add = [&](InstanceId id, int pass, std::function<void()> paint) {
        sketched.push_back({id, pass, {}});
        painters.push_back([scale, paint = std::move(paint)] {
            const Placed enlarged({.xscale = scale, .yscale = scale});
            paint();
        });
    };
    const std::vector<p_building*> objects = objects_in_drawing_order();
    for (const p_building* object : objects) {
        if (object->is_landplot)
            add(object->id, plot_pass, [object] { draw_town_image(object->sprite_index, object->position()); });
    }
    for (const p_building* object : objects) add(object->id, object_pass, [object] { object->draw_look(); });
    const WithoutWaiting unwaited;
    std::vector<Sketch> sketches = view_0_surface.sketches(painters);
    if (unwaited.missing() > 0) return std::nullopt;
    for (std::size_t i = 0; i < sketched.size(); ++i) sketched[i].sketch = std::move(sketches[i]);
    return sketched;
}

void obj_background::on_create()
{
    view = View::town;
    sprite_index = spr::city_back;
    foresee([this] { draw_self(); });
}

void foresee_in_town_picture(const std::function<void()>& paint)
{
    const _surface_controller* const layer = first<_surface_controller>().get();
    foresee_for_surface(paint, layer ? layer->picture_detail() : detail_for_camera(1));
}

bool is_town_coming()
{
    if (!town_exists()) return false;
    const auto grid = first<_grid>();
    const auto layer = first<_surface_controller>();
    if (!grid || !layer || !grid->town_grid_loaded) return true;
    const auto loading = [](const p_building* object) { return object->visible && !object->finished_load; };
    return std::ranges::any_of(all<p_building>(), loading) || !layer->is_whole();
}

void scp_surface_controller_redraw_surface_view_0()
{
    if (_surface_controller* layer = first<_surface_controller>().get()) layer->should_render = true;
}

void scp_surface_controller_schedule_redraw_surface_0(int frames)
{
    if (_surface_controller* layer = first<_surface_controller>().get()) {
        Alarms::Slot countdown = layer->alarm[_surface_controller::redraw_due];
        // A town that is coming shows as soon as it stands: its objects are placed all in the same frame.
        countdown = layer->shows_town ? std::max({int{countdown}, frames, 1}) : 1;
    }
}

namespace {

const LogoutSteps town_picture_goes{
    {LogoutStep::town_picture, [] { perform_event<_surface_controller>(surface_event::release); }}};

} // namespace

} // namespace wb
