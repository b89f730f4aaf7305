#include "bench/bench.hpp"

#include <fmt/core.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace wb::bench {
namespace {

/// Each build runs this many times, the two in turn, so that what the machine does meanwhile falls on both.
constexpr int rounds = 2;

/// What a run of the program printed, line by line, and whether it met its bounds.
struct Run {
    std::vector<std::string> lines;
    bool in_budget = false;
};

Run run_program(const std::filesystem::path& program, Arguments arguments)
{
    std::array<int, 2> pipe_ends{};
    if (::pipe(pipe_ends.data()) != 0) throw std::runtime_error("no pipe for " + program.string());
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("could not start " + program.string());
    if (child == 0) {
        ::dup2(pipe_ends[1], STDOUT_FILENO);
        ::close(pipe_ends[0]);
        ::close(pipe_ends[1]);
        std::vector<char*> line{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) line.push_back(const_cast<char*>(argument.c_str()));
        line.push_back(nullptr);
        ::execv(program.c_str(), line.data());
        std::_Exit(127);
    }
    ::close(pipe_ends[1]);
    std::string printed;
    std::array<char, 4096> chunk{};
    for (ssize_t got; (got = ::read(pipe_ends[0], chunk.data(), chunk.size())) != 0;)
        if (got > 0) printed.append(chunk.data(), static_cast<std::size_t>(got));
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    Run run{{}, WIFEXITED(status) && WEXITSTATUS(status) == 0};
    for (std::size_t from = 0; from < printed.size();) {
        const std::size_t end = std::min(printed.find('\n', from), printed.size());
        run.lines.push_back(printed.substr(from, end - from));
        from = end + 1;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
        throw std::runtime_error("could not run " + program.string());
    return run;
}

/// Runs the same figures from another build of this program and from this one in turn, and prints each line of them
/// as the other build gave it, then as this one did.
int run_against(Arguments arguments)
{
    if (arguments.size() < 2) throw std::invalid_argument("against needs the other build's bench and a command");
    const std::filesystem::path before = std::filesystem::absolute(arguments.front());
    const std::filesystem::path after = std::filesystem::read_symlink("/proc/self/exe");
    const Arguments figures = arguments.subspan(1);
    std::vector<Run> befores;
    std::vector<Run> afters;
    for (int round = 0; round < rounds; ++round) {
        befores.push_back(run_program(before, figures));
        afters.push_back(run_program(after, figures));
    }
    std::size_t lines = 0;
    for (const std::vector<Run>* runs : {&befores, &afters})
        for (const Run& run : *runs) lines = std::max(lines, run.lines.size());
    for (std::size_t line = 0; line < lines; ++line) {
        for (const auto& [side, runs] : {std::pair{"before", &befores}, std::pair{"after ", &afters}})
            for (const Run& run : *runs)
                if (line < run.lines.size()) fmt::print("{} | {}\n", side, run.lines[line]);
        fmt::print("\n");
    }
    bool in_budget = true;
    for (const Run& run : afters) in_budget &= run.in_budget;
    fmt::print("before: {} of {} runs within bounds; after: {} of {}\n",
               std::ranges::count_if(befores, &Run::in_budget), rounds, std::ranges::count_if(afters, &Run::in_budget),
               rounds);
    return in_budget ? 0 : 1;
}

const Command against("against",
                      "OTHER_BENCH COMMAND [ARGUMENTS ...]    the figures of another build's bench and of this one, "
                      "run in turn twice each on the same machine, each line before and after",
                      run_against);

} // namespace
} // namespace wb::bench
