#include "platform/speech/neural/transcribing_model.hpp"

#include "platform/speech/neural/layers.hpp"
#include "platform/speech/neural/tensors.hpp"
#include "platform/speech/recogniser.hpp"

#include <cblas.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <future>
#include <limits>
#include <map>
#include <mutex>
#include <numbers>
#include <numeric>
#include <sstream>
#include <unordered_map>

namespace wb {
namespace {

constexpr double impossible = -std::numeric_limits<double>::infinity();

// The spectrum, as the network was trained: 25 ms windows every 10 ms, 80 bands up to 8 kHz.
constexpr std::size_t window = 400;
constexpr std::size_t hop = 160;
constexpr std::size_t bins = window / 2 + 1;
constexpr std::size_t bands = 80;
constexpr double top_frequency = 8000;
constexpr std::size_t rate = 16000;

/// The silence heard after the speech, in 10 ms steps: the network was trained on half a minute at a time, and hears
/// a short word better with some silence after it (1.5 s are a fifth of the work of 30).
constexpr std::size_t silence_after = 150;

constexpr float epsilon = 1e-5f; ///< Of the layers' normalisation.

/// The most pieces one hearing follows, and at once: beyond them a branch counts as likely as where it stopped.
constexpr std::size_t most_pieces = 4000;
constexpr std::size_t most_at_once = 64;
/// The most pieces heard freely: more than a learner says at once.
constexpr std::size_t most_heard_freely = 10;

/// From how many rows a pass's scores are normalised on two threads: starting a thread costs about a fifth of a row.
constexpr std::size_t rows_shared = 8;

// The bands' frequencies are spaced evenly on a scale that is linear below 1 kHz and logarithmic above.
constexpr double linear_below = 1000;
constexpr double per_band_linear = 200.0 / 3;
const double per_band_above = std::log(6.4) / 27;

double band_of(double hertz)
{
    return hertz < linear_below ? hertz / per_band_linear
                                : linear_below / per_band_linear + std::log(hertz / linear_below) / per_band_above;
}

double hertz_of(double band)
{
    const double knee = linear_below / per_band_linear;
    return band < knee ? band * per_band_linear : linear_below * std::exp(per_band_above * (band - knee));
}

/// For each of the spectrum's bins, how much it gives each band: triangles that overlap by half, each of the same
/// area.
Matrix band_filters()
{
    std::vector<double> edges(bands + 2);
    const double top = band_of(top_frequency);
    for (std::size_t i = 0; i < edges.size(); ++i)
        edges[i] = hertz_of(top * static_cast<double>(i) / static_cast<double>(bands + 1));
    Matrix filters(bins, bands);
    for (std::size_t bin = 0; bin < bins; ++bin) {
        const double hertz = static_cast<double>(rate / 2) * static_cast<double>(bin) / static_cast<double>(bins - 1);
        for (std::size_t band = 0; band < bands; ++band) {
            const double rising = (hertz - edges[band]) / (edges[band + 1] - edges[band]);
            const double falling = (edges[band + 2] - hertz) / (edges[band + 2] - edges[band + 1]);
            const double area = 2 / (edges[band + 2] - edges[band]);
            filters.row(bin)[band] = static_cast<float>(std::max(0.0, std::min(rising, falling)) * area);
        }
    }
    return filters;
}

/// The windowed cosines, then the sines, of each bin: a frame times this is its spectrum.
Matrix fourier_basis()
{
    Matrix basis(window, 2 * bins);
    for (std::size_t n = 0; n < window; ++n) {
        const double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(n) / window);
        for (std::size_t k = 0; k < bins; ++k) {
            const double angle = 2 * std::numbers::pi * static_cast<double>(n * k % window) / window;
            basis.row(n)[k] = static_cast<float>(hann * std::cos(angle));
            basis.row(n)[bins + k] = static_cast<float>(-hann * std::sin(angle));
        }
    }
    return basis;
}

/// Byte-pair pieces: every byte of the text stands for a character of its own, and pairs of pieces are joined in the
/// order the merges list them.
class PieceWriter {
public:
    bool read(const nlohmann::json& vocabulary, std::istream& merges)
    {
        for (const auto& [text, id] : vocabulary.items()) {
            if (!id.is_number_integer() || id.get<int>() < 0) return false;
            ids.emplace(text, id.get<int>());
            const auto at = static_cast<std::size_t>(id.get<int>());
            if (at >= texts.size()) texts.resize(at + 1);
            texts[at] = text;
        }
        std::string line;
        int rank = 0;
        while (std::getline(merges, line)) {
            if (line.starts_with("#version") || line.empty()) continue;
            const std::size_t space = line.find(' ');
            if (space == std::string::npos) return false;
            ranks.emplace(line, rank++);
        }
        // The characters that stand for the bytes: the printable ones for themselves, the others past 255.
        int next = 256;
        for (int byte = 0; byte < 256; ++byte) {
            const bool printable = (byte >= '!' && byte <= '~') || (byte >= 0xa1 && byte <= 0xac) || byte >= 0xae;
            const int code = printable ? byte : next++;
            std::string& utf8 = characters[static_cast<std::size_t>(byte)];
            if (code < 0x80) {
                utf8 = std::string(1, static_cast<char>(code));
            } else {
                utf8 = {static_cast<char>(0xc0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3f))};
            }
            bytes.emplace(utf8, static_cast<char>(byte));
        }
        return !ids.empty() && !ranks.empty();
    }

    std::optional<int> id(const std::string& piece) const
    {
        const auto found = ids.find(piece);
        return found == ids.end() ? std::nullopt : std::optional(found->second);
    }

    std::optional<std::vector<int>> write(const std::string& text) const
    {
        std::vector<int> result;
        for (const std::string& chunk : chunks(text)) {
            std::vector<std::string> pieces;
            for (const char c : chunk) pieces.push_back(characters[static_cast<unsigned char>(c)]);
            merge(pieces);
            for (const std::string& piece : pieces) {
                const std::optional<int> found = id(piece);
                if (!found) return std::nullopt;
                result.push_back(*found);
            }
        }
        return result;
    }

    /// The text that pieces stand for; a piece it does not know stands for nothing.
    std::string read(const std::vector<int>& pieces) const
    {
        std::string text;
        for (const int piece : pieces) {
            if (piece < 0 || static_cast<std::size_t>(piece) >= texts.size()) continue;
            const std::string& written = texts[static_cast<std::size_t>(piece)];
            for (std::size_t at = 0; at < written.size();) {
                const std::size_t size = (static_cast<unsigned char>(written[at]) & 0xe0) == 0xc0 ? 2 : 1;
                if (const auto found = bytes.find(written.substr(at, size)); found != bytes.end())
                    text += found->second;
                at += size;
            }
        }
        return text;
    }

private:
    /// The text cut as the pieces were learnt: a word with the space before it, a number, a run of other signs, or
    /// the ending of a contraction.
    static std::vector<std::string> chunks(const std::string& text)
    {
        const auto kind = [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return std::isspace(u) ? 0 : std::isalpha(u) || u >= 0x80 ? 1 : std::isdigit(u) ? 2 : 3;
        };
        std::vector<std::string> result;
        std::size_t at = 0;
        while (at < text.size()) {
            bool ending = false;
            for (const char* contraction : {"'s", "'t", "'re", "'ve", "'m", "'ll", "'d"})
                if (text.compare(at, std::strlen(contraction), contraction) == 0) {
                    result.emplace_back(contraction);
                    at += std::strlen(contraction);
                    ending = true;
                    break;
                }
            if (ending) continue;
            std::size_t end = at;
            if (text[end] == ' ' && end + 1 < text.size() && kind(text[end + 1]) != 0) ++end;
            const int first = kind(text[end]);
            while (end < text.size() && kind(text[end]) == first &&
                   (first != 0 || end + 1 == text.size() || kind(text[end + 1]) == 0))
                ++end;
            if (end == at) ++end;
            result.push_back(text.substr(at, end - at));
            at = end;
        }
        return result;
    }

    void merge(std::vector<std::string>& pieces) const
    {
        while (pieces.size() > 1) {
            int best = std::numeric_limits<int>::max();
            std::size_t where = 0;
            for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
                if (const auto found = ranks.find(pieces[i] + ' ' + pieces[i + 1]);
                    found != ranks.end() && found->second < best)
                    best = found->second, where = i;
            if (best == std::numeric_limits<int>::max()) return;
            const std::string left = pieces[where], right = pieces[where + 1];
            std::vector<std::string> joined;
            for (std::size_t i = 0; i < pieces.size(); ++i)
                if (i + 1 < pieces.size() && pieces[i] == left && pieces[i + 1] == right) {
                    joined.push_back(left + right);
                    ++i;
                } else {
                    joined.push_back(pieces[i]);
                }
            pieces = std::move(joined);
        }
    }

    std::unordered_map<std::string, int> ids;
    std::unordered_map<std::string, int> ranks;
    std::array<std::string, 256> characters;
    std::vector<std::string> texts;              ///< Each piece's characters, by its number.
    std::unordered_map<std::string, char> bytes; ///< The byte each character stands for.
};

struct AttentionWeights {
    Linear query, key, value, out;
    Norm before;
};

/// Each row, normalised, widened, through GELU and narrowed again, added to itself.
struct FeedForward {
    Linear expand, contract;
    Norm before;

    void add_to(Matrix& hidden) const
    {
        Matrix normed = hidden;
        normalise_rows(normed, before, epsilon);
        Matrix fed = expand(normed);
        gelu(fed.values);
        add(hidden, contract(fed));
    }
};

struct EncoderLayer {
    AttentionWeights attention;
    FeedForward feeding;
};

struct DecoderLayer {
    AttentionWeights own, speech;
    FeedForward feeding;
};

/// For each layer, the keys and values of pieces, row by row.
struct Remembered {
    std::vector<Matrix> keys, values;
};

/// What the decoder made of pieces: the last layer's rows, and the logarithm of the sum of each row's exponentiated
/// scores, from which the log-probability of any next piece follows; and what their attention remembers of them.
struct Decoded {
    Matrix hidden;
    std::vector<float> log_totals;
    std::vector<int> likeliest; ///< The piece likeliest to follow each row.
    Remembered remembered;
};

class Whisper;

/// Whether a piece ends the word before it: it begins with a space or a sign.
bool begins_word(const std::string& piece)
{
    return piece.empty() || !(std::isalpha(static_cast<unsigned char>(piece[0])) || piece[0] == '\'');
}

/// How many words at the end say again the words before them: none, or one to three.
std::size_t repeated_at_end(const std::vector<std::string>& words)
{
    for (std::size_t length = 1; length <= 3 && 2 * length <= words.size(); ++length)
        if (std::equal(words.end() - static_cast<std::ptrdiff_t>(length), words.end(),
                       words.end() - static_cast<std::ptrdiff_t>(2 * length)))
            return length;
    return 0;
}

/// One pass of the encoder over the speech; then the decoder, asked for the likelihood of texts, follows a tree of
/// the pieces they are written in, so that texts that begin alike share the work, and a branch already less likely
/// than what the caller needs is not followed.
class WrittenHearing : public Hearing {
public:
    WrittenHearing(const Whisper& model, Matrix speech);

    std::vector<double> fits(const std::vector<std::string>& texts, double floor,
                             const std::vector<double>& allowances) override;
    std::string heard_freely() override;
    std::size_t length(const std::string& text) const override;

private:
    struct Node {
        int piece = 0;
        std::size_t parent = 0;
        std::size_t position = 0; ///< In the decoder's input.
        std::map<int, std::size_t> children;
        bool computed = false;
        std::vector<float> hidden; ///< Once computed.
        float log_total = 0;
        int likeliest = 0; ///< The piece likeliest to follow.
        Remembered own;    ///< Its own row of each layer's keys and values.
    };

    std::size_t child(std::size_t node, int piece);
    double next(std::size_t node, int piece) const;
    void compute(const std::vector<std::size_t>& batch);

    const Whisper& model;
    std::vector<Matrix> speech_keys, speech_values; ///< For each layer.
    Remembered prompt;                              ///< The prompt's rows.
    std::vector<Node> nodes;                        ///< The first is the prompt's last piece.
    std::vector<double> paths; ///< The log-probability of the pieces up to each node, once its parent is computed.
    std::size_t computed = 0;
};

class Whisper : public TranscribingModel {
public:
    Whisper(TensorFile weights, PieceWriter writer)
        : file(std::move(weights)), writer(std::move(writer)), filters(band_filters()), basis(fourier_basis())
    {
    }

    /// Whether the configuration is one this reads, and every tensor of the network is there in the shape it needs.
    bool bind(const nlohmann::json& config) { return read_sizes(config) && find_weights(); }

private:
    bool read_sizes(const nlohmann::json& config)
    {
        const auto number = [&](const char* key, std::size_t fallback) {
            return config.contains(key) && config[key].is_number_unsigned() ? config[key].get<std::size_t>() : fallback;
        };
        width = number("d_model", 384);
        heads = number("encoder_attention_heads", 6);
        decoder_heads = number("decoder_attention_heads", 6);
        encoder_layers = number("encoder_layers", 4);
        decoder_layers = number("decoder_layers", 4);
        inner = number("encoder_ffn_dim", 1536);
        decoder_inner = number("decoder_ffn_dim", 1536);
        longest_speech = number("max_source_positions", 1500);
        longest_text = number("max_target_positions", 448);
        vocabulary = number("vocab_size", 51865);
        end = static_cast<int>(number("eos_token_id", 50257));
        if (number("num_mel_bins", bands) != bands || heads == 0 || decoder_heads == 0 || width % heads != 0 ||
            width % decoder_heads != 0 || config.value("scale_embedding", false))
            return false;
        // The prompt: the start of a transcript, then the language and the task (unless the network hears English
        // only) and no timestamps.
        prompt = {static_cast<int>(number("decoder_start_token_id", 50258))};
        if (config.contains("forced_decoder_ids") && config["forced_decoder_ids"].is_array())
            for (const auto& pair : config["forced_decoder_ids"])
                if (pair.is_array() && pair.size() == 2 && pair[1].is_number_integer()) prompt.push_back(pair[1]);
        return prompt.size() == 4 || prompt.size() == 2;
    }

    /// The named tensor, if it is there in that shape; else the network is not whole.
    const float* tensor(const std::string& name, std::initializer_list<std::size_t> sizes)
    {
        std::vector<std::int64_t> shape;
        for (const std::size_t size : sizes) shape.push_back(static_cast<std::int64_t>(size));
        const TensorFile::Tensor* found = file.find(name);
        if (found && found->shape == shape) return found->values.data();
        whole = false;
        return nullptr;
    }

    Linear linear(const std::string& name, std::size_t in, std::size_t out, bool biased = true)
    {
        return {tensor(name + ".weight", {out, in}), biased ? tensor(name + ".bias", {out}) : nullptr, in, out};
    }

    Norm norm(const std::string& name)
    {
        return {tensor(name + ".weight", {width}), tensor(name + ".bias", {width}), width};
    }

    AttentionWeights attention_weights(const std::string& name, const std::string& before)
    {
        return {linear(name + ".q_proj", width, width), linear(name + ".k_proj", width, width, false),
                linear(name + ".v_proj", width, width), linear(name + ".out_proj", width, width), norm(before)};
    }

    FeedForward feed_forward(const std::string& name, std::size_t widened)
    {
        return {linear(name + ".fc1", width, widened), linear(name + ".fc2", widened, width),
                norm(name + ".final_layer_norm")};
    }

    bool find_weights()
    {
        const std::string encoder = "model.encoder.";
        first = {tensor(encoder + "conv1.weight", {width, bands, 3}),
                 tensor(encoder + "conv1.bias", {width}),
                 bands,
                 width,
                 3,
                 1,
                 1};
        second = {tensor(encoder + "conv2.weight", {width, width, 3}),
                  tensor(encoder + "conv2.bias", {width}),
                  width,
                  width,
                  3,
                  2,
                  1};
        speech_positions = tensor(encoder + "embed_positions.weight", {longest_speech, width});
        for (std::size_t i = 0; i < encoder_layers; ++i) {
            const std::string name = encoder + "layers." + std::to_string(i);
            encoding.push_back(
                {attention_weights(name + ".self_attn", name + ".self_attn_layer_norm"), feed_forward(name, inner)});
        }
        encoder_norm = norm(encoder + "layer_norm");

        const std::string decoder = "model.decoder.";
        embedding = tensor(decoder + "embed_tokens.weight", {vocabulary, width});
        text_positions = tensor(decoder + "embed_positions.weight", {longest_text, width});
        for (std::size_t i = 0; i < decoder_layers; ++i) {
            const std::string name = decoder + "layers." + std::to_string(i);
            decoding.push_back({attention_weights(name + ".self_attn", name + ".self_attn_layer_norm"),
                                attention_weights(name + ".encoder_attn", name + ".encoder_attn_layer_norm"),
                                feed_forward(name, decoder_inner)});
        }
        decoder_norm = norm(decoder + "layer_norm");
        if (embedding) scorer = transposed(embedding, vocabulary, width);
        return whole && writer.id("<|endoftext|>") == end;
    }

public:
    std::unique_ptr<Hearing> hear(std::span<const float> samples) override
    {
        const std::vector<std::vector<float>> bands_by_step = spectrum(samples);
        Matrix heard(bands, bands_by_step.size());
        for (std::size_t t = 0; t < bands_by_step.size(); ++t)
            for (std::size_t band = 0; band < bands; ++band) heard.row(band)[t] = bands_by_step[t][band];
        return std::make_unique<WrittenHearing>(*this, encode(heard));
    }

    /// Chosen on one speaker's words and letters, and three neural voices. Judging alone, against what it heard by
    /// itself as well as the rivals, it refuses no more of her right words than with PocketSphinx, and takes no more
    /// close rivals. What it heard must lead by 3 nats more than a rival: with none it refuses two of her right words
    /// that it heard as others, one to three nats keep them, and three keep most of the voices' right words. A nat for
    /// each piece lets a name the game's voice says, such as "Zavu", stand against an everyday word spelt like it.
    Margins margins() const override
    {
        return {.lead = 1,
                .lead_per_extra_letter = 0,
                .lead_per_piece_fewer = 1,
                .judges_alone = true,
                .only_alike_everyday = true,
                .heard_freely_lead = 3,
                .heard_unknown_words_rival = true};
    }

    /// The text that pieces stand for.
    std::string read(const std::vector<int>& pieces) const { return writer.read(pieces); }

    std::optional<std::vector<int>> pieces(const std::string& text) const override
    {
        const std::scoped_lock lock(written_mutex);
        if (const auto known = written.find(text); known != written.end()) return known->second;
        return written[text] = writer.write(text);
    }

    std::vector<std::vector<float>> spectrum(std::span<const float> samples) const override
    {
        const std::size_t steps = std::min(2 * longest_speech, (samples.size() / hop + silence_after + 1) / 2 * 2);
        // Each window is centred on its step: before the first sample the speech is mirrored, after the last there
        // is silence.
        const auto sample = [&](std::ptrdiff_t at) -> float {
            if (at < 0) at = -at;
            return static_cast<std::size_t>(at) < samples.size() ? samples[static_cast<std::size_t>(at)] : 0.0f;
        };
        Matrix frames(steps, window);
        for (std::size_t t = 0; t < steps; ++t)
            for (std::size_t n = 0; n < window; ++n)
                frames.row(t)[n] =
                    sample(static_cast<std::ptrdiff_t>(t * hop + n) - static_cast<std::ptrdiff_t>(window / 2));
        Matrix spectra(steps, 2 * bins);
        cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, static_cast<int>(steps), static_cast<int>(2 * bins),
                    static_cast<int>(window), 1, frames.values.data(), static_cast<int>(window), basis.values.data(),
                    static_cast<int>(2 * bins), 0, spectra.values.data(), static_cast<int>(2 * bins));
        Matrix power(steps, bins);
        for (std::size_t t = 0; t < steps; ++t)
            for (std::size_t k = 0; k < bins; ++k) {
                const float real = spectra.row(t)[k], imaginary = spectra.row(t)[bins + k];
                power.row(t)[k] = real * real + imaginary * imaginary;
            }
        Matrix banded(steps, bands);
        cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, static_cast<int>(steps), static_cast<int>(bands),
                    static_cast<int>(bins), 1, power.values.data(), static_cast<int>(bins), filters.values.data(),
                    static_cast<int>(bands), 0, banded.values.data(), static_cast<int>(bands));
        // In tenths of a bel, no more than 80 dB below the loudest, then scaled near the range of -1 to 1.
        float loudest = -std::numeric_limits<float>::infinity();
        for (float& x : banded.values) loudest = std::max(loudest, x = std::log10(std::max(x, 1e-10f)));
        std::vector<std::vector<float>> result(steps, std::vector<float>(bands));
        for (std::size_t t = 0; t < steps; ++t)
            for (std::size_t band = 0; band < bands; ++band)
                result[t][band] = (std::max(banded.row(t)[band], loudest - 8) + 4) / 4;
        return result;
    }

    /// The pieces' rows through the decoder: each sees what is remembered of the pieces before it, and all of the
    /// speech. Rows that are `one_text` follow each other: each sees what the first row is given and the rows above
    /// it. What may follow is scored after each row but the first `unscored`.
    Decoded decode(const std::vector<int>& pieces, const std::vector<std::size_t>& positions,
                   const std::vector<Remembered>& before, const std::vector<Matrix>& speech_keys,
                   const std::vector<Matrix>& speech_values, std::size_t unscored = 0, bool one_text = false) const
    {
        const std::size_t rows = pieces.size();
        Decoded decoded;
        Matrix& hidden = decoded.hidden = Matrix(rows, width);
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t c = 0; c < width; ++c)
                hidden.row(r)[c] = embedding[static_cast<std::size_t>(pieces[r]) * width + c] +
                                   text_positions[positions[r] * width + c];
        const float scale = 1 / std::sqrt(static_cast<float>(width / decoder_heads));
        for (std::size_t l = 0; l < decoding.size(); ++l) {
            const DecoderLayer& layer = decoding[l];
            Matrix normed = hidden;
            normalise_rows(normed, layer.own.before, epsilon);
            Matrix query = layer.own.query(normed);
            for (float& x : query.values) x *= scale;
            const Matrix& key = decoded.remembered.keys.emplace_back(layer.own.key(normed));
            const Matrix& value = decoded.remembered.values.emplace_back(layer.own.value(normed));
            const Matrix mixed = attend_to_own(query, key, value, before, l, one_text);
            add(hidden, layer.own.out(mixed));

            normed = hidden;
            normalise_rows(normed, layer.speech.before, epsilon);
            Matrix asked = layer.speech.query(normed);
            for (float& x : asked.values) x *= scale;
            add(hidden, layer.speech.out(attention(asked, speech_keys[l], speech_values[l], decoder_heads)));

            layer.feeding.add_to(hidden);
        }
        normalise_rows(hidden, decoder_norm, epsilon);
        const std::size_t scored = rows - std::min(unscored, rows);
        if (scored == 0) return decoded;
        score(hidden.row(rows - scored), scored, decoded);
        return decoded;
    }

    /// The pieces' scores after each of `scored` rows: the likeliest piece, and the sum that makes them chances.
    void score(const float* scoring, std::size_t scored, Decoded& decoded) const
    {
        // The same embedding turned round scores each piece.
        Matrix scores(scored, vocabulary);
        if (scored <= few_rows) // A product of matrices would first copy the whole scorer into the order it works in.
            for (std::size_t r = 0; r < scored; ++r)
                cblas_sgemv(CblasRowMajor, CblasTrans, static_cast<int>(width), static_cast<int>(vocabulary), 1,
                            scorer.values.data(), static_cast<int>(vocabulary), scoring + r * width, 1, 0,
                            scores.row(r), 1);
        else
            cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, static_cast<int>(scored),
                        static_cast<int>(vocabulary), static_cast<int>(width), 1, scoring, static_cast<int>(width),
                        scorer.values.data(), static_cast<int>(vocabulary), 0, scores.values.data(),
                        static_cast<int>(vocabulary));
        decoded.likeliest.resize(scored);
        decoded.log_totals.resize(scored);
        const auto normalise = [&](std::size_t first, std::size_t last) {
            for (std::size_t r = first; r < last; ++r) {
                const float* row = scores.row(r);
                const float* likeliest = std::max_element(row, row + vocabulary);
                const float most = *likeliest;
                decoded.likeliest[r] = static_cast<int>(likeliest - row);
                double total = 0;
                for (std::size_t j = 0; j < vocabulary; ++j) total += std::exp(row[j] - most);
                decoded.log_totals[r] = static_cast<float>(std::log(total)) + most;
            }
        };
        // Many rows are shared with the other core, as the products are.
        if (scored < rows_shared) {
            normalise(0, scored);
        } else {
            std::future<void> first_half = std::async(std::launch::async, normalise, 0, scored / 2);
            normalise(scored / 2, scored);
            first_half.get();
        }
    }

    /// Each row's attention in layer `l` to what is remembered before it, and to itself; rows of `one_text` also see
    /// the rows above them.
    Matrix attend_to_own(const Matrix& query, const Matrix& key, const Matrix& value,
                         const std::vector<Remembered>& before, std::size_t l, bool one_text) const
    {
        Matrix mixed(query.rows, width);
        std::vector<const float*> keys, values;
        for (std::size_t r = 0; r < query.rows; ++r) {
            keys.clear();
            values.clear();
            const Remembered& seen = before[one_text ? 0 : r];
            for (std::size_t i = 0; i < seen.keys[l].rows; ++i) {
                keys.push_back(seen.keys[l].row(i));
                values.push_back(seen.values[l].row(i));
            }
            for (std::size_t i = one_text ? 0 : r; i <= r; ++i) {
                keys.push_back(key.row(i));
                values.push_back(value.row(i));
            }
            attend_row(query.row(r), keys, values, width, decoder_heads, mixed.row(r));
        }
        return mixed;
    }

    /// The log-probability of a piece after a row of the decoder's last layer.
    double log_probability(std::span<const float> hidden, float log_total, int piece) const
    {
        return cblas_sdot(static_cast<int>(width), hidden.data(), 1,
                          embedding + static_cast<std::size_t>(piece) * width, 1) -
               static_cast<double>(log_total);
    }

    Remembered nothing_remembered() const
    {
        return {std::vector<Matrix>(decoding.size(), Matrix(0, width)),
                std::vector<Matrix>(decoding.size(), Matrix(0, width))};
    }

    static void append_row(Matrix& matrix, const float* row)
    {
        matrix.values.insert(matrix.values.end(), row, row + matrix.columns);
        ++matrix.rows;
    }

    std::size_t layers() const { return decoding.size(); }
    const std::vector<int>& prompt_pieces() const { return prompt; }
    int end_piece() const { return end; }
    std::size_t longest() const { return longest_text; }
    std::size_t pieces_known() const { return vocabulary; }

    /// What each decoder layer's attention to the speech uses of it.
    void speech_memory(const Matrix& speech, std::vector<Matrix>& keys, std::vector<Matrix>& values) const
    {
        for (const DecoderLayer& layer : decoding) {
            keys.push_back(layer.speech.key(speech));
            values.push_back(layer.speech.value(speech));
        }
    }

private:
    Matrix encode(const Matrix& heard) const
    {
        Matrix convolved = convolve(heard, first);
        gelu(convolved.values);
        convolved = convolve(convolved, second);
        gelu(convolved.values);
        Matrix hidden = transposed(convolved);
        hidden.rows = std::min(hidden.rows, longest_speech);
        hidden.values.resize(hidden.rows * width);
        for (std::size_t t = 0; t < hidden.rows; ++t)
            for (std::size_t c = 0; c < width; ++c) hidden.row(t)[c] += speech_positions[t * width + c];
        const float scale = 1 / std::sqrt(static_cast<float>(width / heads));
        for (const EncoderLayer& layer : encoding) {
            Matrix normed = hidden;
            normalise_rows(normed, layer.attention.before, epsilon);
            Matrix query = layer.attention.query(normed);
            for (float& x : query.values) x *= scale;
            add(hidden, layer.attention.out(
                            attention(query, layer.attention.key(normed), layer.attention.value(normed), heads)));
            layer.feeding.add_to(hidden);
        }
        normalise_rows(hidden, encoder_norm, epsilon);
        return hidden;
    }

    TensorFile file;
    PieceWriter writer;
    Matrix filters, basis;
    std::size_t width = 0, heads = 0, decoder_heads = 0, longest_speech = 0, longest_text = 0, vocabulary = 0;
    std::size_t encoder_layers = 0, decoder_layers = 0, inner = 0, decoder_inner = 0;
    bool whole = true; ///< Whether every tensor asked for was found.
    int end = 0;
    std::vector<int> prompt;
    Convolution first, second;
    const float* speech_positions = nullptr;
    const float* text_positions = nullptr;
    const float* embedding = nullptr;
    /// The embedding turned round, a piece to a column: the product that scores every piece then reads it in the order
    /// it lies, which takes half the time of reading the embedding across, and costs its size again in memory.
    Matrix scorer;
    std::vector<EncoderLayer> encoding;
    std::vector<DecoderLayer> decoding;
    Norm encoder_norm, decoder_norm;
    mutable std::mutex written_mutex;
    mutable std::unordered_map<std::string, std::optional<std::vector<int>>> written;
};

WrittenHearing::WrittenHearing(const Whisper& model, Matrix speech) : model(model), prompt(model.nothing_remembered())
{
    model.speech_memory(speech, speech_keys, speech_values);
    // The prompt goes through the decoder once; every text follows from its last piece, which alone is scored.
    const std::vector<int>& pieces = model.prompt_pieces();
    std::vector<std::size_t> positions(pieces.size());
    std::iota(positions.begin(), positions.end(), 0);
    const Decoded last = model.decode(pieces, positions, {prompt}, speech_keys, speech_values, pieces.size() - 1, true);
    prompt = last.remembered;
    Node root;
    root.piece = pieces.back();
    root.position = pieces.size() - 1;
    root.computed = true;
    const float* hidden = last.hidden.row(pieces.size() - 1);
    root.hidden.assign(hidden, hidden + last.hidden.columns);
    root.log_total = last.log_totals.front();
    root.likeliest = last.likeliest.front();
    nodes.push_back(std::move(root));
    paths.push_back(0);
}

std::size_t WrittenHearing::length(const std::string& text) const
{
    const std::optional<std::vector<int>> pieces = model.pieces(" " + text);
    return pieces ? pieces->size() : text.size();
}

double WrittenHearing::next(std::size_t node, int piece) const
{
    return model.log_probability(nodes[node].hidden, nodes[node].log_total, piece);
}

std::size_t WrittenHearing::child(std::size_t node, int piece)
{
    if (const auto found = nodes[node].children.find(piece); found != nodes[node].children.end()) return found->second;
    Node added;
    added.piece = piece;
    added.parent = node;
    added.position = nodes[node].position + 1;
    paths.push_back(nodes[node].computed ? paths[node] + next(node, piece) : impossible);
    nodes.push_back(std::move(added));
    nodes[node].children.emplace(piece, nodes.size() - 1);
    return nodes.size() - 1;
}

void WrittenHearing::compute(const std::vector<std::size_t>& batch)
{
    std::vector<int> pieces;
    std::vector<std::size_t> positions;
    std::vector<Remembered> before;
    for (const std::size_t index : batch) {
        pieces.push_back(nodes[index].piece);
        positions.push_back(nodes[index].position);
        // What the pieces before it left, from the prompt on.
        std::vector<std::size_t> chain;
        for (std::size_t at = nodes[index].parent; at != 0; at = nodes[at].parent) chain.push_back(at);
        Remembered& seen = before.emplace_back(prompt);
        for (auto at = chain.rbegin(); at != chain.rend(); ++at)
            for (std::size_t l = 0; l < model.layers(); ++l) {
                Whisper::append_row(seen.keys[l], nodes[*at].own.keys[l].row(0));
                Whisper::append_row(seen.values[l], nodes[*at].own.values[l].row(0));
            }
    }
    const Decoded decoded = model.decode(pieces, positions, before, speech_keys, speech_values);
    for (std::size_t r = 0; r < batch.size(); ++r) {
        Node& node = nodes[batch[r]];
        node.computed = true;
        node.hidden.assign(decoded.hidden.row(r), decoded.hidden.row(r) + decoded.hidden.columns);
        node.log_total = decoded.log_totals[r];
        node.likeliest = decoded.likeliest[r];
        node.own = model.nothing_remembered();
        for (std::size_t l = 0; l < model.layers(); ++l) {
            Whisper::append_row(node.own.keys[l], decoded.remembered.keys[l].row(r));
            Whisper::append_row(node.own.values[l], decoded.remembered.values[l].row(r));
        }
        for (const auto& [piece, child_index] : node.children)
            paths[child_index] = paths[batch[r]] + next(batch[r], piece);
    }
    computed += batch.size();
}

std::string WrittenHearing::heard_freely()
{
    // The likeliest piece each time, to the end of the first sentence or anything else than text, or until the last
    // word or words come again, as they may once the network has heard all there is ("wind-a-wind-a-w"). The pieces
    // it passes through are the ones that the texts asked after share.
    std::vector<int> pieces;
    bool ended = false;
    for (std::size_t node = 0; pieces.size() < most_heard_freely;) {
        const int piece = nodes[node].likeliest;
        const std::string text = piece < model.end_piece() ? model.read({piece}) : "";
        if (piece >= model.end_piece() || text == "." || text == "?" || text == "!" ||
            (begins_word(text) && repeated_at_end(spoken_words(model.read(pieces))) > 0)) {
            ended = true;
            break;
        }
        pieces.push_back(piece);
        node = child(node, piece);
        if (!nodes[node].computed) compute({node});
    }
    // A transcript cut short may end inside a word.
    std::vector<std::string> words = spoken_words(model.read(pieces));
    if (!ended && !words.empty()) words.pop_back();
    words.resize(words.size() - repeated_at_end(words));
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

std::vector<double> WrittenHearing::fits(const std::vector<std::string>& texts, double floor,
                                         const std::vector<double>& allowances)
{
    // A text may begin with a capital, and ends the transcript. (A full stop after it changes no verdict.)
    std::vector<std::vector<std::size_t>> ends(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].empty()) continue;
        std::string capital = texts[i];
        capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
        for (const std::string& way : {" " + texts[i], " " + capital}) {
            const std::optional<std::vector<int>> pieces = model.pieces(way);
            if (!pieces || pieces->empty() || nodes.front().position + pieces->size() + 2 > model.longest()) continue;
            std::size_t node = 0;
            for (const int piece : *pieces) node = child(node, piece);
            ends[i].push_back(child(node, model.end_piece()));
        }
    }
    // Breadth first: the likeliest branches that may still reach the floor go one piece further, many in one pass,
    // and a text reached raises the floor.
    const auto raise_floor = [&] {
        for (std::size_t i = 0; i < allowances.size() && i < texts.size(); ++i)
            for (const std::size_t end : ends[i])
                if (paths[end] != impossible) floor = std::max(floor, paths[end] - allowances[i]);
    };
    for (raise_floor();; raise_floor()) {
        std::vector<std::size_t> batch;
        for (std::size_t i = 1; i < nodes.size(); ++i)
            if (!nodes[i].computed && !nodes[i].children.empty() && nodes[nodes[i].parent].computed &&
                paths[i] >= floor)
                batch.push_back(i);
        if (batch.size() > most_at_once) {
            std::ranges::nth_element(batch, batch.begin() + most_at_once,
                                     [&](std::size_t a, std::size_t b) { return paths[a] > paths[b]; });
            batch.resize(most_at_once);
        }
        if (batch.empty() || computed + batch.size() > most_pieces) break;
        compute(batch);
    }
    std::vector<double> result(texts.size(), impossible);
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t end : ends[i]) {
            // An end not reached is less likely than its deepest branch reached, which is below the floor.
            while (paths[end] == impossible && end != 0) end = nodes[end].parent;
            result[i] = std::max(result[i], paths[end]);
        }
    return result;
}

} // namespace

std::unique_ptr<TranscribingModel> TranscribingModel::load(const std::filesystem::path& folder)
{
    // Two threads: a verdict comes about a fifth sooner, and a frame of the game, which sleeps between frames, still
    // finds its core when it wakes.
    openblas_set_num_threads(std::min(2, openblas_get_num_procs()));
    const std::optional<nlohmann::json> config = read_json(folder / "config.json");
    const std::optional<nlohmann::json> vocabulary = read_json(folder / "vocab.json");
    std::ifstream merges(folder / "merges.txt");
    if (!config || !vocabulary || !config->is_object() || !vocabulary->is_object() || !merges) return nullptr;
    PieceWriter writer;
    if (!writer.read(*vocabulary, merges)) return nullptr;
    std::optional<TensorFile> weights = TensorFile::open(folder / "model.safetensors");
    if (!weights) return nullptr;
    auto model = std::make_unique<Whisper>(std::move(*weights), std::move(writer));
    if (!model->bind(*config)) return nullptr;
    return model;
}

} // namespace wb
