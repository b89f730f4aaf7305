#pragma once

#include <string>
#include <string_view>

namespace wb {

// The names that the content gives its categories and topics in English, as the learner reads them.

/// The key of a category's name among the texts: "category_" and the English name in small letters, each run of
/// other characters than letters and figures as one "_" ("Sea Life" is "category_sea_life").
std::string category_text_key(std::string_view english_name);

/// A category's name as the learner reads it over a board: in her language where the texts have it, else as the
/// content names it. The duels send each other the English name, and each side shows it in its own language.
std::string category_in_language(std::string_view english_name);

/// The key of a topic's title, in the same form after "topic_" ("My Pet" is "topic_my_pet").
std::string topic_text_key(std::string_view english_title);

/// A topic's title as the learner reads it over the guides' lines: in her language where the texts have it, else as
/// the content names it.
std::string topic_in_language(std::string_view english_title);

} // namespace wb
