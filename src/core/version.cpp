#include "core/version.hpp"

#include "core/numbers.hpp"
#include "core/text.hpp"

namespace wb {
namespace {

std::array<int, 4> version_numbers(std::string_view version)
{
    std::array<int, 4> numbers{};
    if (version.find_first_not_of("0123456789.") != std::string_view::npos) return numbers;
    std::ranges::transform(split_pieces(version, ".") | std::views::take(numbers.size()), numbers.begin(), zero_or_int);
    return numbers;
}

} // namespace

Update needed_update(std::string_view own, std::string_view current, std::string_view minimum)
{
    if (version_numbers(own) < version_numbers(minimum)) return Update::mandatory;
    return version_numbers(own) < version_numbers(current) ? Update::optional : Update::none;
}

} // namespace wb
