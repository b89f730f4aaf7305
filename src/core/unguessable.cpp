/*
 * Draws 16 random bytes from OpenSSL, or from the standard library's random device when that
 * fails, and spells them in hex.
 */
#include "core/unguessable.hpp"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <array>
#include <random>

namespace wb {

std::string unguessable_hex()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device system; // The kernel's generator, which OpenSSL could not reach.
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(system());
    }
    std::string hex;
    // Padding with zero turns 7 into "07", so the length is the same whatever the bytes.
    for (const unsigned char byte : bytes) hex += fmt::format("{:02x}", byte);
    return hex;
}

} // namespace wb
