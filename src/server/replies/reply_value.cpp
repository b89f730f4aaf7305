/*
 * Reads parsed JSON without making callers check types first. Parsing puts the whole text in one
 * shared constant document, and lookups and lists give out values that point into it. raw()
 * supplies a null where there is no document, so the type checks need no test for it. number()
 * calls text() only for a text, and text() calls number() only for a float or boolean, so the two
 * cannot loop.
 */
#include "server/replies/reply_value.hpp"

#include "core/numbers.hpp"
#include "runtime/values.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>

namespace wb {
namespace {

/// Beyond this a double no longer holds every whole number.
constexpr double largest_exact_double = 9'007'199'254'740'992.0;

std::optional<std::int64_t> parse_whole(const std::string& text)
{
    // Both checks below are needed: "12ab" reads as 12 but leaves end before last, while "" or a
    // number beyond 64 bits sets error.
    std::int64_t number = 0;
    const char* const last = text.data() + text.size();
    const auto [end, error] = std::from_chars(text.data(), last, number);
    if (error != std::errc{} || end != last) return std::nullopt;
    return number;
}

} // namespace

ReplyValue::ReplyValue(Json value) : value(std::make_shared<const Json>(std::move(value)))
{
}

ReplyValue ReplyValue::parse(std::string_view text)
{
    Json json = parse_json(text);
    return json.is_null() ? ReplyValue() : ReplyValue(std::move(json));
}

ReplyValue ReplyValue::part(const Json& inner) const
{
    ReplyValue result;
    // Shares ownership of the whole document but points at inner, so nothing is copied and a kept
    // part keeps the document alive. inner must lie inside that document.
    result.value = std::shared_ptr<const Json>(value, &inner);
    return result;
}

const Json& ReplyValue::raw() const
{
    static const Json absent;
    return value ? *value : absent;
}

ReplyValue ReplyValue::operator[](std::string_view key) const
{
    const auto member = raw().find(key);
    return member == raw().end() ? ReplyValue() : part(*member);
}

bool ReplyValue::present() const
{
    return !raw().is_null();
}

bool ReplyValue::is_object() const
{
    return raw().is_object();
}

bool ReplyValue::is_array() const
{
    return raw().is_array();
}

bool ReplyValue::is_text() const
{
    return raw().is_string();
}

double ReplyValue::number() const
{
    if (raw().is_number()) return raw().get<double>();
    if (raw().is_boolean()) return raw().get<bool>() ? 1 : 0;
    return is_text() ? zero_or_value(text()) : 0;
}

int ReplyValue::integer() const
{
    return to_int(number());
}

std::int64_t ReplyValue::integer64() const
{
    // Whole digits come first because a double rounds large ids: 9007199254740993 would become
    // 9007199254740992. The double serves the rest, such as 2.5 or true.
    return whole_number().value_or(to_int64(number()));
}

std::optional<std::int64_t> ReplyValue::whole_number() const
{
    if (is_text() || raw().is_number_integer()) return parse_whole(text());
    if (!raw().is_number_float()) return std::nullopt;
    const double real = number();
    // 3.0 passes as 3 and 3.5 is refused. The limit also keeps the cast below in range.
    if (real != std::trunc(real) || std::abs(real) > largest_exact_double) return std::nullopt;
    return static_cast<std::int64_t>(real);
}

std::optional<std::vector<int>> ReplyValue::whole_numbers() const
{
    if (!is_array()) return std::nullopt;
    std::vector<int> numbers;
    for (const ReplyValue& item : items()) {
        const auto number = item.whole_number();
        // One bad item refuses the whole list; an empty list still gives an empty vector.
        if (!number || *number < 0 || *number > std::numeric_limits<int>::max()) return std::nullopt;
        numbers.push_back(static_cast<int>(*number));
    }
    return numbers;
}

std::string ReplyValue::text() const
{
    if (is_text()) return raw().get<std::string>();
    if (raw().is_number_float() || raw().is_boolean()) return to_text(number());
    return json();
}

std::string ReplyValue::text_or_undefined() const
{
    // A missing key has no pointer at all, while a key sent as null points to a null value.
    if (!value) return "undefined";
    return present() ? text() : "null";
}

std::string ReplyValue::json() const
{
    return present() ? json_text(raw()) : "";
}

std::vector<ReplyValue> ReplyValue::items() const
{
    std::vector<ReplyValue> result;
    if (!is_array()) return result;
    for (const Json& item : raw()) result.push_back(part(item));
    return result;
}

std::vector<std::pair<std::string, ReplyValue>> ReplyValue::members() const
{
    std::vector<std::pair<std::string, ReplyValue>> result;
    if (!is_object()) return result;
    for (auto member = raw().begin(); member != raw().end(); ++member) result.emplace_back(member.key(), part(*member));
    return result;
}

} // namespace wb
