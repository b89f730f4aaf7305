#include "local_server/text_limits.hpp"

#include "runtime/values.hpp"

#include <charconv>
#include <cmath>

namespace wb::local {
namespace {

/// In bytes: an emoji family with a skin tone for each of its four people takes 41.
constexpr std::size_t longest_letter = 64;

} // namespace

bool fits_box(std::string_view text, int letters)
{
    // A huge text is turned away by its bytes, before its letters are counted.
    if (letters < 0 || text.size() > static_cast<std::size_t>(letters) * longest_letter) return false;
    return letter_count(text) <= letters;
}

bool is_tally(double figure)
{
    return std::isfinite(figure) && figure >= 0;
}

bool is_tally_text(std::string_view text)
{
    double figure = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), figure);
    return fault == std::errc() && end == text.data() + text.size() && is_tally(figure);
}

std::optional<std::vector<std::string>> items_of(std::string_view list, std::size_t most)
{
    std::vector<std::string> items;
    if (list.empty()) return items;
    for (std::size_t start = 0;;) {
        if (items.size() == most) return std::nullopt;
        const std::size_t comma = list.find(',', start);
        items.emplace_back(list.substr(start, comma - start));
        if (comma == std::string_view::npos) return items;
        start = comma + 1;
    }
}

} // namespace wb::local
