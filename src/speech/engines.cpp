/*
 * Packs 16-bit samples into base64 and back with OpenSSL's block functions. Both work on the
 * samples' bytes as they lie in memory, so the byte order is the machine's own.
 */
#include "speech/engines.hpp"

#include <openssl/evp.h>

namespace wb {

std::string encode_samples(const std::vector<std::int16_t>& samples)
{
    const std::size_t bytes = samples.size() * sizeof(std::int16_t);
    // Every 3 bytes, or part of them, take 4 characters: 5 samples are 10 bytes and give 16.
    std::string text((bytes + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                    reinterpret_cast<const unsigned char*>(samples.data()), static_cast<int>(bytes));
    return text;
}

std::vector<std::int16_t> decode_samples(std::string_view base64)
{
    if (base64.empty()) return {};
    std::vector<std::int16_t> samples(base64.size() / 2 + 2);
    int bytes = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(samples.data()),
                                reinterpret_cast<const unsigned char*>(base64.data()), static_cast<int>(base64.size()));
    // EVP_DecodeBlock counts the padding as data: 16 characters ending in "==" give 12, less 2 is
    // 10 bytes, or 5 samples. Its -1 for malformed input ends as an empty clip.
    bytes -= base64.ends_with("==") ? 2 : base64.ends_with('=') ? 1 : 0;
    samples.resize(static_cast<std::size_t>(std::max(bytes, 0)) / sizeof(std::int16_t));
    return samples;
}

} // namespace wb
