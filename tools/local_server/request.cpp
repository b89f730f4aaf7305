/*
 * Takes an HTTP request apart into base URL, endpoint, fields and headers, and converts single
 * values when they are asked for. Request::from does the splitting and decoding once; the
 * accessors then look into its maps and pass the text to parsed or decode_json. Those conversions
 * report no error but fall back on 0 or null, so a caller that must tell a missing field from a
 * zero has to ask has().
 */
#include "local_server/request.hpp"

#include "platform/http.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <ranges>

namespace wb::local {
namespace {

constexpr int max_json_depth = 64;

std::string lower_case(std::string_view text)
{
    std::string result(text);
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char may hold.
    std::ranges::transform(result, result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

std::string percent_decoded(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* const digits = text.data() + i + 1;
        unsigned char byte = 0;
        // Both digits must be present and hexadecimal: "%41" becomes "A", while "%4" and "%4z"
        // pass through unchanged.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            result += static_cast<char>(byte);
            i += 2;
        } else {
            result += text[i] == '+' ? ' ' : text[i];
        }
    }
    return result;
}

void read_fields(std::string_view encoded, std::map<std::string, std::string>& fields)
{
    // Split first and decoded afterwards, so that an encoded separator stays in its value:
    // "a=1%262" gives a the text "1&2". Of a repeated name the last value stays.
    for (const auto part : std::views::split(encoded, '&')) {
        const std::string_view pair(part.begin(), part.end());
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos) continue;
        fields[percent_decoded(pair.substr(0, equals))] = percent_decoded(pair.substr(equals + 1));
    }
}

std::string value_of(const std::map<std::string, std::string>& map, const std::string& key)
{
    const auto entry = map.find(key);
    return entry == map.end() ? "" : entry->second;
}

template <class Number>
Number parsed(const std::string& text)
{
    Number number = 0;
    // Leaves the 0 in place when the text does not start with a number or the number does not fit.
    // What follows the number is ignored, so "12ab" reads as 12.
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

} // namespace

Request Request::from(const HttpRequest& sent)
{
    Request request{.method = sent.method, .body = sent.body};
    for (const auto& [name, value] : sent.headers) request.headers[lower_case(name)] = value;

    const std::string_view url = sent.url;
    const std::string_view address = url.substr(0, url.find('?'));
    // Starts behind the "//" of the scheme, whose slashes would otherwise end the base too early.
    // With host/a/b after it, the base ends in "host/" and the endpoint is "a/b".
    const std::size_t path = address.find('/', address.find("//") + 2);
    request.base_url = std::string(address.substr(0, path)) + '/';
    if (path != std::string_view::npos) request.endpoint = percent_decoded(address.substr(path + 1));

    // A shorter address means that there was a "?", which the + 1 skips. The query is read before
    // the form body, so a form field replaces a query field of the same name.
    if (address.size() < url.size()) read_fields(url.substr(address.size() + 1), request.fields);
    if (sent.method == "POST" && request.header("Content-Type").starts_with("application/x-www-form-urlencoded"))
        read_fields(sent.body, request.fields);
    return request;
}

std::string Request::text(const std::string& field) const
{
    return value_of(fields, field);
}

std::int64_t Request::integer(const std::string& field) const
{
    return parsed<std::int64_t>(text(field));
}

double Request::number(const std::string& field) const
{
    return parsed<double>(text(field));
}

Json Request::json(const std::string& field) const
{
    return decode_json(text(field));
}

Json Request::json_body() const
{
    return decode_json(body);
}

std::string Request::header(std::string_view name) const
{
    return value_of(headers, lower_case(name));
}

Json decode_json(std::string_view text)
{
    // Measured on the raw text, before the parser builds anything from it; 65 levels already read
    // as null.
    if (nests_deeper_than(text, max_json_depth)) return Json();
    Json value = Json::parse(text, nullptr, false);
    return value.is_discarded() ? Json() : value;
}

std::int64_t integer_in(const Json& value)
{
    if (value.is_string()) return parsed<std::int64_t>(value.get<std::string>());
    // Goes through the number's text so that both kinds follow one rule: 12.7 and "12.7" both read
    // as 12.
    return value.is_number() ? parsed<std::int64_t>(value.dump()) : 0;
}

std::string text_in(const Json& object, const char* key)
{
    if (!object.is_object()) return "";
    const auto member = object.find(key);
    return member != object.end() && member->is_string() ? member->get<std::string>() : "";
}

} // namespace wb::local
