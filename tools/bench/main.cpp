/*
 * Runs the benchmark named by the first word of the command line. Each Command links itself into a
 * shared list as it is constructed, and main walks that list from the newest. The match gets the
 * remaining words and its result becomes the exit code; a std::exception gives 1, no match gives
 * 2.
 */
#include "bench/bench.hpp"

#include <fmt/core.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <iostream>
#include <utility>
#include <vector>

namespace wb::bench {
namespace {

// Constant initialisation comes before any constructor runs, so commands in other files can link
// themselves in whatever order those files are initialised.
constinit const Command* newest_command = nullptr;

} // namespace

// The list keeps this object's address, so a command must neither move nor die while main may walk
// it.
Command::Command(std::string_view name, std::string_view usage, int (*run)(Arguments))
    : name(name), usage(usage), run(run), older(std::exchange(newest_command, this))
{
}

// Returns only when execv fails, since success replaces the process.
int become(const std::string& program, Arguments arguments)
{
    std::vector<char*> line{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) line.push_back(const_cast<char*>(argument.c_str()));
    line.push_back(nullptr);
    ::execv(program.c_str(), line.data());
    return errno;
}

double time_ms(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    // Of an even count this is the upper middle: 1, 2, 3, 4 gives 3. An empty list throws.
    return values.at(values.size() / 2);
}

double median_ms(int runs, const std::function<void()>& work)
{
    std::vector<double> timings;
    for (int i = 0; i < runs; ++i) timings.push_back(time_ms(work));
    return median(std::move(timings));
}

Spread spread(std::vector<double> values)
{
    std::ranges::sort(values);
    return {values.at(0), values.at(values.size() / 2), values.back()};
}

std::string describe(Spread figures, int decimals)
{
    return fmt::format("min {0:.{3}f} median {1:.{3}f} max {2:.{3}f}", figures.least, figures.middle, figures.most,
                       decimals);
}

} // namespace wb::bench

int main(int argc, char** argv)
{
    using namespace wb::bench;
    const std::vector<std::string> words(argv + 1, argv + argc);
    try {
        for (const Command* command = newest_command; command && !words.empty(); command = command->older)
            if (command->name == words.front()) return command->run(Arguments(words).subspan(1));
    } catch (const std::exception& error) {
        std::cerr << "bench: " << error.what() << '\n';
        return 1;
    }
    std::cerr << "Usage:\n";
    for (const Command* command = newest_command; command; command = command->older)
        std::cerr << "  bench " << command->name << ' ' << command->usage << '\n';
    return 2;
}
