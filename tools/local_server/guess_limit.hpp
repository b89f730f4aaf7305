#pragma once

#include "local_server/feature.hpp"

#include <cstdint>
#include <string>

namespace wb::local {

/// How many wrong guesses at one kind of secret (a seat's password, a number's one-time code, a class code) the server
/// takes from everybody together, within a sliding window. The count lives in the store and belongs to what is
/// guessed at, so that no fresh code, account or connection starts it again; while it is full, even the right guess
/// is refused, or the limit would tell the guesser when she had it.
struct GuessLimit {
    const char* secret = "";       ///< Names the count, as "school seat".
    int most = 5;                  ///< Wrong guesses within the window.
    std::int64_t window = 15 * 60; ///< Seconds.
};

/// Whether a guess at the subject's secret may be weighed now.
bool may_guess(Call& call, const GuessLimit& limit, const std::string& subject);

/// Counts a wrong guess at the subject's secret.
void count_wrong_guess(Call& call, const GuessLimit& limit, const std::string& subject);

/// Forgets the wrong guesses at the subject's secret, once it has been given right.
void forget_wrong_guesses(Call& call, const GuessLimit& limit, const std::string& subject);

} // namespace wb::local
