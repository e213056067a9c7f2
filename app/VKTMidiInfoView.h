// The "Track MIDI events" window of one track: one line per event of the track's chunk in the
// document's file image, "%06i %s (dt_from_start %9i)" (the event's number, its song position and
// its time in delta ticks from the start) and the event's text. Nothing of the events is copied:
// each paint, print or Copy walks the chunk again (the shared walk with its checkpoints), so the
// lines show the image's current bytes. Until the document sets it up the view draws nothing.
// GUI thread only.
#pragma once

#include "app/VKTTrackListingWalk.h"
#include "app/VKTVeltrinoTextScrollView.h"
#include "foundation/VKTData.h"
#include "midi/MidiInfo.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class VKTVeltrinoDoc;
struct VKT_time_signature;

class VKTMidiInfoView : public VKTVeltrinoTextScrollView, private VKTTrackListingEvents {
public:
    VKTMidiInfoView();
    ~VKTMidiInfoView() override;

    void OnInitialUpdate() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The track's event count as the number of lines and "Track MIDI events: <name>." as the
    // title. A track the document no longer holds gives no lines and keeps the title.
    void VKTMoreInitInVKTMidiInfoView(VKTVeltrinoDoc* pDoc, int DocTrackN);
    // The set-up again with the stored document and track (after an edit); 0.
    plat::LRESULT OnVKT_REINITIALISE(plat::WPARAM wParam, plat::LPARAM lParam);

    // One line: the cursor stands after the event's delta time; dtFromStart is the event's time.
    // The time-signature cursor is moved to the record of that time.
    void VKTGetLine(int lineN, plat::String* pCString, int dtFromStart, VKTData* pVKTData,
                    const VKT_time_signature** AAtime_signature, VKTMidiInfoView_VKTG* pVKTG);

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
    VKTMidiInfoView_VKTG vVKTMidiInfoView_VKTG;
    VKTTrackListingWalk vVKTTrackListingWalk;
};
