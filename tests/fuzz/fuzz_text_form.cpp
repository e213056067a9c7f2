// Reads arbitrary bytes as the MIDI text form, twice: as a whole ".MID.TXT" file, and as the track
// section of a one-track file (the preamble, the header section and "Track 1:" fixed around it).
// A reading that fails must say why; a reading that succeeds must give a 14-byte header and as many
// "MTrk" chunks as it says, tiling the result exactly. Nothing may print or end the process.
#include "midi/VKT_FileDotMidDotTxt.h"
#include "platform/core/File.h"
#include "platform/framework/Archive.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::uint32_t BE32(const VKTVArray_VKT_CharForData& b, int at) {
    return (std::uint32_t{*b.GetAt(at)} << 24) | (std::uint32_t{*b.GetAt(at + 1)} << 16) |
           (std::uint32_t{*b.GetAt(at + 2)} << 8) | std::uint32_t{*b.GetAt(at + 3)};
}

bool Tag(const VKTVArray_VKT_CharForData& b, int at, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        if (*b.GetAt(at + i) != static_cast<unsigned char>(tag[i])) {
            return false;
        }
    }
    return true;
}

void Read(const std::string& text) {
    plat::MemFile file("fuzz.MID.TXT", std::vector<plat::BYTE>(text.begin(), text.end()));
    plat::Archive archive(file, plat::Archive::load);
    VKT_FileDotMidDotTxt reader;
    VKTVArray_VKT_CharForData bytes;
    if (!reader.VKT_ProcessFile(&archive, &bytes)) {
        if (reader.VKT_GetFailure().empty()) {
            std::abort();
        }
        return;
    }
    const int size = bytes.GetNUsed();
    if (size < 14 || !Tag(bytes, 0, "MThd") || BE32(bytes, 4) != 6) {
        std::abort();
    }
    const int ntracks = static_cast<std::int16_t>((*bytes.GetAt(10) << 8) | *bytes.GetAt(11));
    int at = 14;
    for (int t = 0; t < ntracks; ++t) {
        if (size - at < 8 || !Tag(bytes, at, "MTrk")) {
            std::abort();
        }
        const std::uint32_t length = BE32(bytes, at + 4);
        if (length > static_cast<std::uint32_t>(size - at - 8)) {
            std::abort();
        }
        at += 8 + static_cast<int>(length);
    }
    if (ntracks < 0 || at != size) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    Read(input);
    Read("fuzz.MID\n--------\nFile header and other info:\nformat is 0\nNtracks is 1\ndivision is 96 dt/qn\n"
         "--------\nTrack 1:\n" +
         input + "\n--------\n");
    return 0;
}
