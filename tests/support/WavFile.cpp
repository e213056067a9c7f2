// Reading the WAV files of the synthesizer's file driver, and their loudness.
#include "support/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vkt_test {

namespace {
// Loads a 16-bit WAV file into interleaved floats and measures the root mean square of a time span
// of them. ReadWav walks the RIFF chunks, takes the format from "fmt " and converts the "data"
// chunk; Rms then turns seconds into sample indices with the rate and channel count that ReadWav
// stored. Numbers in the file are little-endian and are put together byte by byte; the top byte is
// widened to unsigned first, because shifting it as an int could overflow.
std::uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}
} // namespace

bool ReadWav(const std::string& path, Wav* wav) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        return false;
    }
    int bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t length = Le32(&bytes[at + 4]);
        const std::size_t body = at + 8;
        // A length that runs past the end of the file is cut to the bytes present. The loop
        // condition keeps body within the file, so the subtraction cannot wrap.
        const std::size_t used = std::min<std::size_t>(length, bytes.size() - body);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && used >= 16) {
            wav->channels = bytes[body + 2] | (bytes[body + 3] << 8);
            wav->rate = static_cast<int>(Le32(&bytes[body + 4]));
            bits = bytes[body + 14] | (bytes[body + 15] << 8);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // bits is still 0 when no usable "fmt " chunk came first, so that order is refused
            // here too.
            if (bits != 16) {
                return false;
            }
            for (std::size_t i = 0; i + 1 < used; i += 2) {
                const auto s = static_cast<std::int16_t>(bytes[body + i] | (bytes[body + i + 1] << 8));
                wav->samples.push_back(static_cast<float>(s) / 32768.0f);
            }
            return wav->channels > 0 && wav->rate > 0;
        }
        // Chunks are padded to an even size: one of 5 bytes moves at on by 8 + 5 + 1 = 14.
        at = body + used + (used & 1);
    }
    return false;
}

double Rms(const Wav& wav, double from, double to) {
    // Truncating before multiplying by the channels starts the range on a whole frame: 0.5 s of
    // stereo at 44100 gives 22050 * 2 = 44100.
    const std::size_t a = static_cast<std::size_t>(from * wav.rate) * static_cast<std::size_t>(wav.channels);
    const std::size_t b = std::min(
        static_cast<std::size_t>(to * wav.rate) * static_cast<std::size_t>(wav.channels), wav.samples.size());
    if (a >= b) {
        return -1.0;
    }
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) {
        sum += double{wav.samples[i]} * wav.samples[i];
    }
    return std::sqrt(sum / static_cast<double>(b - a));
}

} // namespace vkt_test
