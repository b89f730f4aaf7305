#pragma once

#include "runtime/json.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb {

/// A part of a JSON text from the server, read without trust: whatever is missing or of another type reads as
/// absent, 0 or empty, and nothing throws. It is cheap to copy and may be kept.
class ReplyValue {
public:
    ReplyValue() = default;
    explicit ReplyValue(Json value);

    /// Absent unless the text is a JSON object or array; an array reads as `{"default": [...]}`.
    static ReplyValue parse(std::string_view text);

    ReplyValue operator[](std::string_view key) const;

    /// False for a missing key and for null.
    bool present() const;
    bool is_object() const;
    bool is_array() const;
    bool is_text() const;

    /// A number, also when it was sent as a text or a boolean.
    double number() const;
    int integer() const;
    std::int64_t integer64() const;
    bool flag() const { return number() > 0.5; }

    /// Nothing unless it is exactly a whole number. For ids, which end up in file names.
    std::optional<std::int64_t> whole_number() const;

    /// A text as it is, a number written out, an object or array as JSON, and "" when absent.
    std::string text() const;

    /// The same, but a missing key reads "undefined" and null reads "null".
    std::string text_or_undefined() const;

    /// Encoded again; "" when absent.
    std::string json() const;

    std::vector<ReplyValue> items() const;

    /// The items of a list as ids or indexes: nothing unless it is a list and each is a whole number from 0 to the
    /// largest `int`.
    std::optional<std::vector<int>> whole_numbers() const;
    std::vector<std::pair<std::string, ReplyValue>> members() const;

    /// The value itself; null when absent.
    const Json& raw() const;

private:
    ReplyValue part(const Json& inner) const;

    std::shared_ptr<const Json> value;
};

} // namespace wb
