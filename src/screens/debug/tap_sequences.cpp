/*
 * Compares the numbers tapped so far with two fixed sequences and, when one is complete, switches
 * on its global flag. check_tap_sequence only judges the entry and changes nothing;
 * answer_tap_sequence acts on the verdict. Both ask first whether developer tools are allowed.
 */
#include "screens/debug/tap_sequences.hpp"

#include "art/kit.hpp"
#include "core/audio.hpp"
#include "core/globals.hpp"
#include "data/localisation/localisation.hpp"
#include "screens/debug/developer_tools.hpp"

#include <algorithm>
#include <array>

namespace wb {
namespace {

// Both sequences must have the same length: the check measures the entry against this one and
// indexes both with the same place.
constexpr std::array cheat_sequence{3, 9, 2, 11, 4, 2};
constexpr std::array super_sequence{2, 4, 6, 8, 2, 10};

} // namespace

TapSequence check_tap_sequence(std::span<const int> entered)
{
    if (!developer_tools_allowed()) return TapSequence::ignored;
    if (entered.size() > cheat_sequence.size()) return TapSequence::wrong;
    if (entered.size() == cheat_sequence.size()) {
        if (std::ranges::equal(entered, cheat_sequence)) return TapSequence::cheat;
        if (std::ranges::equal(entered, super_sequence)) return TapSequence::super_code;
        return TapSequence::wrong;
    }
    // Each place is held against both sequences on its own.
    for (std::size_t place = 0; place < entered.size(); ++place)
        if (entered[place] != cheat_sequence[place] && entered[place] != super_sequence[place])
            return TapSequence::wrong;
    // An empty entry ends here too. So does 3, 4, which fits one sequence at each place; only the
    // full comparison at six numbers rejects such a mixture.
    return TapSequence::incomplete;
}

std::string answer_tap_sequence(TapSequence sequence)
{
    if (!developer_tools_allowed()) return "";
    switch (sequence) {
    case TapSequence::cheat:
        global().cheat_mode = true;
        fxPlay(snd::fanfare);
        return localizedString("cheat_greeting");
    case TapSequence::super_code:
        global().super_code = true;
        fxPlay(snd::sparkle);
        return localizedString("super_code_activated");
    default: return "";
    }
}

} // namespace wb
