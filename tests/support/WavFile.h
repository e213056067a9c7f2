// Reading the WAV files that the software synthesizer's file driver writes, and their loudness.
#pragma once

#include <string>
#include <vector>

namespace vkt_test {

struct Wav {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples; // interleaved, -1..1
};

// Reads a 16-bit PCM WAV file; every chunk length is checked against the file's size. False for
// anything else.
bool ReadWav(const std::string& path, Wav* wav);
// The root mean square of the samples from `from` to `to` seconds; -1 when that range is empty.
double Rms(const Wav& wav, double from, double to);

} // namespace vkt_test
