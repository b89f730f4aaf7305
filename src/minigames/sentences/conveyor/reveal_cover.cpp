/*
 * Keeps the squares still covered in a list and uncovers the picture by erasing from its front, so
 * the order of the list is the order in which the squares vanish.
 */
#include "minigames/sentences/conveyor/reveal_cover.hpp"

#include "runtime/random.hpp"
#include "runtime/time.hpp"
#include "runtime/values.hpp"

#include <cmath>

namespace wb {

// For 320 by 320 and 500 cells: 102400 / 500 = 204.8, whose root rounds up to 15 rows, and the
// root of 500 rounds down to squares of 22 px. That makes 225 squares spanning 330 px.
RevealCover::RevealCover(double width, double height, double reveal_seconds, int cells)
    : width(width), height(height), reveal_time(reveal_seconds), cut_out(cells)
{
    const double shape_side = width * height / cut_out;
    cutout_size = static_cast<int>(std::floor(std::sqrt(cut_out)));
    rows = static_cast<int>(std::ceil(std::sqrt(shape_side)));
    reset();
}

void RevealCover::fill()
{
    cells.clear();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < rows; ++column) cells.push_back({column * cutout_size, row * cutout_size});
    pos_num = static_cast<int>(cells.size());
}

void RevealCover::reset()
{
    cur_step = 0;
    fill();
}

void RevealCover::shuffle()
{
    wb::shuffle(cells);
}

// Reckoned from the full count, not from the squares left, so the batches stay equal. A larger
// offset makes them smaller.
int RevealCover::batch_size(double offset) const
{
    return to_int(round_even(pos_num / (reveal_time * frame_rate * offset)));
}

void RevealCover::play(double offset)
{
    // The step is counted first, so steps 1, 3 and 5 uncover a batch.
    if (++cur_step % 2 == 1) reveal(offset);
}

void RevealCover::reveal(double offset)
{
    const auto count = std::min<std::size_t>(std::max(batch_size(offset), 0), cells.size());
    cells.erase(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace wb
