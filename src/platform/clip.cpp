/*
 * Turns sound files into 16-bit samples in one channel through libsndfile, and writes such samples
 * out as a WAV file. Decoding reads the caller's bytes in place through callbacks, fetches the
 * frames as floats, and averages the channels of each frame. Encoding puts a 44-byte header before
 * the samples, all numbers with the low byte first.
 */
#include "platform/clip.hpp"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>

namespace wb {
namespace {

constexpr sf_count_t max_samples = 50'000'000;

/// Lets libsndfile read from memory.
struct MemoryFile {
    // A view, not a copy: the bytes must stay alive until libsndfile has closed the file.
    std::string_view bytes;
    sf_count_t position = 0;

    sf_count_t size() const { return static_cast<sf_count_t>(bytes.size()); }

    static MemoryFile& of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t length(void* self) { return of(self).size(); }
    static sf_count_t tell(void* self) { return of(self).position; }

    // Keeps the position between 0 and the size, which `read` relies on. In a file of 100 bytes at
    // position 90, a step of 20 from there is cut to 10 and lands on 100, where `read` returns 0.
    static sf_count_t seek(sf_count_t offset, int whence, void* self)
    {
        MemoryFile& file = of(self);
        const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.position : file.size();
        return file.position = base + std::clamp(offset, -base, file.size() - base);
    }

    static sf_count_t read(void* target, sf_count_t wanted, void* self)
    {
        MemoryFile& file = of(self);
        const sf_count_t count = std::min(wanted, file.size() - file.position);
        if (count > 0) std::memcpy(target, file.bytes.data() + file.position, static_cast<std::size_t>(count));
        file.position += count;
        return count;
    }
};

void append_little_endian(std::string& bytes, std::size_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes += static_cast<char>(value >> (8 * i));
}

} // namespace

std::optional<Clip> decode_clip(std::string_view bytes)
{
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO access{MemoryFile::length, MemoryFile::seek, MemoryFile::read, nullptr, MemoryFile::tell};
    SF_INFO format{};
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open_virtual(&access, SFM_READ, &format, &memory),
                                                             sf_close);
    // The limit counts samples over all channels, so stereo may have 25,000,000 frames. Dividing
    // the limit avoids a product that could overflow.
    if (!file || format.samplerate <= 0 || format.frames > max_samples / format.channels) return std::nullopt;

    std::vector<float> samples(static_cast<std::size_t>(format.frames * format.channels));
    // Fewer frames may come than the header promised; only those that came are mixed.
    const sf_count_t frames = sf_readf_float(file.get(), samples.data(), format.frames);
    Clip clip{.rate = format.samplerate};
    clip.samples.reserve(static_cast<std::size_t>(frames));
    for (sf_count_t frame = 0; frame < frames; ++frame) {
        const float* first = &samples[static_cast<std::size_t>(frame * format.channels)];
        const double level = std::accumulate(first, first + format.channels, 0.0) / format.channels;
        // A level of 1.0 gives 32768, one more than fits, and becomes 32767; -1.0 gives exactly
        // -32768.
        clip.samples.push_back(static_cast<std::int16_t>(std::max(-32768.0, std::min(32767.0, level * 32768))));
    }
    return clip;
}

std::string encode_wav(const Clip& clip)
{
    const std::size_t data_size = clip.samples.size() * 2;
    const auto rate = static_cast<std::size_t>(clip.rate);
    std::string bytes = "RIFF";
    // This size counts what follows its own field: 100 samples make 200 bytes of data, 236 here,
    // and a file of 244.
    append_little_endian(bytes, 36 + data_size, 4);
    bytes += "WAVEfmt ";
    // The format's size, PCM, one channel, samples and bytes a second, bytes and bits a sample.
    const std::pair<std::size_t, int> format[] = {{16, 4}, {1, 2}, {1, 2}, {rate, 4}, {rate * 2, 4}, {2, 2}, {16, 2}};
    for (const auto& [value, size] : format) append_little_endian(bytes, value, size);
    bytes += "data";
    append_little_endian(bytes, data_size, 4);
    for (const std::int16_t sample : clip.samples) append_little_endian(bytes, static_cast<std::uint16_t>(sample), 2);
    return bytes;
}

} // namespace wb
