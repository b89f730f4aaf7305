#include "bench/bench.hpp"

#include <fmt/core.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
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

/// All that comes through the pipe until its other end closes; then it closes this one.
std::string read_to_end(int from)
{
    std::string got;
    std::array<char, 4096> chunk{};
    for (;;) {
        const ssize_t count = ::read(from, chunk.data(), chunk.size());
        if (count > 0) got.append(chunk.data(), static_cast<std::size_t>(count));
        if (count == 0 || (count < 0 && errno != EINTR)) break;
    }
    ::close(from);
    return got;
}

std::vector<std::string> lines_of(const std::string& printed)
{
    std::vector<std::string> lines;
    for (std::size_t from = 0; from < printed.size();) {
        const std::size_t end = std::min(printed.find('\n', from), printed.size());
        lines.push_back(printed.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

Run run_program(const std::filesystem::path& program, Arguments arguments)
{
    // What the program prints comes through one pipe; the other closes unread when it starts, and carries the error
    // when it cannot.
    std::array<int, 2> out{};
    std::array<int, 2> failed{};
    if (::pipe2(out.data(), O_CLOEXEC) != 0) throw std::runtime_error("no pipe for " + program.string());
    if (::pipe2(failed.data(), O_CLOEXEC) != 0) {
        ::close(out[0]);
        ::close(out[1]);
        throw std::runtime_error("no pipe for " + program.string());
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        const int error = become(program.string(), arguments);
        [[maybe_unused]] const ssize_t told = ::write(failed[1], &error, sizeof error);
        std::_Exit(127);
    }
    ::close(out[1]);
    ::close(failed[1]);
    if (child < 0) {
        ::close(out[0]);
        ::close(failed[0]);
        throw std::runtime_error("could not start " + program.string());
    }
    const std::string printed = read_to_end(out[0]);
    const bool could_not_run = !read_to_end(failed[0]).empty();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (could_not_run) throw std::runtime_error("could not run " + program.string());
    return {lines_of(printed), WIFEXITED(status) && WEXITSTATUS(status) == 0};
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
                      "OTHER COMMAND [ARGUMENTS ...]    the figures of another build's bench and of this one, "
                      "run in turn twice each on the same machine, each line before and after",
                      run_against);

} // namespace
} // namespace wb::bench
