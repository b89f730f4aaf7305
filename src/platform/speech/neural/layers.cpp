/*
 * Does the arithmetic of the neural networks on row-major float matrices: linear layers,
 * convolution, normalisation, softmax and attention. The large products go to BLAS, with the
 * inputs laid out so that one call does a whole layer or one attention head. Weights are read
 * through plain pointers that the caller keeps alive, and shapes are not checked here, so they
 * must agree beforehand. Some functions return a new matrix while others work in place.
 */
#include "platform/speech/neural/layers.hpp"

#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace wb {

Matrix Linear::operator()(const Matrix& input) const
{
    // The bias is laid into the output first and BLAS adds the product to it, with a factor of 1
    // for what is already there. Without a bias that factor is 0.
    Matrix output(input.rows, out);
    if (bias)
        for (std::size_t i = 0; i < input.rows; ++i) std::copy_n(bias, out, output.row(i));
    if (input.rows == 0) return output;
    // A product of matrices first copies the weights into the order it works in: for a few rows, as a decoder's
    // pieces come one or two at a time, reading them as they lie once for each row takes half the time.
    if (input.rows <= few_rows) {
        for (std::size_t i = 0; i < input.rows; ++i)
            cblas_sgemv(CblasRowMajor, CblasNoTrans, static_cast<int>(out), static_cast<int>(in), 1, weights,
                        static_cast<int>(in), input.row(i), 1, bias ? 1 : 0, output.row(i), 1);
        return output;
    }
    // The weights lie as `out` rows of `in`, hence the transpose: (rows x in) times (in x out)
    // gives one output row for each input row.
    cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasTrans, static_cast<int>(input.rows), static_cast<int>(out),
                static_cast<int>(in), 1, input.values.data(), static_cast<int>(in), weights, static_cast<int>(in),
                bias ? 1 : 0, output.values.data(), static_cast<int>(out));
    return output;
}

Matrix convolve(const Matrix& input, const Convolution& layer)
{
    const std::size_t length = input.columns + 2 * layer.padding;
    // Must come before the subtraction below, which would wrap round in unsigned arithmetic. Input
    // too short for the kernel gives a matrix with no columns.
    if (length < layer.kernel) return Matrix(layer.out, 0);
    // Ten columns without padding, a kernel of 3 and a stride of 2 give (10 - 3) / 2 + 1 = 4
    // steps.
    const std::size_t steps = (length - layer.kernel) / layer.stride + 1;
    Matrix unfolded(layer.in * layer.kernel, steps);
    for (std::size_t channel = 0; channel < layer.in; ++channel)
        for (std::size_t k = 0; k < layer.kernel; ++k) {
            // The row order, channel and then kernel place, matches how the weights of one output
            // channel lie, so that the product below lines them up.
            float* into = unfolded.row(channel * layer.kernel + k);
            const float* from = input.row(channel);
            for (std::size_t t = 0; t < steps; ++t) {
                const std::size_t at = t * layer.stride + k; // In the padded input.
                // The padding is tested first, so `at - padding` is only worked out inside the
                // real input and can't wrap.
                into[t] = at < layer.padding || at >= layer.padding + input.columns ? 0 : from[at - layer.padding];
            }
        }
    Matrix output(layer.out, steps);
    if (layer.bias)
        for (std::size_t c = 0; c < layer.out; ++c) std::fill_n(output.row(c), steps, layer.bias[c]);
    cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, static_cast<int>(layer.out), static_cast<int>(steps),
                static_cast<int>(unfolded.rows), 1, layer.weights, static_cast<int>(unfolded.rows),
                unfolded.values.data(), static_cast<int>(steps), layer.bias ? 1 : 0, output.values.data(),
                static_cast<int>(steps));
    return output;
}

void gelu(std::span<float> values)
{
    // The exact form with the error function, not the tanh approximation; sqrt2 / 2 is 1 / sqrt2.
    for (float& x : values) x = 0.5f * x * (1 + std::erf(x * static_cast<float>(std::numbers::sqrt2 / 2)));
}

void normalise_rows(Matrix& matrix, const Norm& norm, float epsilon)
{
    for (std::size_t i = 0; i < matrix.rows; ++i) {
        float* row = matrix.row(i);
        double sum = 0, squares = 0;
        for (std::size_t j = 0; j < matrix.columns; ++j) sum += row[j];
        const double mean = sum / static_cast<double>(matrix.columns);
        for (std::size_t j = 0; j < matrix.columns; ++j) squares += (row[j] - mean) * (row[j] - mean);
        // Epsilon inside the root keeps a row of equal values from dividing by zero: such a row
        // ends up as just the shift.
        const auto scale = static_cast<float>(1 / std::sqrt(squares / static_cast<double>(matrix.columns) + epsilon));
        for (std::size_t j = 0; j < matrix.columns; ++j)
            row[j] = (row[j] - static_cast<float>(mean)) * scale * norm.scale[j] + norm.shift[j];
    }
}

void softmax_rows(Matrix& matrix)
{
    for (std::size_t i = 0; i < matrix.rows; ++i) {
        float* row = matrix.row(i);
        // With the largest value taken off, the greatest exponent is e to the 0, so nothing
        // overflows: 1000 and 1000 become 0.5 each. Rows need at least one column.
        const float most = *std::max_element(row, row + matrix.columns);
        float sum = 0;
        for (std::size_t j = 0; j < matrix.columns; ++j) sum += row[j] = std::exp(row[j] - most);
        for (std::size_t j = 0; j < matrix.columns; ++j) row[j] /= sum;
    }
}

Matrix transposed(const Matrix& matrix)
{
    return transposed(matrix.values.data(), matrix.rows, matrix.columns);
}

Matrix transposed(const float* values, std::size_t rows, std::size_t columns)
{
    Matrix result(columns, rows);
    // In a 2 x 3 matrix the value at row 0, column 2 moves from index 2 to index 2 * 2 + 0 = 4.
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < columns; ++j) result.values[j * rows + i] = values[i * columns + j];
    return result;
}

void attend_row(const float* query, std::span<const float* const> keys, std::span<const float* const> values,
                std::size_t width, std::size_t heads, float* mixed)
{
    // Each head works on its own stretch of the columns: a width of 12 with 3 heads gives columns
    // 0 to 3, 4 to 7 and 8 to 11. The query must come scaled, as for `attention`, and without keys
    // the result stays zero.
    const std::size_t size = width / heads;
    std::vector<float> weights(keys.size());
    std::fill_n(mixed, width, 0.0f);
    for (std::size_t h = 0; h < heads; ++h) {
        const std::size_t from = h * size;
        float most = -std::numeric_limits<float>::infinity();
        for (std::size_t k = 0; k < keys.size(); ++k) {
            float dot = 0;
            for (std::size_t c = from; c < from + size; ++c) dot += query[c] * keys[k][c];
            most = std::max(most, weights[k] = dot);
        }
        float sum = 0;
        for (float& weight : weights) sum += weight = std::exp(weight - most);
        for (std::size_t k = 0; k < keys.size(); ++k)
            for (std::size_t c = from; c < from + size; ++c) mixed[c] += weights[k] / sum * values[k][c];
    }
}

Matrix attention(const Matrix& queries, const Matrix& keys, const Matrix& values, std::size_t heads, bool causal)
{
    const std::size_t width = queries.columns;
    const std::size_t size = width / heads;
    Matrix weights(queries.rows, keys.rows);
    Matrix mixed(queries.rows, width);
    if (queries.rows == 0 || keys.rows == 0) return mixed;
    const int w = static_cast<int>(width);
    const int m = static_cast<int>(queries.rows);
    const int n = static_cast<int>(keys.rows);
    const int d = static_cast<int>(size);
    // With 5 keys and 2 queries this is 3: query 0 sees keys 0 to 3 and query 1 sees all five. The
    // `min` stops the subtraction wrapping when there are fewer keys than queries.
    const std::size_t ahead = keys.rows - std::min(keys.rows, queries.rows);
    for (std::size_t h = 0; h < heads; ++h) {
        // A head's columns are reached by an offset and the full row length, so nothing is copied.
        // The factor 0 overwrites the last head's weights.
        cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasTrans, m, n, d, 1, queries.values.data() + h * size, w,
                    keys.values.data() + h * size, w, 0, weights.values.data(), n);
        // Must happen before the softmax, where minus infinity becomes a weight of exactly 0 and
        // the rest still sum to 1.
        if (causal)
            for (std::size_t i = 0; i < queries.rows; ++i)
                std::fill(weights.row(i) + std::min(keys.rows, i + ahead + 1), weights.row(i) + keys.rows,
                          -std::numeric_limits<float>::infinity());
        softmax_rows(weights);
        cblas_sgemm(CblasRowMajor, CblasNoTrans, CblasNoTrans, m, d, n, 1, weights.values.data(), n,
                    values.values.data() + h * size, w, 0, mixed.values.data() + h * size, w);
    }
    return mixed;
}

void add(Matrix& into, const Matrix& other)
{
    // Goes by the size of `into`, so `other` must hold at least as many values.
    for (std::size_t i = 0; i < into.values.size(); ++i) into.values[i] += other.values[i];
}

} // namespace wb
