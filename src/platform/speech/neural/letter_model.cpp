/*
 * Loads a wav2vec2 network from a folder and turns sound into log-probabilities of each letter
 * token, frame by frame. `load` reads the configuration and vocabulary and opens the weights, then
 * `bind` checks each tensor's shape and points the layers at it; `hear` may only run after that
 * has succeeded. Sound passes through convolutions, a projection, positional information and the
 * encoder layers to a last linear layer. The layers own no weights but point into the tensor file,
 * which the model therefore keeps.
 */
#include "platform/speech/neural/letter_model.hpp"

#include "platform/speech/neural/layers.hpp"
#include "platform/speech/neural/tensors.hpp"

#include <cblas.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace wb {
namespace {

// One step of the encoder. Its pointers lead into the tensor file, and both norms are applied
// after the step's result has been added to its input, not before.
struct EncoderLayer {
    Linear query, key, value, out, expand, contract;
    Norm after_attention, after_feeding;
};

/// Each channel, a row, brought to a mean of 0 and a variance of 1 over time, then scaled and shifted.
void normalise_channels(Matrix& matrix, const Norm& norm, float epsilon)
{
    // Unlike `normalise_rows`, the scale and shift are picked by row: one pair serves a channel
    // for its whole length, so the norm must be as wide as there are channels. Epsilon keeps a
    // constant channel from dividing by zero.
    for (std::size_t i = 0; i < matrix.rows; ++i) {
        float* row = matrix.row(i);
        double sum = 0, squares = 0;
        for (std::size_t j = 0; j < matrix.columns; ++j) sum += row[j];
        const double mean = sum / static_cast<double>(matrix.columns);
        for (std::size_t j = 0; j < matrix.columns; ++j) squares += (row[j] - mean) * (row[j] - mean);
        const double scale = norm.scale[i] / std::sqrt(squares / static_cast<double>(matrix.columns) + epsilon);
        for (std::size_t j = 0; j < matrix.columns; ++j)
            row[j] = static_cast<float>((row[j] - mean) * scale + norm.shift[i]);
    }
}

class Wav2Vec2 : public LetterModel {
public:
    Wav2Vec2(TensorFile weights, std::vector<std::string> tokens) : file(std::move(weights)), tokens(std::move(tokens))
    {
    }

    /// Whether every tensor of the network is there in the shape it needs.
    bool bind(const nlohmann::json& config)
    {
        // A key that is missing, negative or not a whole number gives the fallback rather than an
        // error.
        const auto number = [&](const char* key, std::size_t fallback) {
            return config.contains(key) && config[key].is_number_unsigned() ? config[key].get<std::size_t>() : fallback;
        };
        width = number("hidden_size", 768);
        heads = number("num_attention_heads", 12);
        const std::size_t layers = number("num_hidden_layers", 12);
        const std::size_t inner = number("intermediate_size", 3072);
        position_kernel = number("num_conv_pos_embeddings", 128);
        position_groups = number("num_conv_pos_embedding_groups", 16);
        // Turns down the variants that `hear` doesn't compute. The zero tests come before the
        // remainders, which would otherwise divide by zero, and the width must split evenly among
        // the heads and the groups.
        if (config.value("do_stable_layer_norm", false) || config.value("feat_extract_norm", "group") != "group" ||
            config.value("conv_bias", false) || heads == 0 || width % heads != 0 || position_groups == 0 ||
            width % position_groups != 0)
            return false;
        const std::vector<std::size_t> kernels = config.value("conv_kernel", std::vector<std::size_t>{});
        const std::vector<std::size_t> strides = config.value("conv_stride", std::vector<std::size_t>{});
        const std::vector<std::size_t> dims = config.value("conv_dim", std::vector<std::size_t>{});
        // The three lists describe the same convolutions, one entry each, so they must be equally
        // long.
        if (kernels.empty() || kernels.size() != strides.size() || kernels.size() != dims.size()) return false;

        // Falls at the first tensor that is absent or misshapen and never rises again, so the
        // layers below can be filled without a check after each one.
        bool whole = true;
        const auto tensor = [&](const std::string& name, std::vector<std::int64_t> shape) -> const float* {
            const TensorFile::Tensor* found = file.find(name);
            if (!found || found->shape != shape) {
                whole = false;
                return nullptr;
            }
            // Points into the file's own storage: the tensor has to stay there for as long as a
            // layer uses it.
            return found->values.data();
        };
        const auto linear = [&](const std::string& name, std::size_t in, std::size_t out) {
            // Output size first, as `Linear` reads its weights: out rows of in.
            return Linear{tensor(name + ".weight", {static_cast<std::int64_t>(out), static_cast<std::int64_t>(in)}),
                          tensor(name + ".bias", {static_cast<std::int64_t>(out)}), in, out};
        };
        const auto norm = [&](const std::string& name, std::size_t size) {
            return Norm{tensor(name + ".weight", {static_cast<std::int64_t>(size)}),
                        tensor(name + ".bias", {static_cast<std::int64_t>(size)}), size};
        };

        const std::string stem = "wav2vec2.";
        // Raw sound is one channel, and each convolution's output channels are the next one's
        // input. With sizes 512 and 512, the first weights are 512 x 1 x kernel and the second 512
        // x 512 x kernel.
        std::size_t channels = 1;
        for (std::size_t i = 0; i < kernels.size(); ++i) {
            const std::string name = stem + "feature_extractor.conv_layers." + std::to_string(i);
            // No bias is looked up, as a configuration that asks for one has been refused above.
            // The padding stays at its default of 0.
            convolutions.push_back(
                {tensor(name + ".conv.weight", {static_cast<std::int64_t>(dims[i]), static_cast<std::int64_t>(channels),
                                                static_cast<std::int64_t>(kernels[i])}),
                 nullptr, channels, dims[i], kernels[i], strides[i]});
            channels = dims[i];
        }
        first_norm = norm(stem + "feature_extractor.conv_layers.0.layer_norm", dims[0]);
        projection_norm = norm(stem + "feature_projection.layer_norm", channels);
        projection = linear(stem + "feature_projection.projection", channels, width);
        position_weights(stem + "encoder.pos_conv_embed.conv", tensor);
        position_bias = tensor(stem + "encoder.pos_conv_embed.conv.bias", {static_cast<std::int64_t>(width)});
        encoder_norm = norm(stem + "encoder.layer_norm", width);
        for (std::size_t i = 0; i < layers; ++i) {
            const std::string name = stem + "encoder.layers." + std::to_string(i);
            encoder.push_back(
                {linear(name + ".attention.q_proj", width, width), linear(name + ".attention.k_proj", width, width),
                 linear(name + ".attention.v_proj", width, width), linear(name + ".attention.out_proj", width, width),
                 linear(name + ".feed_forward.intermediate_dense", width, inner),
                 linear(name + ".feed_forward.output_dense", inner, width), norm(name + ".layer_norm", width),
                 norm(name + ".final_layer_norm", width)});
        }
        // As the output size is the vocabulary's, a vocabulary that doesn't belong to these
        // weights fails the shape check here.
        head = linear("lm_head", width, tokens.size());
        epsilon = static_cast<float>(config.value("layer_norm_eps", 1e-5));
        // The positional weights have a flag of their own because they are computed from two
        // tensors instead of being pointed at.
        return whole && position_weights_made;
    }

    LetterScores hear(std::span<const float> samples) override
    {
        // The samples at a mean of 0 and a variance of 1, as the model was trained.
        double sum = 0, squares = 0;
        for (const float sample : samples) sum += sample;
        const double mean = samples.empty() ? 0 : sum / static_cast<double>(samples.size());
        for (const float sample : samples) squares += (sample - mean) * (sample - mean);
        // The small constant keeps digital silence from dividing by zero: it comes out as all
        // zeros.
        const double spread = std::sqrt((samples.empty() ? 0 : squares / static_cast<double>(samples.size())) + 1e-7);
        // One row, the single channel, with time along the columns, as `convolve` expects.
        Matrix signal(1, samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            signal.values[i] = static_cast<float>((samples[i] - mean) / spread);

        Matrix features = std::move(signal);
        for (std::size_t i = 0; i < convolutions.size(); ++i) {
            // Each layer shortens the time: 16000 samples through a kernel of 10 with a stride of
            // 5 become (16000 - 10) / 5 + 1 = 3199 columns. Sound shorter than a kernel becomes
            // none.
            features = convolve(features, convolutions[i]);
            if (i == 0) normalise_channels(features, first_norm, epsilon);
            gelu(features.values);
        }
        // Sound too short for a single frame gives scores without frames, and the layers below
        // never see an empty matrix.
        if (features.columns == 0) return {tokens.size(), {}};
        // The convolutions hold channels as rows, while the linear layers and attention take one
        // row for each frame.
        Matrix hidden = transposed(features);
        normalise_rows(hidden, projection_norm, epsilon);
        hidden = projection(hidden);

        // Attention by itself takes no account of the order of frames, so their places must be
        // mixed in before the first encoder layer.
        add_positions(hidden);
        normalise_rows(hidden, encoder_norm, epsilon);
        for (const EncoderLayer& layer : encoder) {
            // Attention is computed from the whole of `hidden` into a matrix of its own and only
            // then added, so each frame sees the others as they were before this step.
            Matrix attended = attend(hidden, layer);
            for (std::size_t i = 0; i < hidden.values.size(); ++i) hidden.values[i] += attended.values[i];
            normalise_rows(hidden, layer.after_attention, epsilon);
            // Each frame by itself is widened to the inner size, bent by the gelu and brought back
            // to the width, so that it can be added to what went in.
            Matrix fed = layer.expand(hidden);
            gelu(fed.values);
            fed = layer.contract(fed);
            for (std::size_t i = 0; i < hidden.values.size(); ++i) hidden.values[i] += fed.values[i];
            normalise_rows(hidden, layer.after_feeding, epsilon);
        }

        Matrix logits = head(hidden);
        LetterScores scores{tokens.size(), std::move(logits.values)};
        for (std::size_t t = 0; t < scores.frames(); ++t) {
            float* row = scores.values.data() + t * scores.tokens;
            // Turns raw scores into log-probabilities, with the largest taken out first so that no
            // exponent overflows. For scores of 2 and 2 the total is 2, `log_total` is 0.693 + 2,
            // and each ends at -0.693, the logarithm of a half.
            const float most = *std::max_element(row, row + scores.tokens);
            double total = 0;
            for (std::size_t j = 0; j < scores.tokens; ++j) total += std::exp(row[j] - most);
            const auto log_total = static_cast<float>(std::log(total)) + most;
            for (std::size_t j = 0; j < scores.tokens; ++j) row[j] -= log_total;
        }
        return scores;
    }

    const std::vector<std::string>& vocabulary() const override { return tokens; }
    // The padding token doubles as the blank, which a frame gives when it adds no letter; a
    // vocabulary without it falls back to token 0.
    int blank() const override { return token_of("<pad>", 0); }
    // Here -1 means that the vocabulary has no separator, so callers must test for it before using
    // it as an index.
    int word_separator() const override { return token_of("|", -1); }

private:
    // A place in `tokens` is the token's id and its column in the scores, because `load` puts each
    // text at its id.
    int token_of(const std::string& text, int fallback) const
    {
        const auto found = std::ranges::find(tokens, text);
        return found == tokens.end() ? fallback : static_cast<int>(found - tokens.begin());
    }

    /// The positional convolution's weights are stored as a direction and a length for each place of its kernel.
    template <typename Find>
    void position_weights(const std::string& name, const Find& tensor)
    {
        // Each output channel sees only the inputs of its own group: a width of 768 in 16 groups
        // gives 48, so the direction is 768 x 48 x kernel.
        const auto per_group = static_cast<std::int64_t>(width / position_groups);
        const std::vector<std::int64_t> direction_shape{static_cast<std::int64_t>(width), per_group,
                                                        static_cast<std::int64_t>(position_kernel)};
        const std::vector<std::int64_t> length_shape{1, 1, static_cast<std::int64_t>(position_kernel)};
        const float* length = nullptr;
        const float* direction = nullptr;
        // The two parts go by either of two pairs of names. Only the pair that is there is asked
        // for, since looking up an absent name would make `bind` fail.
        if (file.find(name + ".weight_g")) {
            length = tensor(name + ".weight_g", length_shape);
            direction = tensor(name + ".weight_v", direction_shape);
        } else {
            length = tensor(name + ".parametrizations.weight.original0", length_shape);
            direction = tensor(name + ".parametrizations.weight.original1", direction_shape);
        }
        // `bind` fails anyway when either is absent, as the lookup has already lowered its flag.
        if (!length || !direction) return;
        const std::size_t rows = width * static_cast<std::size_t>(per_group);
        // One norm for each place of the kernel, taken over all output and input channels
        // together. If a place held the directions 3 and 4 with a length of 10, the norm would be
        // 5 and the weights 6 and 8.
        std::vector<double> norms(position_kernel);
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t k = 0; k < position_kernel; ++k)
                norms[k] +=
                    static_cast<double>(direction[r * position_kernel + k]) * direction[r * position_kernel + k];
        own.resize(rows * position_kernel);
        for (std::size_t r = 0; r < rows; ++r)
            for (std::size_t k = 0; k < position_kernel; ++k)
                own[r * position_kernel + k] =
                    static_cast<float>(length[k] * direction[r * position_kernel + k] / std::sqrt(norms[k]));
        // From here the product in `own` is what the convolution uses. The parts are let go, so
        // `length` and `direction` must not be read after the loop below.
        position_weights_made = true;
        for (const char* part :
             {".weight_g", ".weight_v", ".parametrizations.weight.original0", ".parametrizations.weight.original1"})
            file.forget(name + part);
    }

    /// Adds what a grouped convolution over the whole of the speech says of each frame's place in it.
    void add_positions(Matrix& hidden) const
    {
        const std::size_t frames = hidden.rows;
        const std::size_t per_group = width / position_groups;
        // A kernel of 128 pads 64 zeros on each side, so each frame is seen with its neighbours
        // before and after it.
        const std::size_t padding = position_kernel / 2;
        Matrix padded(width, frames + 2 * padding);
        // This copy also lets the groups below add to `hidden` as they go: they read their input
        // from `padded`, untouched by earlier additions.
        for (std::size_t t = 0; t < frames; ++t)
            for (std::size_t c = 0; c < width; ++c) padded.row(c)[padding + t] = hidden.row(t)[c];
        // An even kernel gives one step more than there are frames; the last is dropped.
        Matrix unfolded(per_group * position_kernel, frames);
        Matrix convolved(per_group, frames);
        for (std::size_t group = 0; group < position_groups; ++group) {
            // With a stride of 1, what kernel place k sees over time is the padded channel shifted
            // by k, so each row is one straight copy. The furthest read ends at k + frames, within
            // the frames plus twice the padding.
            for (std::size_t c = 0; c < per_group; ++c)
                for (std::size_t k = 0; k < position_kernel; ++k)
                    std::copy_n(padded.row(group * per_group + c) + k, frames, unfolded.row(c * position_kernel + k));
            // A group's weights start after those of the groups before it, `per_group` rows each.
            // The factor 0 overwrites the last group's result, so one buffer serves them all.
            cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, static_cast<int>(per_group),
                        static_cast<int>(frames), static_cast<int>(unfolded.rows), 1,
                        own.data() + group * per_group * unfolded.rows, static_cast<int>(unfolded.rows),
                        unfolded.values.data(), static_cast<int>(frames), 0, convolved.values.data(),
                        static_cast<int>(frames));
            for (std::size_t c = 0; c < per_group; ++c) {
                const std::size_t channel = group * per_group + c;
                std::span<float> row(convolved.row(c), frames);
                for (float& x : row) x += position_bias[channel];
                gelu(row);
                // Added to the frame rather than put in its place, turned back from channels as
                // rows to frames as rows.
                for (std::size_t t = 0; t < frames; ++t) hidden.row(t)[channel] += row[t];
            }
        }
    }

    Matrix attend(const Matrix& hidden, const EncoderLayer& layer) const
    {
        // `attention` leaves the scaling to its caller. With a width of 768 and 12 heads, each
        // head has 64 columns and the queries are multiplied by 1/8, which keeps the softmax from
        // growing too sharp as heads get wider.
        Matrix query = layer.query(hidden);
        const auto scale = static_cast<float>(1 / std::sqrt(static_cast<double>(width / heads)));
        for (float& x : query.values) x *= scale;
        return layer.out(attention(query, layer.key(hidden), layer.value(hidden), heads));
    }

    // Must live as long as the layers below, whose pointers lead into it.
    TensorFile file;
    std::vector<std::string> tokens;
    std::vector<float> own; ///< The positional convolution's weights, made from their parts.
    bool position_weights_made = false;
    std::size_t width = 0, heads = 0, position_kernel = 0, position_groups = 0;
    float epsilon = 1e-5f;
    std::vector<Convolution> convolutions;
    Norm first_norm, projection_norm, encoder_norm;
    Linear projection, head;
    const float* position_bias = nullptr;
    std::vector<EncoderLayer> encoder;
};

} // namespace

// Gives null when a file is missing or malformed or doesn't fit the others, so a model that is
// returned is ready to hear. The thread count it sets holds for OpenBLAS in the whole process, not
// just for this model.
std::unique_ptr<LetterModel> LetterModel::load(const std::filesystem::path& folder)
{
    // Two threads hear a word in half the time; more would take the cores the game draws with.
    openblas_set_num_threads(std::min(2, openblas_get_num_procs()));
    const std::optional<nlohmann::json> config = read_json(folder / "config.json");
    const std::optional<nlohmann::json> vocabulary = read_json(folder / "vocab.json");
    if (!config || !vocabulary || !config->is_object() || !vocabulary->is_object() || vocabulary->empty() ||
        vocabulary->size() > 1000)
        return nullptr;
    // Ids are used as places in this list, so each must be below the number of entries: with 32
    // entries, an id of 32 is refused.
    std::vector<std::string> tokens(vocabulary->size());
    for (const auto& [text, id] : vocabulary->items()) {
        if (!id.is_number_unsigned() || id.get<std::size_t>() >= tokens.size()) return nullptr;
        tokens[id.get<std::size_t>()] = text;
    }
    std::optional<TensorFile> weights = TensorFile::open(folder / "model.safetensors");
    if (!weights) return nullptr;
    // Binding comes after the weights have moved into the model, so that the layers point into the
    // file the model keeps. The tokens must be in place too, as their number gives the last
    // layer's size.
    auto model = std::make_unique<Wav2Vec2>(std::move(*weights), std::move(tokens));
    if (!model->bind(*config)) return nullptr;
    return model;
}

} // namespace wb
