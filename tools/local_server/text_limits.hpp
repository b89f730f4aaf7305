#pragma once

#include <cstddef>
#include <string_view>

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

/// Whether a box that takes this many letters could have given the text.
bool fits_box(std::string_view text, int letters);

} // namespace wb::local
