// The "Simple Track MIDI Info" window of one track: one line per event, "v0x%08X (dt %9i)" with the
// event's own delta time in hex and in decimal, then the event's text as the track event list
// shows it. These lines are also the body of a track's section in the document's text dump, so
// their form is a file format. Each paint, print or Copy walks the chunk again (the shared walk).
// GUI thread only.
#pragma once

#include "app/VKTTrackListingWalk.h"
#include "app/VKTVeltrinoTextScrollView.h"
#include "foundation/VKTData.h"
#include "midi/MidiInfo.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class VKTVeltrinoDoc;

class VKTSimpleTrackMidiInfoView : public VKTVeltrinoTextScrollView, private VKTTrackListingEvents {
public:
    VKTSimpleTrackMidiInfoView();
    ~VKTSimpleTrackMidiInfoView() override;

    void OnInitialUpdate() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    // The track's event count as the number of lines and "Simple Track MIDI Info: <name>." as the
    // title. A track the document no longer holds gives no lines and keeps the title.
    void VKTMoreInitInVKTSimpleTrackMidiInfoView(VKTVeltrinoDoc* pDoc, int DocTrackN);
    plat::LRESULT OnVKT_REINITIALISE(plat::WPARAM wParam, plat::LPARAM lParam);

    // One line: the cursor stands after the event's delta time dt.
    void VKTGetLine(plat::String* pCString, int dt, VKTData* pVKTData, VKTMidiInfoView_VKTG* pVKTG);

    // The text dump's lines (true) or the screen's (false, the default): the dump's give every
    // byte of a meta or sysex event and a text event's text in the reader's safe form.
    void VKTSetTextFormLines(bool On) { TextFormLines = On; }

    VKTVeltrinoDoc* VKTGetDocument() const { return pVKTVeltrinoDoc; }
    int VKTGetDocTrackN() const { return DocTrackN; }

protected:
    void Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) override;
    void Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) override;

private:
    void VKTListingEvent(int LineN, plat::String* pLine, VKTData* pVKTData,
                         VKTTrackListingState* pState) override;

    int DocTrackN = 0;
    bool TextFormLines = false;
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
    VKTMidiInfoView_VKTG vVKTMidiInfoView_VKTG;
    VKTTrackListingWalk vVKTTrackListingWalk;
};
