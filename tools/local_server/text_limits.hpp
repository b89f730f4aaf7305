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

/// A phone number: the standard's fifteen digits and its "+", with room for the gaps that a box may let through.
inline constexpr std::size_t longest_phone_number = 32;

/// A text that the server is asked to say: the longest the game reads out is a few sentences, and every letter more
/// keeps the voice busy for longer.
inline constexpr std::size_t longest_spoken_text = 1000;

/// Whether a box that takes this many letters could have given the text.
bool fits_box(std::string_view text, int letters);

} // namespace wb::local
