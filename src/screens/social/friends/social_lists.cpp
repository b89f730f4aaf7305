#include "screens/social/friends/social_lists.hpp"

#include "core/text.hpp"
#include "runtime/values.hpp"
#include "server/replies/reply_value.hpp"

namespace wb {

std::vector<std::string> json_ids(std::string_view text)
{
    std::vector<std::string> ids;
    if (text.empty()) return ids;
    for (const ReplyValue& id : ReplyValue::parse(text)["default"].items()) ids.push_back(id.text());
    return ids;
}

std::vector<std::string> visitor_ids(std::string_view text)
{
    std::vector<std::string> ids;
    for (const std::string& entry : split_pieces(text, ",")) ids.push_back(split_fields(entry, '-').front());
    return ids;
}

std::string fill_code_message(std::string_view text, std::string_view name, std::string_view code)
{
    return replace_all(replace_all(text, "&&NAME&&", name), "&&CODE&&", code);
}

} // namespace wb
