/*
 * Sets how strictly answers are scored and moves that level with the learner's recent results.
 * adapt records each verdict and returns the level to use, and the caller applies a change through
 * set_easy_mode. The history lives in _STT: it is filled from the account or from a given list,
 * and store_speech_history writes it back and empties it.
 */
#include "speech/hearing/leniency.hpp"

#include "accounts/account_record.hpp"
#include "accounts/logout.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "speech/_STT.hpp"

#include <fmt/format.h>

#include <numeric>

namespace wb {

std::string stt_level(int easy_mode)
{
    return easy_mode == leniency::easy ? "easy" : easy_mode == leniency::medium ? "medium" : "hard";
}

bool score_passes(double score, int easy_mode)
{
    // A score of 0.5 passes only at easy; the hardest level wants a full 1.
    return score >= (easy_mode == leniency::easy ? 0.33 : easy_mode == leniency::medium ? 0.66 : 1);
}

void set_easy_mode(int easy_mode)
{
    global().easy_mode = easy_mode;
    change_current_account([easy_mode](AccountRecord& record) { record.settings.easy_mode = easy_mode; });
}

// Records the verdict, but weighs the level only on every shift_minimum-th answer; in between, the
// level comes back unchanged.
int AnswerHistory::adapt(bool correct, int easy_mode)
{
    const bool check_is_due = ++shift_current >= settings.shift_minimum;
    if (check_is_due) shift_current = 0;

    // At least 1, so the remainder below never divides by zero.
    const auto block = static_cast<std::size_t>(std::max(settings.block_size, 1));
    if (previous_answers.size() < block) {
        poistion_in_array = previous_answers.size();
        previous_answers.push_back(correct);
    } else {
        // Once full, the list is a ring: with a block of 3, the fourth answer replaces the first.
        poistion_in_array = (poistion_in_array + 1) % block;
        previous_answers[poistion_in_array] = correct;
    }

    // The hardest level is never adapted, though its answers are still recorded.
    if (!check_is_due || easy_mode == leniency::hard) return easy_mode;
    // Three correct answers out of four make 75. A share equal to either limit changes nothing.
    const double share = 100.0 * std::reduce(previous_answers.begin(), previous_answers.end()) /
                         static_cast<double>(previous_answers.size());
    if (share < settings.lower_percent) return leniency::easy;
    return share > settings.upper_percent ? leniency::medium : easy_mode;
}

void recall_speech_history()
{
    const std::string stored = current_account().settings.stt_previous_answers;
    if (stored.empty() || !exists<_STT>()) return;
    std::vector<int>& answers = the<_STT>().history.previous_answers;
    answers.clear();
    // Only the digits count, so the stored "[1,0,1]" reads as 1, 0, 1.
    for (const char c : stored)
        if (c == '0' || c == '1') answers.push_back(c - '0');
}

void take_speech_history(std::vector<int> verdicts)
{
    if (exists<_STT>()) the<_STT>().history.previous_answers = std::move(verdicts);
}

void store_speech_history()
{
    if (!exists<_STT>()) return;
    AnswerHistory& history = the<_STT>().history;
    change_current_account([&](AccountRecord& record) {
        record.settings.stt_previous_answers = fmt::format("[{}]", fmt::join(history.previous_answers, ","));
        record.settings.easy_mode = global().easy_mode;
    });
    // Emptied only after saving, so that the next account does not inherit these answers.
    history.previous_answers.clear();
    history.shift_current = 0;
}

namespace {

const LogoutSteps speech_tidies{{LogoutStep::speech_history, store_speech_history}};

} // namespace

} // namespace wb
