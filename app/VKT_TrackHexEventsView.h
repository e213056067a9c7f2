// The "Track MIDI events in hex" window of one track: per event its number, the file offset of its
// delta time, its time in delta ticks from the start, the delta time's bytes right-aligned in five
// columns and the event's bytes, all in hex. The event's data bytes line up whether it carries its
// status byte or runs under the running status. Each paint, print or Copy walks the chunk again
// (the shared walk). GUI thread only.
#pragma once

#include "app/VKTTrackListingWalk.h"
#include "app/VKTVeltrinoTextScrollView.h"
#include "foundation/VKTData.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class VKTVeltrinoDoc;

// The walker state of the hex listing; zero at the start of every walk.
struct VKT_TrackHexEventsView_VKTG {
    // Set at FF 2F, and at a data byte without a running status to read it by.
    bool VKTEndOfTrack = false;
    unsigned char VKTRunningStatus = 0;
    int VKTdtFromStart = 0;
};

// The hex listing's copy of the shared event reader: it moves the cursor past one event (standing
// after its delta time) and keeps the running status and the end flag; it appends nothing.
void VKTProcessMIDIFileEventForVKT_TrackHexEventsView(bool visible, plat::String* line, VKTData* pVKTData,
                                                      VKT_TrackHexEventsView_VKTG* pVKTG);

class VKT_TrackHexEventsView : public VKTVeltrinoTextScrollView, private VKTTrackListingEvents {
public:
    // Bytes of one event, and of one delta time, shown at most; " ..." stands for the rest.
    static constexpr int kMaxBytesShown = 1000;
    // The byte columns of a delta time; a longer one (beyond any standard file) shows all its
    // bytes unpadded.
    static constexpr int kDeltaTimeColumns = 5;

    VKT_TrackHexEventsView();
    ~VKT_TrackHexEventsView() override;

    void OnInitialUpdate() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The track's event count as the number of lines and "Track MIDI events in hex: <name>." as
    // the title. A track the document no longer holds gives no lines and keeps the title.
    void VKTMoreInitInVKT_TrackHexEventsView(VKTVeltrinoDoc* pDoc, int DocTrackN);
    plat::LRESULT OnVKT_REINITIALISE(plat::WPARAM wParam, plat::LPARAM lParam);

    // One line: the cursor stands on the event's delta time and ends after the event.
    void VKTGetLine(int lineN, plat::String* pCString, VKTData* pVKTData, VKT_TrackHexEventsView_VKTG* pVKTG);

    VKTVeltrinoDoc* VKTGetDocument() const { return pVKTVeltrinoDoc; }
    int VKTGetDocTrackN() const { return DocTrackN; }

protected:
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) override;
    void Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) override;

private:
    void VKTListingEvent(int LineN, plat::String* pLine, VKTData* pVKTData,
                         VKTTrackListingState* pState) override;

    int DocTrackN = 0;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
    VKT_TrackHexEventsView_VKTG vVKT_TrackHexEventsView_VKTG;
    VKTTrackListingWalk vVKTTrackListingWalk;
};
