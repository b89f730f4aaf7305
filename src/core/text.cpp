/*
 * Helpers that split, join, break, check and generate text. The splitting functions work on bytes
 * and differ in what they do with empty stretches: split_pieces drops them and split_fields keeps
 * them. Line breaking converts to UTF-32 first, so that its positions count code points, and marks
 * each break with "#".
 */
#include "core/text.hpp"

#include "runtime/graphics/typesetter.hpp"
#include "runtime/random.hpp"
#include "runtime/values.hpp"

namespace wb {
namespace {

constexpr auto nowhere = std::string_view::npos;

// Covers ASCII alone, whatever the locale: the bytes of an accented letter in UTF-8 count as
// neither letter nor digit.
bool is_letter_or_digit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

/// The blank after `start` that lies nearest to `place`, the earlier one on a tie.
std::optional<int> nearest_blank(const std::u32string& text, int start, int place, int max_shift)
{
    for (int shift = 0; shift <= max_shift; ++shift) {
        for (const int index : {place - shift, place + shift}) {
            // Strictly after `start`, so no line comes out empty, and a negative index is ruled
            // out before the text is touched.
            if (index > start && index < std::ssize(text) && text[index] == U' ') return index;
        }
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string> split_pieces(std::string_view text, std::string_view delimiters)
{
    std::vector<std::string> pieces;
    for (std::size_t start = text.find_first_not_of(delimiters); start != nowhere;) {
        const std::size_t end = text.find_first_of(delimiters, start);
        pieces.emplace_back(text.substr(start, end - start));
        // After the last piece `end` is npos; the search from there finds nothing and ends the
        // loop. "a,,b" gives "a" and "b".
        start = text.find_first_not_of(delimiters, end);
    }
    return pieces;
}

std::vector<std::string> scp_split_string(std::string_view text, std::string_view delimiters)
{
    std::vector<std::string> pieces = split_pieces(text, delimiters);
    // So ",," split at "," gives the one piece ",,", and an empty text gives one empty piece.
    if (pieces.empty()) pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> split_fields(std::string_view text, char delimiter)
{
    std::vector<std::string> fields;
    // Each delimiter closes a field and the rest forms the last one, so "a,,b" gives "a", "" and
    // "b", and an empty text gives one empty field.
    for (std::size_t end = text.find(delimiter); end != nowhere; end = text.find(delimiter)) {
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fields.emplace_back(text);
    return fields;
}

std::vector<std::string> scp_split_string_with_pattern(std::string_view text, std::string_view pattern)
{
    std::vector<std::string> pieces;
    // An empty pattern would be found at 0 again and again without using up any text, so it is
    // ruled out here and the text comes back whole.
    for (std::size_t at = text.find(pattern); at != nowhere && !pattern.empty(); at = text.find(pattern)) {
        if (at > 0) pieces.emplace_back(text.substr(0, at));
        pieces.emplace_back(pattern);
        text.remove_prefix(at + pattern.size());
    }
    // The rest after the last pattern is added if there is any. An empty text still gives one
    // empty piece.
    if (!text.empty() || pieces.empty()) pieces.emplace_back(text);
    return pieces;
}

std::string scp_array_to_string(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string text;
    for (const std::string& piece : pieces) {
        // Compares addresses and not contents, so a later piece that equals the first still gets
        // its separator.
        if (&piece != &pieces.front()) text += separator;
        text += piece;
    }
    return text;
}

bool scp_compare_data_strings(std::string_view a, std::string_view b, std::string_view delimiter)
{
    const auto ours = scp_split_string(a, delimiter);
    const auto theirs = scp_split_string(b, delimiter);
    const std::set<std::string> known(theirs.begin(), theirs.end());
    return ours.size() == theirs.size() &&
           std::ranges::all_of(ours, [&](const std::string& piece) { return known.contains(piece); });
}

std::string scp_get_random_item_from_list(std::vector<std::string>& list, bool remove)
{
    if (list.empty()) return {};
    const auto place = list.begin() + random_int(0, static_cast<int>(list.size()) - 1);
    // Copied out before the erase, which would invalidate `place`.
    std::string item = *place;
    if (remove) list.erase(place);
    return item;
}

std::string scp_split_at_nearest_char(std::string_view text, int length, int max_shift)
{
    std::u32string broken = to_utf32(text);
    // Goes on while more than `length` characters follow the last break. A length of 0 or less
    // leaves the text unbroken; without that check the inserted breaks would never use the text
    // up.
    for (int start = 0; length > 0 && std::ssize(broken) - start > length;) {
        const int place = start + length;
        // A "#" that already stands within reach is taken as the break, and counting starts anew
        // behind it. When there is none, npos exceeds `place` and the test fails.
        if (const std::size_t given = broken.find(U'#', start); given <= static_cast<std::size_t>(place)) {
            start = static_cast<int>(given) + 1;
        } else if (const auto blank = nearest_blank(broken, start, place - 1, max_shift)) {
            // The blank is replaced, so later positions do not shift. With length 48 and shift 8
            // the search runs from index 39 to 55, so a line may pass `length` by up to 7
            // characters.
            broken[*blank] = U'#';
            start = *blank + 1;
        } else {
            // With length 3 and no blank, "abcdefgh" becomes "abc-#def-#gh". The hyphen comes on
            // top of the length, and `start` skips both inserted characters.
            broken.insert(place, U"-#");
            start = place + 2;
        }
    }
    return to_utf8(broken);
}

std::string scr_string_pad_left(std::string_view text, int length, char pad)
{
    // Counts characters, not bytes. A text that is already long enough comes back unchanged, as
    // max() keeps the count from going negative.
    return std::string(std::max(0, length - char_count(text)), pad).append(text);
}

std::string scp_replace_html_entities(std::string_view text)
{
    constexpr std::pair<std::string_view, std::string_view> entities[] = {
        {"&quot;", "\""}, {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&circ;", "^"}, {"&tilde;", "~"}};
    std::string plain(text);
    for (const auto& [entity, character] : entities) plain = replace_all(plain, entity, character);
    return plain;
}

std::string scp_string_get_correct_article_for_word(std::string_view word)
{
    const std::string lower = to_lower(word);
    // Goes by the first letter's spelling; the lone letter "s" is the exception, being spoken with
    // a vowel first. An empty word gets "a".
    return lower == "s" || lower.find_first_of("aeiou") == 0 ? "an" : "a";
}

bool scr_string_is_email(std::string_view text)
{
    const auto is_allowed = [](char c) { return is_letter_or_digit(c) || contains_text("@._-", {&c, 1}); };
    // Exactly one "@" also proves that the text is not empty, which front() and back() below need.
    if (std::ranges::count(text, '@') != 1 || !std::ranges::all_of(text, is_allowed)) return false;
    if (!is_letter_or_digit(text.front()) || !is_letter_or_digit(text.back())) return false;
    const std::string_view domain = text.substr(text.find('@') + 1);
    const std::size_t last_dot = domain.rfind('.');
    // The last character is a letter or digit and so not the "@", hence the domain has a front. At
    // least two characters must follow its last dot: "b.co" gives 4 - 1 = 3 and passes, "b.c"
    // gives 2 and fails.
    return is_letter_or_digit(domain.front()) && last_dot != nowhere && domain.size() - last_dot > 2;
}

/// A letter that no font of the game has would stand in the name as an empty box wherever it is shown.
bool scp_name_valid(std::string_view name)
{
    return char_count(name) < 2 || std::ranges::none_of(name, is_letter_or_digit) || !can_draw(name);
}

std::string scp_generate_guid()
{
    constexpr std::string_view symbols = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string guid = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
    for (char& c : guid) {
        if (c == 'x') c = random_item(symbols);
    }
    return guid;
}

} // namespace wb
