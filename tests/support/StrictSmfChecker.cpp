// The strict Standard MIDI File reader that judges edits by rules of its own.
#include "support/StrictSmfChecker.h"

#include <cstdio>

namespace vkt_test {

namespace {

// Parses a MIDI file once from front to back and stops at the first broken rule, returning its
// text; an empty string means a pass. CheckStrictSmf checks the header, walks the chunks and hands
// each MTrk body to CheckTrack, which moves one offset through delta times and events and collects
// StrictEvents. DescribeTrack prints such events for messages. Bounds are checked before bytes are
// read: BE itself checks nothing, so its callers must first make sure that n bytes exist at the
// offset.
std::uint32_t BE(const Bytes& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

std::string At(std::size_t offset, const std::string& what) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "0x%zX: ", offset);
    return buf + what;
}

// A variable-length quantity of at most `maxBytes` bytes inside [at, end); false when malformed.
bool ReadVlq(const Bytes& b, std::size_t& at, std::size_t end, int maxBytes, std::uint32_t* value) {
    // Each byte adds seven bits: 83 60 gives 3 * 128 + 96 = 480. The offset moves on even when the
    // read fails, which is why callers that report the start save it beforehand.
    std::uint32_t v = 0;
    for (int i = 0; i < maxBytes; ++i) {
        if (at >= end) {
            return false;
        }
        const std::uint8_t c = b[at++];
        v = (v << 7) | (c & 0x7Fu);
        if ((c & 0x80u) == 0) {
            *value = v;
            return true;
        }
    }
    return false;
}

// Expects end to lie within the file. Events read before a fault stay in *out, but CheckStrictSmf
// then drops the whole result.
std::string CheckTrack(const Bytes& b, std::size_t at, std::size_t end, std::vector<StrictEvent>* out) {
    std::uint8_t status = 0; // 0: no running status in force
    long long time = 0;
    while (at < end) {
        const std::size_t start = at;
        std::uint32_t dt = 0;
        if (!ReadVlq(b, at, end, 4, &dt)) {
            return At(start, "delta time malformed or longer than four bytes");
        }
        time += dt;
        // The sum is kept in 64 bits and tested after every delta, so the cast to int below can't
        // overflow.
        if (time >= 0x7FFFFFFF) {
            return At(start, "time beyond 31 bits");
        }
        if (at >= end) {
            return At(at, "event missing after its delta time");
        }
        StrictEvent e;
        e.time = static_cast<int>(time);
        const std::uint8_t first = b[at];
        if (first == 0xFF || first == 0xF0 || first == 0xF7) {
            ++at;
            std::uint8_t type = 0;
            if (first == 0xFF) {
                if (at >= end) {
                    return At(at, "meta type missing");
                }
                type = b[at++];
            }
            std::uint32_t len = 0;
            if (!ReadVlq(b, at, end, 4, &len)) {
                return At(at, "length malformed");
            }
            // ReadVlq never moves past end, so the subtraction can't wrap, whereas adding len to
            // the offset first might.
            if (len > end - at) {
                return At(at, "data runs past the chunk");
            }
            at += len;
            e.bytes.assign(b.begin() + static_cast<long>(start), b.begin() + static_cast<long>(at));
            // Drop the delta time from the event's bytes.
            std::size_t dtLen = 0;
            // Counts the delta's continuation bytes; its last byte has no high bit and is the + 1
            // below. A delta of 83 60 gives dtLen 1, so two bytes go.
            while (b[start + dtLen] & 0x80u) {
                ++dtLen;
            }
            e.bytes.erase(e.bytes.begin(), e.bytes.begin() + static_cast<long>(dtLen + 1));
            // Meta and sysex events end running status, so a data byte straight after one is a
            // fault.
            status = 0;
            out->push_back(e);
            if (first == 0xFF && type == 0x2F) {
                if (len != 0) {
                    return At(start, "end of track with data");
                }
                // Even one byte after the end of track inside the chunk is a fault, so no later
                // event can follow it.
                if (at != end) {
                    return At(at, "end of track before the chunk's end");
                }
                return "";
            }
            continue;
        }
        // FF, F0 and F7 were handled above, so this catches F1 to F6 and F8 to FE. What remains is
        // a channel status or a data byte.
        if (first >= 0xF1) {
            return At(at, "system byte in a track");
        }
        std::uint8_t s = status;
        if (first & 0x80u) {
            s = first;
            ++at;
        } else {
            // The data byte is not consumed here; the loop below reads it as the event's first
            // data byte.
            e.ownStatus = false;
            if (status == 0) {
                return At(at, "data byte with no status in force");
            }
        }
        // Program change (Cn) and channel pressure (Dn) share the top bits 110 and carry one data
        // byte; the other channel events carry two.
        const int nData = (s & 0xE0) == 0xC0 ? 1 : 2;
        e.bytes.push_back(s);
        for (int i = 0; i < nData; ++i) {
            if (at >= end) {
                return At(at, "channel event runs past the chunk");
            }
            if (b[at] & 0x80u) {
                return At(at, "status byte where a data byte belongs");
            }
            e.bytes.push_back(b[at++]);
        }
        status = s;
        out->push_back(e);
    }
    // Reached when the bytes run out without an end of track, which includes an empty chunk.
    return At(at, "track without end of track");
}

} // namespace

std::string CheckStrictSmf(const Bytes& file, StrictSmf* pOut) {
    StrictSmf smf;
    // The size test comes first because the BE reads here and below need all 14 header bytes.
    if (file.size() < 14 || BE(file, 0, 4) != 0x4D546864u || BE(file, 4, 4) != 6) {
        return "no MThd header of length 6";
    }
    smf.format = static_cast<int>(BE(file, 8, 2));
    const std::uint32_t nTracks = BE(file, 10, 2);
    smf.division = static_cast<int>(BE(file, 12, 2));
    // A set top bit marks the SMPTE form of the division, which is refused along with zero.
    if (smf.division == 0 || smf.division >= 0x8000) {
        return "division not in ticks per quarter note";
    }
    std::size_t at = 14;
    while (at < file.size()) {
        if (file.size() - at < 8) {
            return At(at, "bytes after the last chunk");
        }
        const std::uint32_t tag = BE(file, at, 4);
        const std::uint32_t len = BE(file, at + 4, 4);
        // At least 8 bytes remain here, so the subtraction can't wrap.
        if (len > file.size() - at - 8) {
            return At(at, "chunk runs past the file");
        }
        // Chunks with other tags are skipped by their length and not counted as tracks.
        if (tag == 0x4D54726Bu) {
            smf.tracks.emplace_back();
            const std::string fault = CheckTrack(file, at + 8, at + 8 + len, &smf.tracks.back());
            if (!fault.empty()) {
                return "track " + std::to_string(smf.tracks.size() - 1) + ": " + fault;
            }
        }
        at += 8 + len;
    }
    if (smf.tracks.size() != nTracks) {
        return "header names " + std::to_string(nTracks) + " tracks, file holds " +
               std::to_string(smf.tracks.size());
    }
    // The caller's object is written only after every check has passed; on a fault it keeps its
    // old contents.
    if (pOut != nullptr) {
        *pOut = std::move(smf);
    }
    return "";
}

// Times are absolute ticks and the status is always shown, so an event prints the same with or
// without running status. A note on at tick 480 gives "480: 90 3C 40".
std::string DescribeTrack(const std::vector<StrictEvent>& events) {
    std::string out;
    for (const StrictEvent& e : events) {
        out += std::to_string(e.time) + ":";
        for (std::uint8_t c : e.bytes) {
            char buf[4];
            std::snprintf(buf, sizeof buf, " %02X", c);
            out += buf;
        }
        out += "\n";
    }
    return out;
}

} // namespace vkt_test
