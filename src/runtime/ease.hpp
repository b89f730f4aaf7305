#pragma once

namespace wb {

// clang-format off
enum class Ease {
    linear,
    in_quad,    out_quad,    in_out_quad,
    in_cubic,   out_cubic,   in_out_cubic,
    in_quart,   out_quart,   in_out_quart,
    in_quint,   out_quint,   in_out_quint,
    in_sine,    out_sine,    in_out_sine,
    in_circ,    out_circ,    in_out_circ,
    in_expo,    out_expo,    in_out_expo,
    in_back,    out_back,    in_out_back,
    in_elastic, out_elastic, in_out_elastic,
    in_bounce,  out_bounce,  in_out_bounce,
    damp_out_bounce, ///< Lands like out_bounce but rebounds less.
};
// clang-format on

/// How far along a move is when `progress` (0 to 1) of its time has passed. Exactly 0 at 0 and 1 at 1.
double eased(Ease ease, double progress);

} // namespace wb
