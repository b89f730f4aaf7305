#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wb {

/// A network's JSON file, such as its configuration; nothing when it is missing or is not JSON.
std::optional<nlohmann::json> read_json(const std::filesystem::path& path);

/// The weights of a network as its publisher stores them: a little JSON that names each tensor, its type, shape and
/// place, then the numbers, little-endian. The file is mapped, not read: a tensor of 32-bit floats that lies aligned
/// is used where it lies, and the system may drop its pages, which it can read again. Others are copied once.
class TensorFile {
public:
    struct Tensor {
        std::vector<std::int64_t> shape;
        std::span<const float> values;

        std::int64_t elements() const;
    };

    /// Nothing when the file is missing, is not a tensor file, or names a place outside itself.
    static std::optional<TensorFile> open(const std::filesystem::path& path);

    TensorFile(TensorFile&& other) noexcept;
    TensorFile& operator=(TensorFile&&) = delete;
    TensorFile(const TensorFile&) = delete;
    ~TensorFile();

    /// Nothing when the file has no tensor of that name. A tensor is copied or widened, if it must be, when first asked
    /// for.
    const Tensor* find(const std::string& name);

    /// Lets go of a tensor's copy once what it held has been made into something else.
    void forget(const std::string& name);

private:
    struct Entry {
        std::string type;
        std::vector<std::int64_t> shape;
        std::size_t begin = 0, end = 0; ///< Within the numbers.
    };

    TensorFile(void* mapping, std::size_t size, std::size_t numbers, std::map<std::string, Entry> entries);

    void* mapping = nullptr;
    std::size_t size = 0;
    std::size_t numbers = 0; ///< Where they begin.
    std::map<std::string, Entry> entries;
    std::map<std::string, Tensor> found;
    std::map<std::string, std::vector<float>> widened;
};

} // namespace wb
