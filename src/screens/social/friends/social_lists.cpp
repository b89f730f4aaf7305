/*
 * Turns server texts about players into id lists, and lays out a friend-code message. The two list
 * readers cut a text into ids and keep the order they find. A message can be filled in as one
 * string, or cut into pieces so that a screen can pick out the name and the code. Each function
 * works on its arguments alone and keeps no state between calls.
 */
#include "screens/social/friends/social_lists.hpp"

#include "core/text.hpp"
#include "runtime/values.hpp"
#include "server/replies/reply_value.hpp"

#include <algorithm>
#include <cctype>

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
    // Only the part before the first "-" is kept, so "12-3,40-1" gives "12" and "40".
    for (const std::string& entry : split_pieces(text, ",")) ids.push_back(split_fields(entry, '-').front());
    return ids;
}

std::string fill_code_message(std::string_view text, std::string_view name, std::string_view code)
{
    return replace_all(replace_all(text, "&&NAME&&", name), "&&CODE&&", code);
}

namespace {

// Sizes here are in bytes and a mark may take several, so the helpers below return the whole
// mark's length and a cut never lands inside one.
constexpr std::string_view quote_marks[] = {"\"", "'", "\u00ab", "\u00bb", "\u201c", "\u201d", "\u201e"};

/// The length of the quotation mark that ends `text`; 0 for none.
std::size_t quote_before(std::string_view text)
{
    for (const std::string_view mark : quote_marks)
        if (text.ends_with(mark)) return mark.size();
    return 0;
}

std::size_t quote_after(std::string_view text)
{
    for (const std::string_view mark : quote_marks)
        if (text.starts_with(mark)) return mark.size();
    return 0;
}

} // namespace

// For "Ann" and "77", Does "&&NAME&&" know &&CODE&&? becomes four pieces: Does, then "Ann" with
// its quotes, then know, then 77? with the question mark joined on.
std::vector<MessagePiece> code_message_pieces(std::string_view text, std::string_view name, std::string_view code)
{
    static constexpr std::string_view name_mark = "&&NAME&&";
    static constexpr std::string_view code_mark = "&&CODE&&";
    // The loop below steps over either placeholder by the length of name_mark, which holds only
    // while both are equally long.
    static_assert(name_mark.size() == code_mark.size());
    std::vector<MessagePiece> pieces;
    const auto add_plain = [&pieces](std::string_view plain) {
        const std::size_t first = plain.find_first_not_of(' ');
        if (first == std::string_view::npos) return;
        std::string text(plain.substr(first, plain.find_last_not_of(' ') - first + 1));
        // A full stop or a question mark on a line of its own would look lost: it closes the line before.
        const bool only_marks =
            std::ranges::none_of(text, [](unsigned char sign) { return std::isalnum(sign) || sign >= 0x80; });
        // Bytes from 0x80 up count as letters, so a word in another script is not taken for
        // punctuation. Marks after a blank keep a piece of their own.
        if (only_marks && !pieces.empty() && plain.front() != ' ') return void(pieces.back().text += text);
        pieces.push_back({std::move(text)});
    };
    std::size_t done = 0;
    for (;;) {
        // A placeholder that is not found gives npos, the largest value, so the other one wins;
        // npos from both ends the loop.
        const std::size_t at = std::min(text.find(name_mark, done), text.find(code_mark, done));
        if (at == std::string_view::npos) break;
        const std::string_view value = text.compare(at, name_mark.size(), name_mark) == 0 ? name : code;
        // The search for an opening quote starts at done, so a mark already used to close the last
        // value is not taken twice.
        const std::size_t start = at - quote_before(text.substr(done, at - done));
        const std::size_t after = at + name_mark.size();
        const std::size_t end = after + quote_after(text.substr(after));
        add_plain(text.substr(done, start - done));
        pieces.push_back({std::string(text.substr(start, at - start)) + std::string(value) +
                              std::string(text.substr(after, end - after)),
                          true});
        done = end;
    }
    add_plain(text.substr(done));
    return pieces;
}

} // namespace wb
