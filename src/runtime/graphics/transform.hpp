#pragma once

#include "runtime/draw.hpp"

#include <algorithm>
#include <numbers>

namespace wb {

/// Maps points by moving, scaling and turning them.
struct Transform {
    Vec2 x_axis{1, 0};
    Vec2 y_axis{0, 1};
    Vec2 origin;

    static Transform of(const Placement& placement)
    {
        const double radians = placement.angle * std::numbers::pi / 180;
        const Vec2 right{std::cos(radians), -std::sin(radians)};
        return {right * placement.xscale, Vec2{-right.y, right.x} * placement.yscale, {placement.x, placement.y}};
    }

    Vec2 operator()(Vec2 p) const
    {
        return {origin.x + x_axis.x * p.x + y_axis.x * p.y, origin.y + x_axis.y * p.x + y_axis.y * p.y};
    }

    /// The upright box round the mapped rectangle.
    Rect operator()(Rect r) const
    {
        const Vec2 size{std::abs(x_axis.x * r.width) + std::abs(y_axis.x * r.height),
                        std::abs(x_axis.y * r.width) + std::abs(y_axis.y * r.height)};
        const Vec2 centre = (*this)(r.centre());
        return Rect::centred(centre.x, centre.y, size.x, size.y);
    }

    /// First `inner`, then this.
    Transform operator*(const Transform& inner) const
    {
        return {(*this)(inner.x_axis) - origin, (*this)(inner.y_axis) - origin, (*this)(inner.origin)};
    }

    /// The larger of its two magnifications.
    double scale() const { return std::max(distance({}, x_axis), distance({}, y_axis)); }
    bool is_upright() const { return x_axis.y == 0 && y_axis.x == 0; }
};

} // namespace wb
