#include "runtime/graphics/picture.hpp"

#include "runtime/engine/game.hpp"
#include "runtime/log.hpp"
#include "runtime/state.hpp"
#include "runtime/time.hpp"

#include <algorithm>
#include <fmt/core.h>
#include <limits>

namespace wb {
namespace {

/// Below this magnification the card's filter starts to skip pixels.
constexpr double halve_below = 0.49;
/// What is painted at one size is halved beforehand at half size too: the copy puts much the same pixels for a quarter
/// of the card's memory. A little over half counts as half, for a magnification rounded from others. On the screen,
/// where a picture may be growing in and gets its larger copies too, the whole copy serves at half.
constexpr double halve_at_most_at_one_size = 0.501;
constexpr int max_halvings = 4;
/// Of what the decoders have finished, the pixels put on the card in a frame, whether it draws them or not: a
/// megapixel takes a software card a few milliseconds, and on two busy cores the town's ground, put on the card whole
/// as it was first drawn, had taken 21 to 25 ms of one frame.
constexpr std::size_t pixels_taken_a_frame = 1'000'000;
constexpr int least_opaque_alpha = 64;

/// The game's pictures that have copies on order, so that a frame need not look at every picture to find them. A
/// picture that goes leaves its entry empty.
struct Awaited {
    std::shared_ptr<std::vector<std::weak_ptr<Picture*>>> pictures =
        std::make_shared<std::vector<std::weak_ptr<Picture*>>>();
    /// What is left of `pixels_taken_a_frame` in the frame counted.
    std::size_t room = 0;
    std::int64_t frame = -1;
};

/// What the frame may still put on the card of the decoders' pixels.
std::size_t& room_this_frame()
{
    Awaited& awaited = state<Awaited>();
    if (awaited.frame != frame_count()) {
        awaited.frame = frame_count();
        awaited.room = pixels_taken_a_frame;
    }
    return awaited.room;
}

int halvings_for(double scale, bool at_one_size)
{
    int halvings = 0;
    for (; (at_one_size ? scale <= halve_at_most_at_one_size : scale < halve_below) && halvings < max_halvings;
         scale *= 2)
        ++halvings;
    return halvings;
}

int halvings_for(double scale)
{
    return halvings_for(scale, Game::current().canvas.paints_at_one_size());
}

/// Each part drawn costs the card its own setup besides its pixels: rows stay in one part unless splitting them spares
/// more than this many pixels of the copy. Parts of a row or two each cost a software card more than they spare.
constexpr int pixels_a_part_costs = 32 * 32;

/// The columns of a row from its first not wholly transparent pixel to the one after its last; empty for none.
struct Span {
    int first = 0;
    int end = 0;

    bool is_empty() const { return end <= first; }
    Span operator|(Span other) const
    {
        if (is_empty()) return other;
        if (other.is_empty()) return *this;
        return {std::min(first, other.first), std::max(end, other.end)};
    }
};

std::vector<Span> shown_rows(const Bitmap& bitmap)
{
    std::vector<Span> rows(static_cast<std::size_t>(bitmap.height));
    for (int y = 0; y < bitmap.height; ++y) {
        const Pixel* row = bitmap.pixels.data() + static_cast<std::size_t>(y) * bitmap.width;
        int first = 0;
        while (first < bitmap.width && row[first].alpha == 0) ++first;
        if (first == bitmap.width) continue;
        int last = bitmap.width - 1;
        while (row[last].alpha == 0) --last;
        rows[y] = {first, last + 1};
    }
    return rows;
}

/// The `shown_parts` of a frame of that width for a copy halved so many times, from the frame's rows.
std::vector<PixelBox> shown_parts_of(std::span<const Span> rows, int width, int halvings)
{
    // A pixel of the copy samples its neighbours: two of the copy's pixels round what shows draw nothing, across rows
    // as along them.
    const int rim = 2 << halvings;
    const int height = static_cast<int>(rows.size());
    const auto reach = [&](int top, int bottom) {
        Span span;
        for (int y = std::max(top - rim, 0); y < std::min(bottom + rim, height); ++y) span = span | rows[y];
        if (span.is_empty()) return span;
        return Span{std::max(span.first - rim, 0), std::min(span.end + rim, width)};
    };
    // Units of a few rows, then the bands of them that cost the least, a part's own cost counted in.
    struct Unit {
        int top = 0;
        int bottom = 0;
        Span columns;
    };
    std::vector<Unit> units;
    const int step = 2 << halvings;
    for (int top = 0; top < height; top += step)
        units.push_back({top, std::min(top + step, height), reach(top, std::min(top + step, height))});
    const std::size_t count = units.size();
    const std::int64_t part_cost = std::int64_t{pixels_a_part_costs} << (2 * halvings);
    const auto area = [&](std::size_t first, std::size_t end, Span columns) {
        return columns.is_empty()
                   ? 0
                   : std::int64_t{units[end - 1].bottom - units[first].top} * (columns.end - columns.first);
    };
    std::vector<std::int64_t> least(count + 1, std::numeric_limits<std::int64_t>::max());
    std::vector<std::size_t> from(count + 1, 0);
    least[0] = 0;
    for (std::size_t end = 1; end <= count; ++end) {
        Span columns;
        for (std::size_t first = end; first-- > 0;) {
            columns = columns | units[first].columns;
            const std::int64_t cost = least[first] + (columns.is_empty() ? 0 : area(first, end, columns) + part_cost);
            if (cost < least[end]) {
                least[end] = cost;
                from[end] = first;
            }
        }
    }
    std::vector<PixelBox> parts;
    for (std::size_t end = count; end > 0; end = from[end]) {
        Span columns;
        for (std::size_t unit = from[end]; unit < end; ++unit) columns = columns | units[unit].columns;
        if (columns.is_empty()) continue;
        const int top = units[from[end]].top;
        parts.push_back({columns.first, top, columns.end - columns.first, units[end - 1].bottom - top});
    }
    std::ranges::reverse(parts);
    return parts;
}

} // namespace

Texture* Picture::texture(int frame, double scale, bool white)
{
    // A surface may be painted with a larger copy at hand, as large as the screen would draw with.
    return find({frame, source ? halvings_for(scale) : 0, white}, source ? halvings_for(scale, false) : 0);
}

bool Picture::holds_whole(int frame) const
{
    const auto found = copies.find({.frame = frame});
    return found != copies.end() && found->second;
}

std::optional<Picture::Shown> Picture::shown_parts(int frame, double scale) const
{
    const auto found = shown.find(frame);
    // A smaller copy standing in for the one that suits reaches further round what shows: its own parts hold it.
    int wanted = halvings_for(scale);
    if (!copies.contains({frame, wanted, false})) {
        const auto closest = std::ranges::min_element(copies, {}, [&](const auto& entry) {
            return entry.first.frame == frame && !entry.first.white && entry.second
                       ? std::abs(entry.first.halvings - wanted)
                       : max_halvings + 1;
        });
        if (closest != copies.end() && closest->first.frame == frame && !closest->first.white && closest->second)
            wanted = std::max(wanted, closest->first.halvings);
    }
    const auto halvings = static_cast<std::size_t>(wanted);
    if (!source || found == shown.end() || halvings >= found->second.size() || width <= 0 || height <= 0)
        return std::nullopt;
    return Shown{found->second[halvings], width, height};
}

Texture* Picture::target()
{
    copies.erase({.white = true});
    return find({});
}

Texture* Picture::find(Copy copy, int fewest_halvings)
{
    const Canvas& canvas = Game::current().canvas;
    last_asked = canvas.frames_drawn();
    paints_surfaces |= canvas.state().surface != nullptr;
    take_own();
    auto found = copies.find(copy);
    if (found == copies.end() && Game::current().canvas.foresees()) {
        if (source && !is_on_order(copy)) order(copy);
        return nullptr;
    }
    if (found == copies.end() && !source)
        found = copies.try_emplace(copy, copy.white ? whiten_on_card() : make_surface()).first;
    // A surface is painted now, as the frame draws it. A larger copy at hand, one that the screen would draw with at
    // that size, paints it as well as the one asked for would (at half size the card's filter blends the same four
    // pixels that halving does), without waiting for the decoders to make that one.
    if (found == copies.end() && canvas.state().surface)
        if (Texture* larger = larger_at_hand(copy, fewest_halvings)) return larger;
    if (found == copies.end()) {
        if (!is_on_order(copy)) order(copy);
        // A painter that must not wait counts the copy as missing however soon a decoder may finish it, so that what
        // it counts does not hang on how the threads happen to run. The first frame has nothing on the screen yet to
        // keep moving, and what a surface is painted with stays.
        if (int* const missing = source ? canvas.missing_pictures() : nullptr) {
            ++*missing;
        } else {
            // What the frame waited for, it takes whole.
            if (frame_count() <= 1 || canvas.state().surface) {
                decoding.wait();
                std::size_t& room = room_this_frame();
                room -= std::min(room, collect());
            } else {
                take_own();
            }
            found = copies.find(copy);
        }
    }
    if (found == copies.end()) return stand_in(copy);
    last_shown = copy;
    return found->second.get();
}

Texture* Picture::larger_at_hand(Copy wanted, int fewest_halvings) const
{
    // The smallest of them, which is the nearest.
    Texture* larger = nullptr;
    int nearest = -1;
    for (const auto& [copy, texture] : copies)
        if (texture && copy.frame == wanted.frame && copy.white == wanted.white && copy.halvings < wanted.halvings &&
            copy.halvings >= fewest_halvings && copy.halvings > nearest) {
            larger = texture.get();
            nearest = copy.halvings;
        }
    return larger;
}

Texture* Picture::stand_in(Copy wanted) const
{
    // The same frame at another size, or else the frame shown last, makes an animation pause for a frame rather than
    // blink. A silhouette is never stood in for by colours, nor the other way round.
    const auto usable = [&](const auto& entry) { return entry.second && entry.first.white == wanted.white; };
    const auto closest = std::ranges::min_element(copies, {}, [&](const auto& entry) {
        return usable(entry) && entry.first.frame == wanted.frame ? std::abs(entry.first.halvings - wanted.halvings)
                                                                  : max_halvings + 1;
    });
    if (closest != copies.end() && usable(*closest) && closest->first.frame == wanted.frame)
        return closest->second.get();
    const auto shown = last_shown ? copies.find(*last_shown) : copies.end();
    return shown != copies.end() && usable(*shown) ? shown->second.get() : nullptr;
}

void Picture::order(Copy wanted)
{
    // The smaller copies are halved from the pixels rather than drawn on the card: each of those would switch the
    // card's target, which costs more than decoding a small picture again. A picture drawn small on the screen may be
    // growing in, and gets the larger copies that are missing with the one asked for; one painted on a surface, or
    // foreseen for one, is drawn at the size asked for, and gets only that copy: the town's buildings, painted at half
    // size, would otherwise hold their whole size on the card too, four times the memory for pixels never drawn.
    const Order placed{wanted, Game::current().canvas.paints_at_one_size() ? wanted.halvings : 0};
    std::vector<Copy> missing;
    for (Copy copy{wanted.frame, placed.largest, false}; copy.halvings <= wanted.halvings; ++copy.halvings)
        if (!copies.contains(copy) && !is_on_order(copy)) missing.push_back(copy);
    if (wanted.white) missing.push_back(wanted);

    const auto work = [decode = source(wanted.frame), wanted, missing = std::move(missing)] {
        Batch batch{wanted, {}, {}};
        std::optional<Bitmap> pixels = decode();
        if (pixels) {
            const std::vector<Span> rows = shown_rows(*pixels);
            batch.shown.emplace();
            for (int halvings = 0; halvings <= wanted.halvings; ++halvings)
                batch.shown->push_back(shown_parts_of(rows, pixels->width, halvings));
            batch.opaque = std::ranges::all_of(pixels->pixels, [](Pixel pixel) { return pixel.alpha == 255; });
            batch.width = pixels->width;
            batch.height = pixels->height;
        }
        for (int halvings = 0; pixels && halvings <= wanted.halvings; ++halvings) {
            if (halvings > 0) pixels = halved(*pixels);
            const Copy plain{wanted.frame, halvings, false};
            if (std::ranges::count(missing, plain) == 0) continue;
            // The last copy takes the pixels themselves, or a backdrop the size of the town would be held twice over
            // while it waits for the card.
            const bool is_last = halvings == wanted.halvings && !wanted.white;
            batch.made.emplace_back(plain, is_last ? *std::move(pixels) : *pixels);
        }
        if (pixels && wanted.white) batch.made.emplace_back(wanted, whitened(*std::move(pixels)));
        return batch;
    };
    decoding.start(platform().pace, work, platform().decoders);
    on_order.push_back(placed);
    if (platform().pace != Pace::background) return;
    const auto& awaited = state<Awaited>().pictures;
    if (awaited_in.lock() == awaited) return;
    if (!self) self = std::make_shared<Picture*>(this);
    awaited->push_back(self);
    awaited_in = awaited;
}

void Picture::take_own()
{
    if (platform().pace != Pace::background) {
        collect();
        return;
    }
    std::size_t& room = room_this_frame();
    room -= std::min(room, collect(room));
}

std::size_t Picture::collect(std::size_t most_pixels)
{
    std::size_t taken = 0;
    while (taken < most_pixels) {
        if (!filling) {
            std::optional<Batch> batch = decoding.take();
            if (!batch) break;
            if (batch->made.empty()) {
                report_fault(fmt::format("The image {} (frame {}) is missing or damaged", name, batch->wanted.frame));
                finish_batch(*std::move(batch));
                continue;
            }
            filling.emplace(*std::move(batch));
        }
        taken += fill(most_pixels - taken);
    }
    return taken;
}

std::size_t Picture::fill(std::size_t most_pixels)
{
    Display& display = *platform().display;
    const auto& [copy, pixels] = filling->batch.made[filling->copy];
    std::unique_ptr<Texture>& texture = filling->texture;
    std::size_t taken = 0;
    // A copy of up to a frame's share goes whole, even when the frame has less room left: only a larger one is
    // spread over frames.
    if (filling->rows == 0 && pixels.pixels.size() <= std::max(most_pixels, pixels_taken_a_frame)) {
        texture = display.make_texture(pixels);
        filling->rows = pixels.height;
        taken = pixels.pixels.size();
    } else {
        if (filling->rows == 0) texture = display.make_blank_texture(pixels.width, pixels.height);
        const auto across = static_cast<std::size_t>(std::max(pixels.width, 1));
        const int rows = static_cast<int>(
            std::clamp<std::size_t>(most_pixels / across, 1, static_cast<std::size_t>(pixels.height - filling->rows)));
        if (texture) display.fill_rows(*texture, pixels, filling->rows, rows);
        filling->rows = texture ? filling->rows + rows : pixels.height;
        taken = static_cast<std::size_t>(rows) * across;
    }
    if (filling->rows < pixels.height) return taken;

    std::tie(width, height) = std::pair(filling->batch.width, filling->batch.height);
    if (texture) texture->opaque = filling->batch.opaque;
    // What a frame has drawn with stays until it is replaced for a reason: a copy made twice keeps the first.
    if (std::unique_ptr<Texture>& there = copies[copy]; !there) there = std::move(texture);
    filling->rows = 0;
    if (++filling->copy == filling->batch.made.size()) {
        Batch done = std::move(filling->batch);
        filling.reset();
        finish_batch(std::move(done));
    }
    return taken;
}

void Picture::finish_batch(Batch batch)
{
    std::erase_if(on_order, [&batch](Order placed) { return placed.wanted == batch.wanted; });
    if (!batch.made.empty() && batch.shown) {
        // A batch for fewer halvings than one before finds the same parts for those it has.
        std::vector<std::vector<PixelBox>>& parts = shown[batch.wanted.frame];
        if (batch.shown->size() >= parts.size()) parts = *std::move(batch.shown);
    }
    copies.try_emplace(batch.wanted);
    // Made on a decoder, its pixels go back on one: freed here, the smaller ones would wait for the lock of the
    // decoder's pool, which it may hold while it waits for a core.
    if (platform().pace == Pace::background && platform().decoders && !batch.made.empty())
        platform().decoders->hand_over([made = std::move(batch.made)]() mutable { made.clear(); });
}

void Picture::take_decoded()
{
    if (platform().pace != Pace::background) return;
    std::size_t& room = room_this_frame();
    std::erase_if(*state<Awaited>().pictures, [&room](const std::weak_ptr<Picture*>& entry) {
        const std::shared_ptr<Picture*> picture = entry.lock();
        if (!picture) return true;
        room -= std::min(room, (*picture)->collect(room));
        if (!(*picture)->on_order.empty()) return false;
        (*picture)->awaited_in.reset();
        return true;
    });
}

bool Picture::is_on_order(Copy copy) const
{
    return std::ranges::any_of(on_order, [copy](Order placed) {
        const Copy wanted = placed.wanted;
        return wanted.frame == copy.frame &&
               (copy.white ? wanted == copy : placed.largest <= copy.halvings && copy.halvings <= wanted.halvings);
    });
}

std::unique_ptr<Texture> Picture::make_surface()
{
    return Game::current().canvas.make_copy(nullptr, width, height, false);
}

std::unique_ptr<Texture> Picture::whiten_on_card()
{
    Texture* original = find({});
    return original ? Game::current().canvas.make_copy(original, width, height, true) : nullptr;
}

void Picture::release_if_unused_since(std::int64_t frame)
{
    if (!source || paints_surfaces || last_asked >= frame || !on_order.empty() || copies.empty()) return;
    copies.clear();
    last_shown.reset();
}

Picture::Mask& Picture::mask_of(int frame)
{
    const auto [entry, is_new] = masks.try_emplace(frame);
    Mask& mask = entry->second;
    const std::optional<Bitmap> bitmap = is_new ? source(frame)() : std::nullopt;
    if (!bitmap || bitmap->width <= 0) return mask;
    mask.width = bitmap->width;
    int left = bitmap->width;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (std::size_t index = 0; index < bitmap->pixels.size(); ++index) {
        const bool opaque = bitmap->pixels[index].alpha >= least_opaque_alpha;
        mask.opaque.push_back(opaque);
        if (!opaque) continue;
        const int column = static_cast<int>(index % static_cast<std::size_t>(mask.width));
        const int row = static_cast<int>(index / static_cast<std::size_t>(mask.width));
        left = std::min(left, column);
        right = std::max(right, column);
        if (top < 0) top = row;
        bottom = row;
    }
    if (right >= 0)
        mask.box = Rect{static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left + 1),
                        static_cast<double>(bottom - top + 1)};
    return mask;
}

bool Picture::is_opaque_at(int frame, int x, int y)
{
    if (!source) return true;
    const Mask& mask = mask_of(frame);
    const auto index = static_cast<std::size_t>(y) * mask.width + x;
    return x < mask.width && index < mask.opaque.size() && mask.opaque[index];
}

std::optional<Rect> Picture::opaque_box(int frame)
{
    if (!source) return Rect{0, 0, static_cast<double>(width), static_cast<double>(height)};
    return mask_of(frame).box;
}

} // namespace wb
