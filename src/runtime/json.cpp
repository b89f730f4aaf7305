#include "runtime/json.hpp"

#include <nlohmann/json.hpp>

namespace wb {
namespace {

/// Copying and printing a value recurse, so a hostile depth would overflow the stack.
constexpr int max_depth = 64;

} // namespace

Json parse_json(std::string_view text)
{
    bool too_deep = false;
    const auto watch_depth = [&too_deep](int depth, Json::parse_event_t, Json&) {
        too_deep = too_deep || depth > max_depth;
        return !too_deep;
    };
    Json value = Json::parse(text, watch_depth, false);
    if (too_deep || !value.is_structured()) return nullptr;
    if (value.is_object()) return value;
    return Json::object({{"default", std::move(value)}});
}

std::string json_text(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace wb
