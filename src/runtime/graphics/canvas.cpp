#include "runtime/graphics/canvas.hpp"

#include "runtime/values.hpp"
#include "runtime/view.hpp"

#include <cstring>
#include <limits>

namespace wb {
namespace {

constexpr std::array quad_indices{0, 1, 2, 0, 2, 3};
constexpr double least_legible_alpha = 0.1;
/// What drawing a box again costs beyond its pixels, in pixels: the draws that reach into it are made once more.
constexpr std::int64_t cost_of_a_box = 128 * 128;
/// A card that draws in memory queues all it is given before it draws: for a whole town's layer, fifty megabytes.
constexpr int draws_per_batch = 64;
/// How many times a box of the window is cut round a command that hides much of it.
constexpr int most_splits = 3;
/// Of the boxes redrawn on a surface, how many are remembered: the window's last picture is at most a frame old.
constexpr std::size_t redrawn_kept = 64;

/// Whether the boxes, which don't overlap, cover more than half of the picture.
bool covers_most(std::span<const PixelBox> boxes, PixelBox picture)
{
    std::int64_t covered = 0;
    for (const PixelBox box : boxes) {
        const PixelBox seen = within(box, picture);
        covered += static_cast<std::int64_t>(seen.width) * seen.height;
    }
    return 2 * covered > static_cast<std::int64_t>(picture.width) * picture.height;
}

/// Whether drawing the boxes again, each with all that reaches into it, costs about what the whole picture costs.
bool covers_nearly_all(std::span<const PixelBox> boxes, PixelBox picture)
{
    std::int64_t cost = 0;
    for (const PixelBox box : boxes) {
        const PixelBox seen = within(box, picture);
        cost += static_cast<std::int64_t>(seen.width) * seen.height + cost_of_a_box;
    }
    return 8 * cost > 7 * static_cast<std::int64_t>(picture.width) * picture.height;
}

Pixel premultiplied(Colour colour, double alpha)
{
    const auto level = [alpha](int full) { return static_cast<std::uint8_t>(full * alpha + 0.5); };
    return {level(colour.red), level(colour.green), level(colour.blue), level(255)};
}

} // namespace

void Canvas::begin_frame(bool show)
{
    const bool makes_pixels = show && display;
    if (makes_pixels && display->lost_picture()) must_draw = true;
    const int width = makes_pixels ? display->picture_width() : 0;
    if (makes_pixels) ++drawn_frames;
    pixels_per_point = makes_pixels ? width / screen_width : 1;
    states = {{.area = {0, 0, screen_width * pixels_per_point, screen_height * pixels_per_point},
               .makes_pixels = makes_pixels}};
    labels.clear();
    drawn.clear();
    drawn.width = width;
    is_committed = false;
    drawing = true;
}

void Canvas::begin_view(Rect camera)
{
    State& screen = states.front();
    const double xscale = screen.area.width / camera.width;
    const double yscale = screen.area.height / camera.height;
    screen.transform = Transform::of({-camera.x * xscale, -camera.y * yscale, xscale, yscale});
}

bool Canvas::end_frame()
{
    bool is_new = is_committed;
    // What a picture over the whole window hides neither costs a draw nor counts as a change, as a town comes in under
    // the front door.
    if (states.front().makes_pixels && !is_committed) drawn.drop_before(drawn.first_shown(whole_window()));
    if (states.front().makes_pixels && !is_committed && (must_draw || !(drawn == shown))) {
        show_drawn();
        is_new = true;
    }
    if (is_committed) is_kept = false; // The frame went straight to the window.
    if (is_new) {
        std::swap(shown, drawn);
        must_draw = false;
    }
    states.front() = {};
    held.clear();
    drawing = false;
    return is_new;
}

PixelBox Canvas::whole_window() const
{
    return {0, 0, drawn.width, to_int(std::ceil(drawn.width * screen_height / screen_width))};
}

void Canvas::show_drawn()
{
    const PixelBox whole = whole_window();
    const std::vector<PixelBox> changed = must_draw ? std::vector{whole} : changes_between(shown, drawn, whole);
    const auto draw_whole = [this, whole] {
        is_kept = false;
        display->begin_frame();
        paint_window(whole, true);
    };
    // A picture drawn anew goes straight to the window, unless a kept copy has to stay whole; so does one that changed
    // nearly all over.
    if (must_draw ? !kept : covers_nearly_all(changed, whole)) return draw_whole();
    // A window that holds the last picture takes only what changed.
    if (!must_draw && display->begin_frame_over(changed)) {
        is_kept = false;
        for (const PixelBox box : changed) paint_window(box);
        return;
    }
    // Through the copy, a picture that changed over more than half costs more than drawn whole on the window.
    if (!must_draw && covers_most(changed, whole)) return draw_whole();
    // Any other has only that drawn again on a kept copy of the picture, which then goes to the window whole.
    if (!kept || kept_size != whole) {
        kept = display->make_target(whole.width, whole.height);
        kept_size = whole;
        is_kept = false;
    }
    if (!kept) {
        display->begin_frame();
        paint_window(whole, true);
        return;
    }
    display->set_target(kept.get());
    for (const PixelBox box : is_kept ? changed : std::vector{whole}) paint_window(box);
    display->begin_frame_with(kept.get());
    is_kept = true;
}

void Canvas::hold(const std::shared_ptr<Picture>& pixels)
{
    if (pixels && is_on_window() && !is_committed) held.push_back(pixels);
}

void Canvas::commit()
{
    display->begin_frame();
    replay(drawn, 0);
    is_committed = true;
}

void Canvas::replay(const DrawList& recording, std::size_t from)
{
    std::optional<PixelBox> clip;
    display->set_clip(clip);
    std::size_t vertices_start = from == 0 ? 0 : recording.commands[from - 1].vertices_end;
    std::size_t indices_start = from == 0 ? 0 : recording.commands[from - 1].indices_end;
    for (std::size_t i = from; i < recording.commands.size(); ++i) {
        const DrawList::Command& command = recording.commands[i];
        if (command.clip != clip) display->set_clip(clip = command.clip);
        display->draw_triangles(
            command.texture,
            std::span(recording.vertices).subspan(vertices_start, command.vertices_end - vertices_start),
            std::span(recording.indices).subspan(indices_start, command.indices_end - indices_start), command.blend);
        vertices_start = command.vertices_end;
        indices_start = command.indices_end;
    }
    if (clip) display->set_clip(std::nullopt);
}

void Canvas::place(const Placement& placement)
{
    State& now = states.back();
    now.transform = now.transform * Transform::of(placement);
    now.alpha *= std::clamp(placement.alpha, 0.0, 1.0);
}

void Canvas::clip_to(Rect area)
{
    states.back().clip = state().transform(area).within(state().clip.value_or(state().area));
    apply_clip();
}

void Canvas::aim_at(Picture& surface, Rect area, bool clear)
{
    if (foreseeing) {
        states.back() = {.surface = &surface, .area = area, .makes_pixels = true};
        return;
    }
    // What the window shows of this surface so far must not change with it.
    if (states.front().makes_pixels && !is_committed && !drawn.commands.empty()) commit();
    const bool makes_pixels = display && surface.target();
    states.back() = {.surface = &surface, .area = area, .makes_pixels = makes_pixels};
    apply_target();
    if (clear) surface.labels.clear();
    if (clear && makes_pixels) display->clear_target();
}

void Canvas::pop()
{
    const State closed = state();
    states.pop_back();
    if (closed.surface != state().surface)
        apply_target();
    else if (closed.clip != state().clip)
        apply_clip();
}

void Canvas::apply_target()
{
    if (!display || foreseeing) return;
    display->set_target(state().surface ? state().surface->target() : nullptr);
    apply_clip();
}

void Canvas::apply_clip()
{
    if (foreseeing || !state().makes_pixels || (is_on_window() && !is_committed)) return;
    display->set_clip(pixel_clip());
}

std::optional<PixelBox> Canvas::pixel_clip() const
{
    const auto whole = [](double pixels) { return to_int(std::round(pixels)); };
    const std::optional<Rect>& clip = state().clip;
    if (!clip || clip->empty()) return std::nullopt;
    return PixelBox{whole(clip->x), whole(clip->y), std::max(1, whole(clip->width)), std::max(1, whole(clip->height))};
}

bool Canvas::would_show(Rect area, double alpha) const
{
    const State& now = state();
    if (!now.makes_pixels || !(alpha * now.alpha > 0)) return false;
    return !now.transform(area).within(now.clip.value_or(now.area)).empty();
}

void Canvas::draw(Texture* texture, std::span<const Corner> corners, std::span<const int> indices, double alpha)
{
    const State& now = state();
    const double opacity = std::min(alpha * now.alpha, 1.0);
    if (!now.makes_pixels || !(opacity > 0) || (now.clip && now.clip->empty())) return;
    vertices.clear();
    Rect reach{std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), 0, 0};
    Vec2 far{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};
    for (const Corner& corner : corners) {
        const Vec2 pixel = now.transform(corner.position);
        reach.x = std::min(reach.x, pixel.x);
        reach.y = std::min(reach.y, pixel.y);
        far = {std::max(far.x, pixel.x), std::max(far.y, pixel.y)};
        vertices.push_back({static_cast<float>(pixel.x), static_cast<float>(pixel.y),
                            premultiplied(corner.colour, opacity), static_cast<float>(corner.on_texture.x),
                            static_cast<float>(corner.on_texture.y)});
    }
    reach.width = far.x - reach.x;
    reach.height = far.y - reach.y;
    // What lies wholly outside the target makes no pixel, and must not count as a change of the picture.
    if (vertices.empty() || reach.within(now.clip.value_or(now.area)).empty()) return;
    if (capture) return record(*capture, texture, indices, now.blend);
    if (is_on_window()) record(drawn, texture, indices, now.blend);
    if (!is_on_window() || is_committed) display->draw_triangles(texture, vertices, indices, now.blend);
}

void Canvas::record(DrawList& list, Texture* texture, std::span<const int> indices, BlendMode blend)
{
    list.vertices.insert(list.vertices.end(), vertices.begin(), vertices.end());
    list.indices.insert(list.indices.end(), indices.begin(), indices.end());
    list.commands.push_back({.texture = texture,
                             .version = texture ? texture->version : 0,
                             .blend = blend,
                             .clip = pixel_clip(),
                             .vertices_end = list.vertices.size(),
                             .indices_end = list.indices.size()});
}

void Canvas::foresee(const std::function<void()>& paint, std::optional<double> surface_magnification)
{
    /// Puts the canvas back however the painter leaves.
    struct Foreseeing {
        Canvas& canvas;
        DrawList* capture;
        ~Foreseeing()
        {
            canvas.states.pop_back();
            canvas.capture = capture;
            canvas.foreseeing = false;
        }
    };

    if (!display) return;
    if (foreseeing) return paint();
    DrawList ignored;
    const Foreseeing restore{*this, std::exchange(capture, &ignored)};
    foreseeing = true;
    // Anywhere at all, so that nothing is left out for lying outside a target.
    constexpr double far = 1e9;
    // Outside a frame the screen's scale is that of the frames before.
    const double scale = surface_magnification.value_or(drawing ? state().transform.scale() : pixels_per_point);
    states.push_back({.transform = Transform::of({.xscale = scale, .yscale = scale}),
                      .area = {-far, -far, 2 * far, 2 * far},
                      .makes_pixels = true,
                      .for_a_surface = surface_magnification.has_value()});
    paint();
}

void Canvas::repaint(PixelBox box, std::span<const DrawList* const> lists, bool is_blank)
{
    if (!state().makes_pixels || box.width <= 0 || box.height <= 0) return;
    Texture* target = state().surface ? state().surface->target() : nullptr;
    const std::uint64_t before = target ? target->version : 0;
    paint(box, lists, surface_wipe, is_blank);
    apply_clip();
    if (!target) return;
    // So that the window, which shows the surface, is drawn again only where the box lands.
    const Rect area = state().area;
    target->redrawn.push_back(
        {before, target->version, box, {0, 0, to_int(std::round(area.width)), to_int(std::round(area.height))}});
    if (target->redrawn.size() > redrawn_kept) target->redrawn.erase(target->redrawn.begin());
}

void Canvas::paint_window(PixelBox box, bool is_blank)
{
    const DrawList* const picture[] = {&drawn};
    // Where a later command hides what lies under it, it and those after it are drawn on their own, with no wipe.
    for (const DrawList::Part& part : drawn.parts_shown(box, most_splits))
        paint(part.box, picture, window_wipe, is_blank || part.from > 0, part.from);
}

void Canvas::paint(PixelBox box, std::span<const DrawList* const> lists, Wipe wipe, bool is_blank, std::size_t from)
{
    if (box.width <= 0 || box.height <= 0) return;
    display->set_clip(box);
    const auto edge = [](int pixels) { return static_cast<float>(pixels); };
    const std::array corners{Vertex{edge(box.x), edge(box.y), wipe.colour},
                             Vertex{edge(box.x + box.width), edge(box.y), wipe.colour},
                             Vertex{edge(box.x + box.width), edge(box.y + box.height), wipe.colour},
                             Vertex{edge(box.x), edge(box.y + box.height), wipe.colour}};
    // Of a software card, the wipe costs about a tenth of what a box of the town's picture takes.
    if (!is_blank) display->draw_triangles(nullptr, corners, quad_indices, wipe.blend);
    PixelBox clipped = box; // Each change of the clip costs the display a flush.
    int drawn_in_batch = 0;
    for (const DrawList* list : lists) {
        const std::size_t first = std::exchange(from, 0);
        std::size_t vertices_start = first == 0 ? 0 : list->commands[first - 1].vertices_end;
        std::size_t indices_start = first == 0 ? 0 : list->commands[first - 1].indices_end;
        for (std::size_t i = first; i < list->commands.size(); ++i) {
            const DrawList::Command& command = list->commands[i];
            const PixelBox clip = command.clip ? within(box, *command.clip) : box;
            if (const auto reach = list->bounds_of(i);
                clip.width > 0 && clip.height > 0 && reach && overlap(*reach, clip)) {
                if (clip != clipped) display->set_clip(clipped = clip);
                display->draw_triangles(
                    command.texture,
                    std::span(list->vertices).subspan(vertices_start, command.vertices_end - vertices_start),
                    std::span(list->indices).subspan(indices_start, command.indices_end - indices_start),
                    command.blend);
                if (wipe.in_batches && ++drawn_in_batch % draws_per_batch == 0) display->finish();
            }
            vertices_start = command.vertices_end;
            indices_start = command.indices_end;
        }
    }
    display->set_clip(std::nullopt);
}

void Canvas::draw_quad(Texture* texture, Rect area, Rect on_texture, Colour colour, double alpha)
{
    const Corner corners[] = {{{area.x, area.y}, {on_texture.x, on_texture.y}, colour},
                              {{area.right(), area.y}, {on_texture.right(), on_texture.y}, colour},
                              {{area.right(), area.bottom()}, {on_texture.right(), on_texture.bottom()}, colour},
                              {{area.x, area.bottom()}, {on_texture.x, on_texture.bottom()}, colour}};
    draw(texture, corners, quad_indices, alpha);
}

std::unique_ptr<Texture> Canvas::make_copy(Texture* original, int width, int height, bool white)
{
    std::unique_ptr<Texture> copy = display->make_target(width, height);
    if (!copy) return nullptr;
    const Rect area{0, 0, static_cast<double>(width), static_cast<double>(height)};
    display->set_target(copy.get());
    display->clear_target();
    states.push_back({.area = area, .makes_pixels = true});
    if (original) draw_quad(original, area, {0, 0, 1, 1}, colour::white, 1);
    states.back().blend = BlendMode::keep_alpha;
    if (white) draw_quad(nullptr, area, {}, colour::white, 1);
    states.pop_back();
    apply_target();
    return copy;
}

void Canvas::note_label(std::string_view text, Rect area, double alpha)
{
    const State& now = state();
    if (!keeps_labels || foreseeing || alpha * now.alpha < least_legible_alpha) return;
    const Rect seen = now.transform(area).within(now.clip.value_or(now.area));
    if (seen.empty()) return;
    if (now.surface)
        now.surface->labels.push_back({std::string(text), seen});
    else
        labels.push_back({std::string(text), Transform::of({0, 0, 1 / pixels_per_point, 1 / pixels_per_point})(seen)});
}

} // namespace wb
