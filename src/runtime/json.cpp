/*
 * Turns text into JSON values and back, with failures given as values. A scan of the brackets
 * comes before the parser, so text nested too deeply never reaches it, and the form that promises
 * an object or null is built on the one that takes anything.
 */
#include "runtime/json.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

/// Copying and printing a value recurse, so a hostile depth would overflow the stack.
constexpr int max_depth = 64;

} // namespace

bool nests_deeper_than(std::string_view text, int most)
{
    int depth = 0;
    bool in_string = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (in_string) {
            // Steps over the escaped character, so the quote in \" does not end the string.
            if (c == '\\')
                ++at;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > most) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

Json parse_any_json(std::string_view text)
{
    if (nests_deeper_than(text, max_depth)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, false);
}

Json parse_json(std::string_view text)
{
    Json value = parse_any_json(text);
    // A discarded value is not structured either, so failed parses, numbers and strings give null
    // here.
    if (!value.is_structured()) return nullptr;
    if (value.is_object()) return value;
    return Json::object({{"default", std::move(value)}});
}

std::string json_text(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace wb
