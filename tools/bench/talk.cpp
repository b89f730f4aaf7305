/*
 * Registers the `talk` command, which plays a folder of recordings through one recogniser and
 * compares the number of words it returns with the number in each transcript. Only the counts are
 * compared, so a wrong word in place of a right one costs nothing. Each recording prints its own
 * line, and the running totals feed the summary at the end.
 */
#include "bench/bench.hpp"

#include "minigames/speaking/topic_talk/topic_rules.hpp"
#include "platform/files.hpp"
#include "platform/speech/recogniser.hpp"
#include "platform/speech/signal.hpp"

#include <fmt/core.h>

#include <cmath>
#include <filesystem>
#include <set>

namespace wb::bench {
namespace {

/// Free speech as the topic game hears it: the open vocabulary, with no text to expect. Each recording NAME.wav has
/// its transcript in NAME.txt; the figure that counts is how far the words heard are from the words said.
int run(Arguments arguments)
{
    if (arguments.size() != 1) throw std::runtime_error("name one folder of recordings with their transcripts");
    const std::filesystem::path folder = arguments.front();
    const std::unique_ptr<Recogniser> ear = make_recogniser("");
    ear->warm_up();
    int said = 0;
    int heard = 0;
    double off_by = 0;
    int recordings = 0;
    std::vector<double> seconds_per_second;
    // A directory iterator promises no order; the set sorts the paths, so that two runs print
    // their lines in the same order. Subfolders are searched too.
    for (const auto& path :
         std::set<std::filesystem::path>(std::filesystem::recursive_directory_iterator(folder), {})) {
        if (path.extension() != ".wav") continue;
        const std::optional<std::string> transcript = read_file(std::filesystem::path(path).replace_extension(".txt"));
        const std::optional<Clip> sound = decode_clip(read_file(path).value_or(""));
        if (!transcript || !sound) throw std::runtime_error(path.string() + " lacks its sound or its transcript");
        std::vector<std::string> texts;
        const double ms = time_ms([&] { texts = ear->recognise(*sound, ""); });
        const int truth = count_words(*transcript);
        // Only the first text counts. No text at all is zero words, which prints as -100 %.
        const int count = texts.empty() ? 0 : count_words(texts.front());
        fmt::print("{}: said {} heard {} ({:+.0f} %)\n", path.filename().string(), truth, count,
                   100.0 * (count - truth) / truth);
        said += truth;
        heard += count;
        // Errors are added without their sign, so that they cannot cancel out. Two recordings of
        // 100 words heard as 90 and 110 give +0.0 % in total but a mean error of 10.0 %.
        off_by += std::abs(count - truth) / static_cast<double>(truth);
        // Half a second of work on 32000 samples at a rate of 16000, which is two seconds of
        // sound, gives 0.25.
        seconds_per_second.push_back(ms / 1000 / (static_cast<double>(sound->samples.size()) / sound->rate));
        ++recordings;
    }
    if (recordings == 0) throw std::runtime_error("the folder holds no .wav file");
    fmt::print("recordings {} words said {} heard {} ({:+.1f} %) mean error {:.1f} % work per second of speech "
               "{:.2f} s\n",
               recordings, said, heard, 100.0 * (heard - said) / said, 100 * off_by / recordings,
               median(seconds_per_second));
    return 0;
}

const Command talk("talk", "DIR    recordings NAME.wav with their transcripts NAME.txt; the words heard against said",
                   run);

} // namespace
} // namespace wb::bench
