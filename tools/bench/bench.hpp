#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wb::bench {

using Arguments = std::span<const std::string>;

/// One subcommand of `bench`. Each file defines its own as a constant, which enrols it.
class Command {
public:
    /// `run` prints its figures and returns the exit code.
    Command(std::string_view name, std::string_view usage, int (*run)(Arguments));

    std::string_view name;
    std::string_view usage;
    int (*run)(Arguments);
    const Command* older;
};

/// In a child process just forked: becomes the program, with those arguments. Returns only when it cannot, with the
/// error's number.
int become(const std::string& program, Arguments arguments);

/// How long the work takes by the wall clock, in milliseconds.
double time_ms(const std::function<void()>& work);

double median(std::vector<double> values);

/// The median of that many timings.
double median_ms(int runs, const std::function<void()>& work);

/// The least, the middle and the most of several rounds.
struct Spread {
    double least = 0;
    double middle = 0;
    double most = 0;
};

Spread spread(std::vector<double> values);

/// "min 1.20 median 1.40 max 2.00", with that many decimals.
std::string describe(Spread figures, int decimals = 2);

} // namespace wb::bench
