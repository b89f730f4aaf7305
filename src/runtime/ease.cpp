/*
 * Maps the elapsed share of a move's time to the share of the way covered. The table holds one
 * curve per family, and `eased` picks it by the enumerator's position and mirrors it for the other
 * forms, so table and enumeration must keep the same order.
 */
#include "runtime/ease.hpp"

#include <cmath>
#include <numbers>

namespace wb {
namespace {

using std::numbers::pi;

/// A fall and three ever smaller rebounds, which `rebound` scales.
double out_bounce(double t, double rebound)
{
    constexpr double span = 2.75;
    // Each height is the square of half the arc's width, so an arc starts and ends at exactly 1
    // whatever `rebound` is: the first spans 1 to 2, and 0.5 * 0.5 = 1/4.
    const auto arc = [&](double middle, double height) {
        const double offset = t * span - middle;
        return 1 - rebound * (height - offset * offset);
    };
    if (t * span < 1) return span * span * t * t;
    if (t * span < 2) return arc(1.5, 1.0 / 4);
    if (t * span < 2.5) return arc(2.25, 1.0 / 16);
    return arc(2.625, 1.0 / 64);
}

/// The "in" form of each family, in the order of the enumeration. The other two forms are mirror images.
constexpr double (*ease_in[])(double) = {
    [](double t) { return t * t; },
    [](double t) { return std::pow(t, 3); },
    [](double t) { return std::pow(t, 4); },
    [](double t) { return std::pow(t, 5); },
    [](double t) { return 1 - std::cos(t * pi / 2); },
    [](double t) { return 1 - std::sqrt(1 - t * t); },
    [](double t) { return std::exp2(10 * (t - 1)); },
    [](double t) { return t * t * (2.70158 * t - 1.70158); },
    [](double t) { return -std::exp2(10 * (t - 1)) * std::sin((t - 1.075) * 2 * pi / 0.3); },
    [](double t) { return 1 - out_bounce(1 - t, 1); },
};

} // namespace

double eased(Ease ease, double progress)
{
    if (progress <= 0) return 0;
    if (progress >= 1) return 1;
    if (ease == Ease::linear) return progress;
    // It follows the last group of three, so its index, 30, would give family 10, past the table's
    // end.
    if (ease == Ease::damp_out_bounce) return out_bounce(progress, 0.35);

    // `out_cubic` has index 4: family 1, form 1, so halfway through it gives 1 - 0.5^3 = 0.875.
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::in_quad);
    const auto in = ease_in[index / 3];
    switch (index % 3) {
    case 0: return in(progress);
    case 1: return 1 - in(1 - progress);
    default: return progress < 0.5 ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
    }
}

} // namespace wb
