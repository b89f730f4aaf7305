/*
 * Plane geometry in doubles, for points, upright rectangles and an ellipse test. Rectangles store
 * a corner and a size, and derive their far edges whenever asked, so moving x or y moves the whole
 * rectangle.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace wb {

/// A point or an offset. y grows downwards.
struct Vec2 {
    double x = 0;
    double y = 0;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, double factor) { return {a.x * factor, a.y * factor}; }
    friend constexpr bool operator==(Vec2, Vec2) = default;
};

inline double distance(Vec2 a, Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

/// An upright rectangle, given by its top-left corner and its size.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static constexpr Rect centred(double centre_x, double centre_y, double width, double height)
    {
        return {centre_x - width / 2, centre_y - height / 2, width, height};
    }

    constexpr double right() const { return x + width; }
    constexpr double bottom() const { return y + height; }
    constexpr Vec2 centre() const { return {x + width / 2, y + height / 2}; }
    // Negative sizes count as empty too, as within() can return them.
    constexpr bool empty() const { return width <= 0 || height <= 0; }
    // The right and bottom edges are outside, so a point on the edge shared by two neighbours
    // belongs to one only.
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    constexpr bool overlaps(Rect r) const { return x < r.right() && r.x < right() && y < r.bottom() && r.y < bottom(); }
    // A negative amount shrinks it, by twice that amount in each dimension.
    constexpr Rect grown(double by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
    /// The part of it within the other, perhaps empty.
    constexpr Rect within(Rect r) const
    {
        const double left = std::max(x, r.x);
        const double top = std::max(y, r.y);
        // Without an overlap a size comes out zero or negative: spans 0 to 10 and 15 to 25 give
        // left 15 and width -5.
        return {left, top, std::min(right(), r.right()) - left, std::min(bottom(), r.bottom()) - top};
    }

    friend constexpr bool operator==(Rect, Rect) = default;
};

constexpr bool point_in_ellipse(Vec2 point, Vec2 centre, double half_width, double half_height)
{
    // Guards the divisions below; a flat ellipse holds no point.
    if (half_width <= 0 || half_height <= 0) return false;
    const double dx = (point.x - centre.x) / half_width;
    const double dy = (point.y - centre.y) / half_height;
    // The rim counts as inside: with half sizes 4 and 2 round the origin, (4, 0) gives 1 and is
    // in, (4, 1) gives 1.25 and is out.
    return dx * dx + dy * dy <= 1;
}

} // namespace wb
