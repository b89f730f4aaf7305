#include "local_server/text_limits.hpp"

#include "runtime/values.hpp"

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

} // namespace wb::local
