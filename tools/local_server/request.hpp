#pragma once

#include "runtime/json.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace wb {
struct HttpRequest;
}

namespace wb::local {

/// A request as the server reads it. What is missing or malformed reads as "", 0 or null.
struct Request {
    std::string method;
    std::string base_url;                       ///< How the client addressed the server, with the closing "/".
    std::string endpoint;                       ///< The path after that.
    std::map<std::string, std::string> fields;  ///< Of the query and of a form body, decoded.
    std::map<std::string, std::string> headers; ///< Names in lower case.
    std::string body;
    std::string caller; ///< The address the request came from, as the transport tells it; "" for one in this process.

    static Request from(const HttpRequest& sent);

    bool has(const std::string& field) const { return fields.contains(field); }
    std::string text(const std::string& field) const;
    std::int64_t integer(const std::string& field) const;
    double number(const std::string& field) const;
    Json json(const std::string& field) const;

    /// The body of a JSON POST.
    Json json_body() const;

    /// The name's case does not matter.
    std::string header(std::string_view name) const;
};

/// Null for a text that is no JSON or is nested absurdly deep.
Json decode_json(std::string_view text);

/// A whole number, whether it came as a number or as a text; otherwise 0.
std::int64_t integer_in(const Json& value);

/// The object's member as a text; "" when the value is no object, or the member is missing or no text.
std::string text_in(const Json& object, const char* key);

} // namespace wb::local
