#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How long the texts that the server keeps may be. A text that a box of the game takes is as long as that box lets it
// be, counted as the box counts it, in letters; one that no box takes has a bound that no real one comes near. A
// request with a longer text is refused as its endpoint refuses anything else it cannot take.
namespace wb::local {

/// A mayor's name and her town's, as their boxes take them.
inline constexpr int longest_player_name = 16;

/// The reason of a report in the learner's own words, as its box takes it; the reasons she may tick are shorter.
inline constexpr int longest_report_reason = 64;

/// An e-mail address, as the standard for addresses bounds it: a Google account's comes from Google, not from the
/// game's box.
inline constexpr std::size_t longest_address = 254;

/// A password's digest, a phone's key or a device key, each a few dozen letters and digits.
inline constexpr std::size_t longest_secret = 128;

/// A town's buildings, plots, paint or build timers: an entry of a few short numbers for each of the grid's 1,600
/// cells is some tens of kilobytes.
inline constexpr std::size_t longest_layout = 256 << 10;

/// What the game keeps of a learner's play on the server, as it sends it whole: her evaluations, her progress in the
/// games, a game's lists. Each is some kilobytes, as a layout is some tens.
inline constexpr std::size_t longest_records = longest_layout;

/// All that the question recycler keeps of one learner, her records and her progress in every game and section: some
/// kilobytes each, and a few hundred kilobytes in all.
inline constexpr std::int64_t most_kept_of_a_learner = 16 << 20;

/// A name that the game gives something by itself: a reward's kind and where it came from, the English she hears, how
/// strictly the ear listens.
inline constexpr std::size_t longest_label = 64;

/// What she was asked to say and what the ear heard: a sentence or two.
inline constexpr std::size_t longest_spoken_answer = 1000;

/// A device's address for pushed messages, as the push service gives it: a few hundred letters.
inline constexpr std::size_t longest_push_token = 1024;

/// What the game reports of the device it runs on: a few dozen short figures.
inline constexpr std::size_t longest_device_report = 2 << 10;

/// A phone number: the standard's fifteen digits and its "+", with room for the gaps that a box may let through.
inline constexpr std::size_t longest_phone_number = 32;

/// A text that the server is asked to say: the longest the game reads out is a few sentences, and every letter more
/// keeps the voice busy for longer.
inline constexpr std::size_t longest_spoken_text = 1000;

/// The learners that one bulk upload brings, at most: a class's new accounts are as many as one computer may make in
/// an hour.
inline constexpr std::size_t most_learners_uploaded = 60;

/// All that a bulk upload brings of one learner: her town's layouts and her records, each far below its bound.
inline constexpr std::size_t longest_upload = 8 * longest_layout;

/// The items of a list that one request names, as the players whose cards it asks for: a class, its friends and an
/// alliance's members are some hundreds at the most.
inline constexpr std::size_t most_items = 1000;

/// Whether a box that takes this many letters could have given the text.
bool fits_box(std::string_view text, int letters);

/// A figure of her play, as her game counts it: never below nothing, nor beyond counting. The gifts and donations she
/// makes come out of her purse as the server holds it, so one that was infinite would give without end.
bool is_tally(double figure);

/// The same of a figure that comes as a text: the whole text is the number.
bool is_tally_text(std::string_view text);

/// The items of a list joined by commas; none when it holds more than `most`, so that one request costs no more than
/// a real one. An empty list has no items.
std::optional<std::vector<std::string>> items_of(std::string_view list, std::size_t most = most_items);

} // namespace wb::local
