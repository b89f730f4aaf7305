// Feeds the formulas of the game data whatever the fuzzer makes. A formula is content that a teacher may edit, so
// nothing it says may crash the game or give a value that is not finite.
#include "data/formula/formula.hpp"
#include "runtime/type.hpp"

#include <cmath>
#include <cstdlib>
#include <memory>

namespace wb {

// What the formulas lean on in the game, here without a game: a fresh state for each run, and no log.
namespace detail {
void* find_state(const Type&, std::shared_ptr<void> (*make)())
{
    static std::shared_ptr<void> held;
    held = make();
    return held.get();
}
} // namespace detail

void show_debug(std::string_view)
{
}
void log_warning(std::string_view)
{
}
int random_int(int low, int)
{
    return low;
}
double random_real(double low, double)
{
    return low;
}

} // namespace wb

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    wb::FormulaVariables variables;
    variables.PLVL = 3;
    variables.STARS = 12;
    if (!std::isfinite(wb::evaluate_formula(text, variables))) std::abort();
    return 0;
}
