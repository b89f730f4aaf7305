/*
 * Learns how a speaker's cepstra differ from an acoustic model's means, and takes that difference
 * off later speech. Loading reads the model's means, variances and phone names. Learning takes a
 * word whose phones are known, lines its frames up with them, and weighs each frame's distance
 * from the means of its phone. That evidence joins a short history of recent words, from which one
 * shift per band is worked out anew and which apply then subtracts. Without a loaded model,
 * learning does nothing.
 */
#include "platform/speech/adaptation.hpp"

#include "platform/files.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <numeric>
#include <optional>

namespace wb {
namespace {

constexpr int streams = 3; // The cepstrum, its change and the change of that.
constexpr int bands = 13;
constexpr int states_per_phone = 3;
constexpr std::size_t words_remembered = 40;
constexpr double least_share = 1e-4; // Of a density in a frame, below which it is left out.

// Moves the position on only when four bytes were there. A missing integer comes back empty, which
// compares unequal to any expected number, so the readers' checks also catch a file that is cut
// short.
std::optional<std::int32_t> integer_at(const std::string& bytes, std::size_t& at)
{
    if (at + 4 > bytes.size()) return std::nullopt;
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    at += 4;
    return value;
}

/// The densities of a model file of means or variances: by phone, stream, density and band.
std::vector<float> read_densities(const std::string& bytes, int& phones, int& densities)
{
    const std::size_t header_end = bytes.find("endhdr\n");
    if (header_end == std::string::npos) return {};
    std::size_t at = header_end + 7;
    constexpr std::int32_t this_byte_order = 0x11223344;
    // The numbers are copied as they lie in memory, so a file written in the other byte order is
    // refused rather than swapped.
    if (integer_at(bytes, at) != this_byte_order) return {};
    const auto mixtures = integer_at(bytes, at);
    const auto stream_count = integer_at(bytes, at);
    const auto density_count = integer_at(bytes, at);
    if (!mixtures || stream_count != streams || !density_count || *mixtures <= 0 || *density_count <= 0) return {};
    for (int stream = 0; stream < streams; ++stream)
        if (integer_at(bytes, at) != bands) return {};
    const auto count = integer_at(bytes, at);
    // One mixture with 2 densities needs 1 * 3 * 2 * 13 = 78 values, or 312 bytes. The file's own
    // count must agree and the bytes must be there before anything is copied.
    const auto expected = static_cast<std::size_t>(*mixtures) * streams * *density_count * bands;
    if (!count || static_cast<std::size_t>(*count) != expected || at + expected * 4 > bytes.size()) return {};
    std::vector<float> values(expected);
    std::memcpy(values.data(), bytes.data() + at, expected * 4);
    // The sizes are handed out only on success; on failure the caller's values stay as they were.
    phones = *mixtures;
    densities = *density_count;
    return values;
}

/// The names of the context-free phones of a binary model definition, in the order of their densities.
std::vector<std::string> read_phone_names(const std::string& bytes)
{
    std::size_t at = 8;
    const auto description = integer_at(bytes, at);
    if (!bytes.starts_with("BMDF") || !description || *description < 0) return {};
    at += static_cast<std::size_t>(*description);
    const auto count = integer_at(bytes, at);
    at += 9 * 4; // The other counts, and the phone of silence.
    if (!count || *count <= 0) return {};
    std::vector<std::string> names;
    while (static_cast<int>(names.size()) < *count && at < bytes.size()) {
        const std::size_t end = bytes.find('\0', at);
        if (end == std::string::npos) return {};
        names.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    // Too few names would leave some densities without a phone, so a short list counts as no list.
    return static_cast<int>(names.size()) == *count ? names : std::vector<std::string>{};
}

/// The frames as the model sees them: each cepstrum with its change over four frames, and the change of that change.
std::vector<std::array<float, 39>> features_of(std::span<const Cepstrum> speech)
{
    const auto last = static_cast<int>(speech.size()) - 1;
    const auto at = [&](int frame, int band) {
        // Frames before the start or past the end repeat the first or last one, so the differences
        // exist at the edges too.
        return speech[static_cast<std::size_t>(std::clamp(frame, 0, last))][band];
    };
    std::vector<std::array<float, 39>> features(speech.size());
    for (int frame = 0; frame <= last; ++frame)
        for (int band = 0; band < bands; ++band) {
            auto& feature = features[static_cast<std::size_t>(frame)];
            feature[band] = at(frame, band);
            feature[bands + band] = at(frame + 2, band) - at(frame - 2, band);
            // The change around the next frame less the change around the previous one. A band
            // rising by 1 each frame has a change of 4 and a second change of 0, away from the
            // edges.
            feature[2 * bands + band] =
                (at(frame + 3, band) - at(frame - 1, band)) - (at(frame + 1, band) - at(frame - 3, band));
        }
    return features;
}

// The logarithm of a sum of numbers given as logarithms. Taking out the largest first keeps exp
// from vanishing: two values of -1000 give -1000 + log 2, about -999.3, where exp(-1000) alone
// would be 0. The span must not be empty.
double log_sum(std::span<const double> logs)
{
    const double most = *std::ranges::max_element(logs);
    double sum = 0;
    for (const double value : logs) sum += std::exp(value - most);
    return most + std::log(sum);
}

} // namespace

bool VoiceAdaptation::load(const std::filesystem::path& model)
{
    int mean_phones = 0;
    int variance_phones = 0;
    int variance_densities = 0;
    means = read_densities(read_file(model / "means").value_or(""), mean_phones, densities);
    variances = read_densities(read_file(model / "variances").value_or(""), variance_phones, variance_densities);
    phone_names = read_phone_names(read_file(model / "mdef").value_or(""));
    const auto found = std::ranges::find(phone_names, "SIL");
    // Means and variances are read through the same index, so their shapes have to match exactly,
    // and learn needs the silence phone for both ends of a word.
    const bool fits = !means.empty() && means.size() == variances.size() && mean_phones == variance_phones &&
                      densities == variance_densities && static_cast<int>(phone_names.size()) == mean_phones &&
                      found != phone_names.end();
    if (!fits) {
        means.clear();
        variances.clear();
        phone_names.clear();
        return false;
    }
    silence = static_cast<int>(found - phone_names.begin());
    // The floor must come before the scales, which take the logarithm of these variances, and it
    // keeps later divisions by them bounded.
    for (float& variance : variances) variance = std::max(variance, 1e-4F);
    // The part of each Gaussian's logarithm that does not depend on the frame, worked out once
    // here for density_logs.
    scales.assign(means.size() / bands, 0);
    for (std::size_t density = 0; density < scales.size(); ++density)
        for (int band = 0; band < bands; ++band)
            scales[density] -= 0.5 * std::log(2 * std::numbers::pi * variances[density * bands + band]);
    return true;
}

std::vector<std::vector<double>> VoiceAdaptation::likelihoods(std::span<const std::array<float, 39>> features,
                                                              const std::vector<int>& phones) const
{
    std::vector<std::vector<double>> logs(phones.size(), std::vector<double>(features.size()));
    std::vector<double> each(static_cast<std::size_t>(densities));
    for (std::size_t place = 0; place < phones.size(); ++place)
        for (std::size_t frame = 0; frame < features.size(); ++frame) {
            double sum = 0;
            for (int stream = 0; stream < streams; ++stream) {
                density_logs(&features[frame][static_cast<std::size_t>(stream * bands)], phones[place], stream, each);
                // The densities of a stream count equally, hence the mean of their likelihoods,
                // and the streams' logarithms add up as if they were independent.
                sum += log_sum(each) - std::log(densities);
            }
            logs[place][frame] = sum;
        }
    return logs;
}

void VoiceAdaptation::density_logs(const float* frame, int phone, int stream, std::span<double> logs) const
{
    for (int density = 0; density < densities; ++density) {
        const std::size_t first = index(phone, stream, density);
        double sum = 0;
        for (int band = 0; band < bands; ++band) {
            const double distance = frame[band] - means[first + band];
            sum += distance * distance / variances[first + band];
        }
        logs[static_cast<std::size_t>(density)] = scales[first / bands] - 0.5 * sum;
    }
}

void VoiceAdaptation::learn(std::span<const Cepstrum> speech, const std::vector<std::string>& phones)
{
    if (means.empty() || speech.empty()) return;
    std::vector<int> sequence{silence};
    for (const std::string& phone : phones) {
        const auto found = std::ranges::find(phone_names, phone);
        // One unknown phone gives up the whole word, since the frames could not be lined up
        // without it.
        if (found == phone_names.end()) return;
        sequence.push_back(static_cast<int>(found - phone_names.begin()));
    }
    sequence.push_back(silence);
    const std::vector<std::array<float, 39>> features = features_of(speech);
    const std::size_t states = sequence.size() * states_per_phone;
    // The path enters at the first state, leaves at the last and advances by at most one state a
    // frame. Two phones with silence on both sides make 4 * 3 = 12 states and so need at least 12
    // frames.
    if (features.size() < states) return;

    // The likeliest way through the phones' states, each frame staying or moving on by one.
    const std::vector<std::vector<double>> logs = likelihoods(features, sequence);
    constexpr double impossible = -1e300;
    std::vector<double> best(states, impossible);
    std::vector<std::vector<std::uint8_t>> moved(features.size(), std::vector<std::uint8_t>(states));
    best[0] = logs[0][0];
    for (std::size_t frame = 1; frame < features.size(); ++frame)
        for (std::size_t state = states; state-- > 0;) {
            const bool moves = state > 0 && best[state - 1] > best[state];
            const double before = moves ? best[state - 1] : best[state];
            moved[frame][state] = moves;
            // The three states of a phone share its likelihood, so they serve only to hold each
            // phone for three frames or more. States 6, 7 and 8 all read place 2.
            best[state] = before <= impossible ? impossible : before + logs[state / states_per_phone][frame];
        }
    if (best[states - 1] <= impossible) return;
    std::vector<int> phone_of_frame(features.size());
    // Walks back from the last state at the last frame. A move means that the frame before was one
    // state earlier, and state 0 never records one, so the index cannot go below it.
    for (std::size_t frame = features.size(), state = states - 1; frame-- > 0;) {
        phone_of_frame[frame] = sequence[state / states_per_phone];
        if (moved[frame][state]) --state;
    }
    add(features, phone_of_frame);
}

void VoiceAdaptation::add(std::span<const std::array<float, 39>> features, std::span<const int> phone_of_frame)
{
    // Silence says nothing of a voice, and here it is mostly the hiss that was added to it.
    Evidence evidence;
    std::vector<double> logs(static_cast<std::size_t>(densities));
    for (std::size_t frame = 0; frame < features.size(); ++frame) {
        const int phone = phone_of_frame[frame];
        if (phone == silence) continue;
        const float* cepstrum = features[frame].data();
        // Only the cepstrum itself is compared. A constant shift cancels out in the two streams of
        // differences, so they can say nothing about it.
        density_logs(cepstrum, phone, 0, logs);
        const double total = log_sum(logs);
        for (int density = 0; density < densities; ++density) {
            // How much of the frame this density accounts for; over all densities of the phone the
            // shares add up to 1.
            const double share = std::exp(logs[static_cast<std::size_t>(density)] - total);
            if (share < least_share) continue;
            const std::size_t first = index(phone, 0, density);
            for (int band = 0; band < bands; ++band) {
                // Bands that vary little in the model count for more, since an offset there says
                // more about the voice.
                const double weight = share / variances[first + band];
                evidence.weighted_offsets[band] += static_cast<float>(weight * (cepstrum[band] - means[first + band]));
                evidence.weights[band] += static_cast<float>(weight);
            }
        }
    }
    recent.push_back(evidence);
    // The oldest word drops out past the limit, so the shift can follow a change of speaker or
    // microphone.
    if (recent.size() > words_remembered) recent.pop_front();
    estimate();
}

void VoiceAdaptation::estimate()
{
    for (int band = 0; band < bands; ++band) {
        double offsets = 0;
        double weights = 0;
        for (const Evidence& evidence : recent) {
            offsets += evidence.weighted_offsets[band];
            weights += evidence.weights[band];
        }
        // Offsets of 2 with weight 1 and 5 with weight 3 give (2 + 15) / 4 = 4.25. The result
        // replaces the old shift instead of adding to it, so learn has to be given speech that
        // apply has not touched. No weight at all means no shift.
        shift[band] = weights > 0 ? static_cast<float>(offsets / weights) : 0;
    }
}

void VoiceAdaptation::apply(std::span<Cepstrum> speech) const
{
    for (Cepstrum& frame : speech)
        for (int band = 0; band < bands; ++band) frame[band] -= shift[band];
}

// Drops what was learned but keeps the model, so learning can start again without another load.
void VoiceAdaptation::forget()
{
    recent.clear();
    shift = {};
}

} // namespace wb
