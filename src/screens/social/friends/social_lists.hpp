#pragma once

#include <string>
#include <string_view>
#include <vector>

// How the server writes its lists of players, and how a friend-code message is laid out.
namespace wb {

/// The ids of a text that holds a JSON array ("[1,2]" or {"default": [1,2]}); none for an empty or broken text.
std::vector<std::string> json_ids(std::string_view text);

/// The visitors of "id-visits" entries joined by ",": the part before each "-".
std::vector<std::string> visitor_ids(std::string_view text);

/// "&&NAME&&" and "&&CODE&&" of a friend-code message, filled in.
std::string fill_code_message(std::string_view text, std::string_view name, std::string_view code);

/// A line of a friend-code message: plain text, or the name or code it names, with the quotes round it.
struct MessagePiece {
    std::string text;
    bool picked_out = false;

    friend bool operator==(const MessagePiece&, const MessagePiece&) = default;
};

/// The message cut at its "&&NAME&&" and "&&CODE&&", in reading order, whichever comes first: the text between them
/// without its blanks at either end, and each value with the quotation marks that enclose its placeholder. A value
/// is never read for placeholders of its own.
std::vector<MessagePiece> code_message_pieces(std::string_view text, std::string_view name, std::string_view code);

} // namespace wb
