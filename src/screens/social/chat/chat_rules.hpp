#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the chat does to a message before it goes out, and how it tells the age of one. The local server applies the
// same filter, so a message that one refuses, the other refuses too.
namespace wb {

/// The longest message a player may send, in characters.
inline constexpr int longest_chat_message = 64;

/// A message longer than 32 characters gets one line break ("#") in place of the blank nearest the 32nd character.
std::string break_chat_line(std::string_view message);

/// "3 days ago", "1 h ago", "5 min ago" or "59sec ago", in English in every language.
std::string chat_age_label(std::int64_t seconds);

/// Why a message may not go to a chat of children: it gives a way to reach somebody outside the game (a link, an
/// address, a number to call) or holds an unkind word. Blank messages do not pass either.
enum class ChatRefusal { none, empty, too_long, contact, unkind };
ChatRefusal chat_refusal(std::string_view message);

} // namespace wb
