#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace wb {

/// A matrix of floats, row by row.
struct Matrix {
    std::size_t rows = 0, columns = 0;
    std::vector<float> values;

    Matrix() = default;
    Matrix(std::size_t rows, std::size_t columns) : rows(rows), columns(columns), values(rows * columns) {}
    float* row(std::size_t i) { return values.data() + i * columns; }
    const float* row(std::size_t i) const { return values.data() + i * columns; }
};

/// Up to this many rows, a product with a matrix of weights is taken a row at a time.
inline constexpr std::size_t few_rows = 3;

/// The weights and bias of a linear layer: `out` rows of `in` weights. A layer may have no bias.
struct Linear {
    const float* weights = nullptr;
    const float* bias = nullptr;
    std::size_t in = 0, out = 0;

    /// Each row of the input through the layer.
    Matrix operator()(const Matrix& input) const;
};

struct Norm {
    const float* scale = nullptr;
    const float* shift = nullptr;
    std::size_t width = 0;
};

/// A convolution over time, of channels held as rows.
struct Convolution {
    const float* weights = nullptr; ///< Out channels, then in channels, then the kernel.
    const float* bias = nullptr;    ///< Or none.
    std::size_t in = 0, out = 0, kernel = 0, stride = 1;
    std::size_t padding = 0; ///< Zeros before and after.
};

/// As one product of matrices: each column of the unfolded input holds what the kernel sees at one output step.
Matrix convolve(const Matrix& input, const Convolution& layer);

void gelu(std::span<float> values);

/// Each row brought to a mean of 0 and a variance of 1, then scaled and shifted.
void normalise_rows(Matrix& matrix, const Norm& norm, float epsilon);

void softmax_rows(Matrix& matrix);

Matrix transposed(const Matrix& matrix);
Matrix transposed(const float* values, std::size_t rows, std::size_t columns);

/// The attention of one query row, of many heads, to a few rows of keys and values held apart: as `attention`, for a
/// row whose keys are gathered from many places.
void attend_row(const float* query, std::span<const float* const> keys, std::span<const float* const> values,
                std::size_t width, std::size_t heads, float* mixed);

/// Attention of many heads: each row of the queries mixes the rows of the values as it matches the rows of the keys.
/// The queries come scaled. With `causal`, query row i sees the keys up to row `i + keys.rows - queries.rows`.
Matrix attention(const Matrix& queries, const Matrix& keys, const Matrix& values, std::size_t heads,
                 bool causal = false);

void add(Matrix& into, const Matrix& other);

} // namespace wb
