#pragma once

#include "runtime/geometry.hpp"

#include <vector>

namespace wb {

/// An opaque cover over a picture that breaks away square by square, a few squares every second step, in the order
/// of its list, until the picture lies open. It keeps the squares still covered rather than a picture of them, so
/// there is nothing for the display to lose.
class RevealCover {
public:
    struct Cell {
        int x = 0; ///< The top-left corner, from the cover's.
        int y = 0;
    };

    /// `cells` squares are asked for; the grid has as many columns as rows, whatever the cover's shape.
    RevealCover(double width, double height, double reveal_seconds, int cells = 500);

    /// Called on every step while the reveal runs: on every second step one batch breaks away.
    void play(double offset = 1);

    /// Uncovers one batch, or all that are left when fewer remain.
    void reveal(double offset = 1);

    /// Covers the picture again, with every square back in row order.
    void reset();

    /// A new random order for the squares still covered.
    void shuffle();

    int cell_size() const { return cutout_size; }
    const std::vector<Cell>& covered() const { return cells; }
    int batch_size(double offset) const;

private:
    void fill();

    double width;
    double height;
    double reveal_time;
    int cut_out;
    int cutout_size;
    int rows;
    int pos_num = 0; ///< The squares at the last reset: the batches are reckoned from it.
    int cur_step = 0;
    std::vector<Cell> cells;
};

} // namespace wb
