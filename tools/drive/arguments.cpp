/*
 * Cuts a command's text into arguments from the front. `left` holds what is still unread and is
 * trimmed after each cut; `number`, `point` and `type` all take their text through `word`, so an
 * argument that turns out wrong has already been consumed when they throw.
 */
#include "drive/arguments.hpp"

#include "runtime/values.hpp"

#include <charconv>

namespace wb {

Arguments::Arguments(std::string_view text) : left(trimmed(text))
{
}

bool Arguments::next_is_number() const
{
    // Looks at the first character only: "-x" passes here and throws in `number`. Empty text gives
    // npos, hence false.
    return left.find_first_of("-.0123456789") == 0;
}

std::string Arguments::word()
{
    if (left.empty()) throw DriveError("an argument is missing");
    const bool quoted = next_is_quoted();
    // From `"a b" 3` this finds the closing quote at 4, takes `a b` and leaves `3`. Only a quoted
    // argument can yield npos, because an unquoted one may end with the text.
    const std::size_t end = quoted ? left.find('"', 1) : std::min(left.find(' '), left.size());
    if (end == std::string::npos) throw DriveError("a quotation mark is missing");
    std::string taken = quoted ? left.substr(1, end - 1) : left.substr(0, end);
    left = trimmed(left.substr(quoted ? end + 1 : end));
    return taken;
}

double Arguments::number()
{
    const std::string text = word();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that does not fit, so "12px" is
    // caught only by the check on `end`.
    if (error != std::errc() || end != text.data() + text.size()) throw DriveError(text + " is not a number");
    return value;
}

Vec2 Arguments::point()
{
    // Braces evaluate from left to right, so x is read before y; the arguments of an ordinary call
    // would have no such order.
    return {number(), number()};
}

const Type& Arguments::type()
{
    const std::string name = word();
    for (const Type* known = detail::newest_type(); known; known = known->older)
        if (known->name == name) return *known;
    throw DriveError("there is no type " + name);
}

std::string Arguments::rest()
{
    return next_is_quoted() ? word() : std::exchange(left, "");
}

} // namespace wb
