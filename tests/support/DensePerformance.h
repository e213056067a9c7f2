// A large, valid Standard MIDI File of the kind a dense performance gives, generated from a seed for
// the event reader's benchmark and its test: notes with and without running status, controllers,
// program changes, pitch wheel, channel aftertouch, now and then a text meta event or a sysex.
//
// Running status is used only where the Standard MIDI File format allows it: after a channel
// message, carrying as many data bytes as that status takes (one after a program change or channel
// aftertouch), and never straight after a meta event or a sysex, which cancel it.
#pragma once

#include "support/SmfBuilder.h"

#include <cstddef>
#include <cstdint>

namespace vkt_test {

struct DensePerformance {
    Bytes bytes;
    std::int64_t events = 0; // every event written, end-of-track events included
    int tracks = 0;
};

// Format 1, division 480, `tracks` track chunks: in each, events until its data reaches
// `trackBytes`, then the end of track. The same seed gives the same bytes.
DensePerformance MakeDensePerformance(int tracks, std::size_t trackBytes, std::uint32_t seed = 12345u);

} // namespace vkt_test
