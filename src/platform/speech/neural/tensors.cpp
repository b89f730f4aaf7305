/*
 * Maps a file of tensors and hands out their numbers as 32-bit floats. Opening it checks the
 * header and each tensor's place, so that a lookup can turn offsets into pointers without checking
 * again. The first lookup of a name either points into the mapping or fills a copy, and records
 * the result for later lookups. Lookups therefore change the object, and threads that share one
 * must take turns. What they return lasts until the name is forgotten or the file object that
 * holds it ends.
 */
#include "platform/speech/neural/tensors.hpp"

#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <numeric>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wb {
namespace {

constexpr std::size_t longest_header = 100'000'000;
const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));

// Moves a half float's bits into a float's places: the exponent's bias goes from 15 to 127, hence
// 112, and the fraction gains 13 low bits. 0x3c00 has exponent 15, which becomes 127, and gives
// 1.0.
float widen(std::uint16_t half)
{
    const std::uint32_t sign = (half & 0x8000u) << 16;
    std::uint32_t exponent = (half >> 10) & 0x1f;
    std::uint32_t fraction = half & 0x3ffu;
    std::uint32_t bits = 0;
    // Infinity and NaN keep an exponent of all ones; a fraction that is not zero stays so, and
    // with it the NaN.
    if (exponent == 0x1f) {
        bits = sign | 0x7f800000u | (fraction << 13);
    } else if (exponent != 0) {
        bits = sign | ((exponent + 112) << 23) | (fraction << 13);
    } else if (fraction != 0) { // Subnormal: normalise it.
        // Each shift that brings the leading one up to bit 10 takes one from the exponent: 0x0001
        // needs ten, ends at 103 and gives 2 to the power of -24.
        exponent = 113;
        while ((fraction & 0x400u) == 0) fraction <<= 1, --exponent;
        bits = sign | (exponent << 23) | ((fraction & 0x3ffu) << 13);
    } else {
        bits = sign;
    }
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Zero marks a type that can't be read: its tensor passes the opening without a check of its
// length, and a lookup finds nothing.
std::size_t bytes_per_number(const std::string& type)
{
    return type == "F32" ? 4 : type == "F16" ? 2 : 0;
}

} // namespace

std::optional<nlohmann::json> read_json(const std::filesystem::path& path)
{
    std::ifstream in(path);
    if (!in) return std::nullopt;
    // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

std::int64_t TensorFile::Tensor::elements() const
{
    // An empty shape is a single number and gives 1; an extent of 0 gives 0.
    return std::accumulate(shape.begin(), shape.end(), std::int64_t{1}, std::multiplies<>());
}

std::optional<TensorFile> TensorFile::open(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    struct stat status {};
    void* mapping = MAP_FAILED;
    // More than 8 bytes, so that the header's length can be read and the size less 8 can't wrap
    // below zero.
    if (fstat(descriptor, &status) == 0 && status.st_size > 8)
        mapping = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
    ::close(descriptor);
    if (mapping == MAP_FAILED) return std::nullopt;
    const auto size = static_cast<std::size_t>(status.st_size);
    // No object owns the mapping until the last line of this function, so every refusal after this
    // must unmap it here.
    const auto fail = [&]() -> std::optional<TensorFile> {
        munmap(mapping, size);
        return std::nullopt;
    };

    std::uint64_t header_size = 0;
    std::memcpy(&header_size, mapping, sizeof header_size);
    if (header_size > longest_header || header_size > size - 8) return fail();
    const auto header = nlohmann::json::parse(static_cast<const char*>(mapping) + 8,
                                              static_cast<const char*>(mapping) + 8 + header_size, nullptr, false);
    if (!header.is_object()) return fail();

    // Offsets in the header count from here, not from the start of the file: a header of 72 bytes
    // puts offset 0 at byte 80.
    const std::size_t numbers = 8 + header_size;
    std::map<std::string, Entry> entries;
    for (const auto& [name, value] : header.items()) {
        if (name == "__metadata__") continue;
        if (!value.is_object() || !value.contains("dtype") || !value.contains("shape") ||
            !value.contains("data_offsets"))
            return fail();
        Entry entry;
        entry.type = value["dtype"].is_string() ? value["dtype"].get<std::string>() : "";
        const auto& offsets = value["data_offsets"];
        if (!offsets.is_array() || offsets.size() != 2 || !offsets[0].is_number_unsigned() ||
            !offsets[1].is_number_unsigned() || !value["shape"].is_array())
            return fail();
        entry.begin = offsets[0].get<std::size_t>();
        entry.end = offsets[1].get<std::size_t>();
        std::size_t count = 1;
        for (const auto& extent : value["shape"]) {
            if (!extent.is_number_unsigned()) return fail();
            entry.shape.push_back(extent.get<std::int64_t>());
            count *= extent.get<std::size_t>();
        }
        const std::size_t width = bytes_per_number(entry.type);
        // The order is checked first, so the length can't wrap. An F32 tensor of shape [2, 3] must
        // span 6 * 4 = 24 bytes.
        if (entry.begin > entry.end || entry.end > size - numbers ||
            (width != 0 && entry.end - entry.begin != count * width))
            return fail();
        entries.emplace(name, std::move(entry));
    }
    return TensorFile(mapping, size, numbers, std::move(entries));
}

TensorFile::TensorFile(void* mapping, std::size_t size, std::size_t numbers, std::map<std::string, Entry> entries)
    : mapping(mapping), size(size), numbers(numbers), entries(std::move(entries))
{
}

// Clearing the other's mapping leaves the unmapping to one owner. The spans already found stay
// good, since moving the maps moves neither their nodes nor the mapped bytes.
TensorFile::TensorFile(TensorFile&& other) noexcept
    : mapping(std::exchange(other.mapping, nullptr)), size(other.size), numbers(other.numbers),
      entries(std::move(other.entries)), found(std::move(other.found)), widened(std::move(other.widened))
{
}

TensorFile::~TensorFile()
{
    if (mapping) munmap(mapping, size);
}

void TensorFile::forget(const std::string& name)
{
    // Both go together: a record left behind would point into the freed copy. A later lookup makes
    // the copy anew from the mapping.
    found.erase(name);
    widened.erase(name);
}

const TensorFile::Tensor* TensorFile::find(const std::string& name)
{
    if (const auto known = found.find(name); known != found.end()) return &known->second;
    const auto entry = entries.find(name);
    if (entry == entries.end()) return nullptr;
    const std::byte* start = static_cast<const std::byte*>(mapping) + numbers + entry->second.begin;
    const std::size_t bytes = entry->second.end - entry->second.begin;
    std::span<const float> values;
    if (entry->second.type == "F32" && reinterpret_cast<std::uintptr_t>(start) % alignof(float) == 0) {
        values = {reinterpret_cast<const float*>(start), bytes / 4};
    } else if (entry->second.type == "F32") { // A header of any length may leave the numbers unaligned.
        // A map's nodes stay put when others are added, so the span taken from this copy outlasts
        // later lookups.
        std::vector<float>& copy = widened[name];
        copy.resize(bytes / 4);
        std::memcpy(copy.data(), start, bytes);
        values = copy;
        // The copy replaces these pages, so the system may have them back. The address must start
        // a page, hence the rounding down; a neighbour's numbers on the same page are read from
        // the file again when touched.
        madvise(const_cast<std::byte*>(start) - reinterpret_cast<std::uintptr_t>(start) % page, bytes, MADV_DONTNEED);
    } else if (entry->second.type == "F16") {
        std::vector<float>& wide = widened[name];
        wide.resize(bytes / 2);
        for (std::size_t i = 0; i < wide.size(); ++i) {
            std::uint16_t half = 0;
            // Copied out byte by byte, as the half may lie at an odd address.
            std::memcpy(&half, start + 2 * i, 2);
            wide[i] = widen(half);
        }
        values = wide;
    } else {
        return nullptr;
    }
    return &found.emplace(name, Tensor{entry->second.shape, values}).first->second;
}

} // namespace wb
