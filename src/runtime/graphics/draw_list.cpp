#include "runtime/graphics/draw_list.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numeric>

namespace wb {
namespace {

/// Past this many boxes that don't overlap, they are joined into one: drawing each would cost more than drawing a few
/// pixels twice.
constexpr std::size_t most_boxes = 32;
/// Of two boxes drawn again as the one round both, the most pixels that it may hold beyond theirs.
constexpr std::int64_t most_spared = 128 * 128;
/// The fewest pixels of a box that are drawn apart when a command hides them: the commands that reach into a part are
/// drawn once more for it.
constexpr std::int64_t least_part_cut = 128 * 128;
/// How far apart in the two lists a command that stayed may be found, when others came or went before it.
constexpr std::size_t commands_looked_ahead = 16;
/// Of the looks ahead in a frame: in a picture whose every draw moved, none finds anything, and each costs a little.
constexpr std::size_t most_looks_ahead = 2048;

/// Within a pixel a corner lands on the same pixels, so the picture waits until a slow mover has gone a whole one.
bool same_vertices(std::span<const Vertex> a, std::span<const Vertex> b)
{
    const auto pixel = [](float at) { return std::lround(at); };
    return std::ranges::equal(a, b, [&](const Vertex& one, const Vertex& other) {
        return pixel(one.x) == pixel(other.x) && pixel(one.y) == pixel(other.y) && one.colour == other.colour &&
               one.u == other.u && one.v == other.v;
    });
}

bool exactly(const Vertex& one, const Vertex& other)
{
    return one.x == other.x && one.y == other.y && one.colour == other.colour && one.u == other.u && one.v == other.v;
}

std::optional<PixelBox> reach_of(std::span<const Vertex> vertices)
{
    if (vertices.empty()) return std::nullopt;
    float left = vertices.front().x;
    float top = vertices.front().y;
    float right = left;
    float bottom = top;
    for (const Vertex& vertex : vertices) {
        left = std::min(left, vertex.x);
        right = std::max(right, vertex.x);
        top = std::min(top, vertex.y);
        bottom = std::max(bottom, vertex.y);
    }
    const int x = static_cast<int>(std::floor(left)) - 1;
    const int y = static_cast<int>(std::floor(top)) - 1;
    return PixelBox{x, y, static_cast<int>(std::ceil(right)) + 1 - x, static_cast<int>(std::ceil(bottom)) + 1 - y};
}

/// The pixels wholly within the triangles, when they are an upright rectangle with its corners in turn: those whose
/// middles it holds, less a fraction at each edge, which the card may leave to the next pixel.
std::optional<PixelBox> rectangle_of(std::span<const Vertex> corners, std::span<const int> indices)
{
    constexpr std::array quad{0, 1, 2, 0, 2, 3};
    if (corners.size() != 4 || !std::ranges::equal(indices, quad)) return std::nullopt;
    const auto upright = [](const Vertex& a, const Vertex& b) { return a.x == b.x || a.y == b.y; };
    const auto opposite = [](const Vertex& a, const Vertex& b) { return a.x != b.x && a.y != b.y; };
    for (int corner = 0; corner < 4; ++corner)
        if (!upright(corners[corner], corners[(corner + 1) % 4])) return std::nullopt;
    if (!opposite(corners[0], corners[2]) || !opposite(corners[1], corners[3])) return std::nullopt;
    const auto [left, right] = std::minmax(corners[0].x, corners[2].x);
    const auto [top, bottom] = std::minmax(corners[0].y, corners[2].y);
    const int x = static_cast<int>(std::ceil(left));
    const int y = static_cast<int>(std::ceil(top));
    const int width = static_cast<int>(std::floor(right)) - x;
    const int height = static_cast<int>(std::floor(bottom)) - y;
    if (width <= 0 || height <= 0) return std::nullopt;
    return PixelBox{x, y, width, height};
}

/// Where the picture shows what changed of the texture that the command draws in both lists at the same place: nothing
/// when it did not change, the boxes redrawn on it when they are known and the command draws it as a rectangle, and
/// none else.
std::optional<std::vector<PixelBox>> redrawn_between(const DrawList& before, std::size_t was, const DrawList& after,
                                                     std::size_t is)
{
    const std::uint64_t from = before.commands[was].version;
    const std::uint64_t to = after.commands[is].version;
    const Texture* texture = after.commands[is].texture;
    if (from == to) return std::vector<PixelBox>{};
    if (!texture) return std::nullopt;
    std::vector<PixelBox> landed;
    std::uint64_t reached = from;
    for (const Texture::Redrawn& redrawn : texture->redrawn) {
        if (reached == to) break;
        if (redrawn.from != reached) continue;
        reached = redrawn.to;
        const std::optional<PixelBox> box = after.where_texture_lands(is, redrawn.box, redrawn.whole);
        if (!box) return std::nullopt; // Drawn some other way than as one rectangle.
        if (box->width > 0 && box->height > 0) landed.push_back(*box);
    }
    if (reached != to) return std::nullopt;
    return landed;
}

} // namespace

bool DrawList::operator==(const DrawList& other) const
{
    return width == other.width && commands == other.commands && indices == other.indices &&
           same_vertices(vertices, other.vertices);
}

void DrawList::clear()
{
    commands.clear();
    vertices.clear();
    indices.clear();
}

bool DrawList::uses(const Texture* texture) const
{
    return std::ranges::any_of(commands, [texture](const Command& command) { return command.texture == texture; });
}

std::optional<PixelBox> DrawList::bounds() const
{
    return reach_of(vertices);
}

std::span<const Vertex> DrawList::vertices_of(std::size_t command) const
{
    const std::size_t start = command == 0 ? 0 : commands[command - 1].vertices_end;
    return std::span(vertices).subspan(start, commands[command].vertices_end - start);
}

std::span<const int> DrawList::indices_of(std::size_t command) const
{
    const std::size_t start = command == 0 ? 0 : commands[command - 1].indices_end;
    return std::span(indices).subspan(start, commands[command].indices_end - start);
}

std::optional<PixelBox> DrawList::bounds_of(std::size_t command) const
{
    std::optional<PixelBox> reach = reach_of(vertices_of(command));
    const std::optional<PixelBox>& clip = commands[command].clip;
    if (!reach || !clip) return reach;
    if (!overlap(*reach, *clip)) return std::nullopt;
    const int x = std::max(reach->x, clip->x);
    const int y = std::max(reach->y, clip->y);
    return PixelBox{x, y, std::min(reach->x + reach->width, clip->x + clip->width) - x,
                    std::min(reach->y + reach->height, clip->y + clip->height) - y};
}

bool DrawList::draws_the_same(std::size_t command, const DrawList& other, std::size_t others) const
{
    return commands[command].clip == other.commands[others].clip && draws_the_same_but_clip(command, other, others);
}

bool DrawList::draws_the_same_but_clip(std::size_t command, const DrawList& other, std::size_t others) const
{
    return commands[command].version == other.commands[others].version && draws_alike(command, other, others);
}

bool DrawList::draws_alike(std::size_t command, const DrawList& other, std::size_t others) const
{
    const Command& mine = commands[command];
    const Command& theirs = other.commands[others];
    return mine.texture == theirs.texture && mine.blend == theirs.blend &&
           std::ranges::equal(indices_of(command), other.indices_of(others)) &&
           std::ranges::equal(vertices_of(command), other.vertices_of(others), exactly);
}

std::optional<PixelBox> DrawList::where_texture_lands(std::size_t command, PixelBox texels, PixelBox texture) const
{
    constexpr std::array quad{0, 1, 2, 0, 2, 3};
    const std::span<const Vertex> corners = vertices_of(command);
    if (corners.size() != 4 || !std::ranges::equal(indices_of(command), quad) || texture.width <= 0 ||
        texture.height <= 0)
        return std::nullopt;
    const Vertex& first = corners[0];
    const Vertex& opposite = corners[2];
    const bool upright = corners[1].x == opposite.x && corners[1].y == first.y && corners[1].u == opposite.u &&
                         corners[1].v == first.v && corners[3].x == first.x && corners[3].y == opposite.y &&
                         corners[3].u == first.u && corners[3].v == opposite.v;
    if (!upright || first.u == opposite.u || first.v == opposite.v) return std::nullopt;
    // The card's filter blends a pixel of the picture from the texture's pixels round the point it samples.
    constexpr double rim = 2;
    const auto across = [&](double texel) {
        const double u = texel / texture.width;
        return first.x + (u - first.u) * (opposite.x - first.x) / (opposite.u - first.u);
    };
    const auto down = [&](double texel) {
        const double v = texel / texture.height;
        return first.y + (v - first.v) * (opposite.y - first.y) / (opposite.v - first.v);
    };
    const auto [left, right] = std::minmax({across(texels.x - rim), across(texels.x + texels.width + rim)});
    const auto [top, bottom] = std::minmax({down(texels.y - rim), down(texels.y + texels.height + rim)});
    const int x = static_cast<int>(std::floor(left)) - 1;
    const int y = static_cast<int>(std::floor(top)) - 1;
    const PixelBox landed{x, y, static_cast<int>(std::ceil(right)) + 1 - x,
                          static_cast<int>(std::ceil(bottom)) + 1 - y};
    const std::optional<PixelBox> reach = bounds_of(command);
    if (!reach || !overlap(landed, *reach)) return PixelBox{};
    return within(landed, *reach);
}

PixelBox united(PixelBox a, PixelBox b)
{
    const int x = std::min(a.x, b.x);
    const int y = std::min(a.y, b.y);
    return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

PixelBox within(PixelBox box, PixelBox other)
{
    const int x = std::max(box.x, other.x);
    const int y = std::max(box.y, other.y);
    return {x, y, std::max(0, std::min(box.x + box.width, other.x + other.width) - x),
            std::max(0, std::min(box.y + box.height, other.y + other.height) - y)};
}

std::vector<PixelBox> outside(PixelBox box, PixelBox hole)
{
    const PixelBox inner = within(box, hole);
    if (inner.width <= 0 || inner.height <= 0) return {box};
    std::vector<PixelBox> rest{
        {box.x, box.y, box.width, inner.y - box.y},
        {box.x, inner.y + inner.height, box.width, box.y + box.height - inner.y - inner.height},
        {box.x, inner.y, inner.x - box.x, inner.height},
        {inner.x + inner.width, inner.y, box.x + box.width - inner.x - inner.width, inner.height}};
    std::erase_if(rest, [](PixelBox part) { return part.width <= 0 || part.height <= 0; });
    return rest;
}

bool overlap(PixelBox a, PixelBox b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::vector<PixelBox> merged(std::vector<PixelBox> boxes)
{
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !joined; ++j) {
                if (!overlap(boxes[i], boxes[j])) continue;
                boxes[i] = united(boxes[i], boxes[j]);
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                joined = true;
            }
        }
    }
    return boxes;
}

namespace {

/// Of a command drawn anew with another clip, as a panel slides over the town, which is clipped to what the panel
/// leaves: only the pixels between the two clips change.
void add_reclipped(std::vector<PixelBox>& boxes, std::optional<PixelBox> was, std::optional<PixelBox> is)
{
    if (was && is) {
        std::ranges::move(outside(*was, *is), std::back_inserter(boxes));
        std::ranges::move(outside(*is, *was), std::back_inserter(boxes));
    } else if (was || is) {
        boxes.push_back(was ? *was : *is);
    }
}

std::int64_t area_of(PixelBox box)
{
    return static_cast<std::int64_t>(box.width) * box.height;
}

/// Whether two boxes are to be drawn again as the one round both: when they overlap, and it holds little more than
/// they do. The town above a panel and a card that reaches down into the panel are not, for that box is the window.
bool worth_uniting(PixelBox a, PixelBox b)
{
    return overlap(a, b) && area_of(united(a, b)) <= area_of(a) + area_of(b) - area_of(within(a, b)) + most_spared;
}

/// The same pixels in boxes that don't overlap: each, from the largest down, less what the larger ones hold.
std::vector<PixelBox> apart(std::vector<PixelBox> boxes)
{
    const auto overlapping = [&boxes] {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (overlap(boxes[i], boxes[j])) return true;
        return false;
    };
    if (!overlapping()) return boxes;
    std::ranges::stable_sort(boxes, std::greater{}, area_of);
    std::vector<PixelBox> kept;
    for (const PixelBox box : boxes) {
        std::vector<PixelBox> parts{box};
        for (const PixelBox larger : kept) {
            std::vector<PixelBox> rest;
            for (const PixelBox part : parts) std::ranges::move(outside(part, larger), std::back_inserter(rest));
            parts = std::move(rest);
        }
        std::ranges::move(parts, std::back_inserter(kept));
    }
    return kept;
}

/// The changed boxes, within the picture when it is given, joined into a few that don't overlap.
std::vector<PixelBox> joined_within(std::vector<PixelBox> boxes, std::optional<PixelBox> picture)
{
    // What lies off the picture would join boxes far apart on it, through the ground that reaches past its edges.
    if (picture) {
        for (PixelBox& box : boxes) box = within(box, *picture);
        std::erase_if(boxes, [](PixelBox box) { return box.width <= 0 || box.height <= 0; });
    }
    if (boxes.empty()) return {};
    // The many small draws of a menu's buttons shrinking away mostly lie within one another or a panel's: joined into
    // the boxes they overlap, they leave a few boxes rather than one round the whole window. Boxes that overlap only a
    // little stay apart.
    std::vector<PixelBox> joined;
    for (PixelBox box : boxes) {
        for (auto into = joined.begin(); into != joined.end();) {
            if (!worth_uniting(*into, box)) {
                ++into;
                continue;
            }
            box = united(*into, box);
            joined.erase(into);
            into = joined.begin();
        }
        joined.push_back(box);
    }
    joined = apart(std::move(joined));
    if (joined.size() > most_boxes) return {std::accumulate(joined.begin(), joined.end(), joined.front(), united)};
    return joined;
}

} // namespace

std::vector<PixelBox> changes_between(const DrawList& before, const DrawList& after, std::optional<PixelBox> picture)
{
    const std::size_t old_count = before.commands.size();
    const std::size_t new_count = after.commands.size();
    // What both begin and end with stays.
    std::size_t first = 0;
    while (first < old_count && first < new_count && after.draws_the_same(first, before, first)) ++first;
    std::size_t last = 0;
    while (first + last < old_count && first + last < new_count &&
           after.draws_the_same(new_count - 1 - last, before, old_count - 1 - last))
        ++last;
    std::vector<PixelBox> boxes;
    const auto add = [&boxes](const DrawList& list, std::size_t from, std::size_t to) {
        for (std::size_t command = from; command < to; ++command)
            if (const auto reach = list.bounds_of(command)) boxes.push_back(*reach);
    };
    // In between, the commands that both draw in the same order stay too: a pixel that only they reach is drawn as it
    // was. The others came, went or changed. A command that came or went a few places away is found by looking ahead
    // in both lists, so that a sprite shown or hidden does not count everything after it as changed.
    const std::size_t old_end = old_count - last;
    const std::size_t new_end = new_count - last;
    std::size_t was = first;
    std::size_t is = first;
    std::size_t looks_left = most_looks_ahead;
    while (was < old_end && is < new_end) {
        if (after.draws_the_same(is, before, was)) {
            ++was;
            ++is;
            continue;
        }
        if (after.draws_alike(is, before, was)) {
            if (const auto redrawn = redrawn_between(before, was, after, is)) {
                add_reclipped(boxes, before.bounds_of(was), after.bounds_of(is));
                std::ranges::move(*redrawn, std::back_inserter(boxes));
                ++was;
                ++is;
                continue;
            }
        }
        std::size_t came = 0;
        std::size_t went = 0;
        for (std::size_t ahead = 1; ahead <= commands_looked_ahead && looks_left > 0 && !came && !went; ++ahead) {
            --looks_left;
            if (is + ahead < new_end && after.draws_the_same(is + ahead, before, was))
                came = ahead;
            else if (was + ahead < old_end && after.draws_the_same(is, before, was + ahead))
                went = ahead;
        }
        const std::size_t old_step = came ? 0 : std::max<std::size_t>(went, 1);
        const std::size_t new_step = went ? 0 : std::max<std::size_t>(came, 1);
        add(before, was, was + old_step);
        add(after, is, is + new_step);
        was += old_step;
        is += new_step;
    }
    add(before, was, old_end);
    add(after, is, new_end);
    return joined_within(std::move(boxes), picture);
}

std::optional<PixelBox> DrawList::hides(std::size_t command) const
{
    const Command& drawn = commands[command];
    const std::span<const Vertex> corners = vertices_of(command);
    const bool is_opaque =
        (!drawn.texture || drawn.texture->opaque) && drawn.blend == BlendMode::normal &&
        std::ranges::all_of(corners, [](const Vertex& corner) { return corner.colour.alpha == 255; });
    if (!is_opaque) return std::nullopt;
    std::optional<PixelBox> filled = rectangle_of(corners, indices_of(command));
    if (filled && drawn.clip) filled = within(*filled, *drawn.clip);
    if (!filled || filled->width <= 0 || filled->height <= 0) return std::nullopt;
    return filled;
}

std::size_t DrawList::first_shown(PixelBox picture) const
{
    for (std::size_t i = commands.size(); i-- > 0;)
        if (const auto hidden = hides(i); hidden && within(picture, *hidden) == picture) return i;
    return 0;
}

std::vector<DrawList::Part> DrawList::parts_shown(PixelBox box, int cuts) const
{
    if (box.width <= 0 || box.height <= 0) return {};
    const auto pixels = [](PixelBox part) { return static_cast<std::int64_t>(part.width) * part.height; };
    for (std::size_t i = commands.size(); cuts > 0 && i-- > 1;) {
        const std::optional<PixelBox> hidden = hides(i);
        if (!hidden) continue;
        const PixelBox under = within(box, *hidden);
        if (pixels(under) < least_part_cut || 4 * pixels(under) < pixels(box)) continue;
        std::vector<Part> parts{{under, i}};
        for (const PixelBox rest : outside(box, under))
            std::ranges::move(parts_shown(rest, cuts - 1), std::back_inserter(parts));
        return parts;
    }
    return {{box, 0}};
}

void DrawList::drop_before(std::size_t command)
{
    if (command == 0 || command > commands.size()) return;
    const std::size_t vertices_gone = commands[command - 1].vertices_end;
    const std::size_t indices_gone = commands[command - 1].indices_end;
    vertices.erase(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(vertices_gone));
    indices.erase(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(indices_gone));
    commands.erase(commands.begin(), commands.begin() + static_cast<std::ptrdiff_t>(command));
    for (Command& kept : commands) {
        kept.vertices_end -= vertices_gone;
        kept.indices_end -= indices_gone;
    }
}

} // namespace wb
