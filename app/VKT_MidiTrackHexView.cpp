/*
 * Works out which bytes of the file image belong to one track's chunk and hands that range to the
 * hex view it derives from. The set-up method remembers document and track number, and
 * VKT_REINITIALISE repeats it with both, so the range and the title follow the current image.
 */
#include "app/VKT_MidiTrackHexView.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

#include <cstdint>

namespace {

// The chunk's four type characters and its four-byte length; the length stored in a MIDI file does
// not count these 8 bytes.
constexpr std::int64_t kChunkHeaderBytes = 8;

} // namespace

VKT_MidiTrackHexView::VKT_MidiTrackHexView() {
    VKT_ROUTINE_INFO();
}

VKT_MidiTrackHexView::~VKT_MidiTrackHexView() {
    VKT_ROUTINE_INFO();
}

void VKT_MidiTrackHexView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTHexView::OnInitialUpdate();
}

plat::LRESULT VKT_MidiTrackHexView::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return OnVKT_REINITIALISE(wParam, lParam);
    }
    return VKTHexView::WindowProc(message, wParam, lParam);
}

void VKT_MidiTrackHexView::VKTMoreInitInVKT_MidiTrackHexView(VKTVeltrinoDoc* pDoc, int TrackN) {
    VKT_ROUTINE_INFO();
    // Both are stored before the check, so a track number that is out of range now is tried again
    // at the next VKT_REINITIALISE.
    pVKTVeltrinoDoc = pDoc;
    DocTrackN = TrackN;
    if (pDoc == nullptr || TrackN < 0 || TrackN >= pDoc->VKTGetNDocTracks__int16()) {
        // The present title is handed back unchanged with an empty range.
        const plat::String title = VKT_GetViewTitle();
        VKTMoreInitInVKTHexView(title, nullptr, 0, 0);
        return;
    }
    const VKT_arrange_track_info* info = pDoc->VKTGetAarrange_track_info(TrackN);
    // Sizes are held in 64 bits so that the largest 32-bit track length plus the header cannot
    // wrap round.
    const std::int64_t ImageBytes = pDoc->VKTGetNBytes();
    const std::int64_t ChunkOffset = info->OffsetInFileOfTrackChunk;
    // The chunk as its header gives it, up to the image's end at most.
    std::int64_t NBytes =
        static_cast<std::int64_t>(static_cast<std::uint32_t>(info->track_length_in_track_header)) +
        kChunkHeaderBytes;
    // This test comes first so that the subtraction below cannot go negative. With an image of
    // 1000 bytes, a chunk at 900 and a length of 200, the 208 bytes claimed are cut to 100.
    if (ChunkOffset < 0 || ChunkOffset > ImageBytes) {
        NBytes = 0;
    } else if (NBytes > ImageBytes - ChunkOffset) {
        NBytes = ImageBytes - ChunkOffset;
    }
    plat::String title("Track hex data: ");
    title += info->TrackName ? info->TrackName.get() : "";
    title += ".";
    // With no bytes to show, the pointer stays at the start of the image, so that an offset
    // outside it is never added.
    VKTMoreInitInVKTHexView(title, pDoc->VKTGetAData() + (NBytes > 0 ? ChunkOffset : 0),
                            static_cast<plat::DWORD>(NBytes), static_cast<plat::DWORD>(ChunkOffset));
}

plat::LRESULT VKT_MidiTrackHexView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKTMoreInitInVKT_MidiTrackHexView(pVKTVeltrinoDoc, DocTrackN);
    return 0;
}
