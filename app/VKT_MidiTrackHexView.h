// "Track hex data: <name>.": the hex dump of one track chunk, its 8-byte "MTrk" header included,
// with the chunk's offsets in the file as addresses. A chunk whose header claims more than the
// image holds ends at the image's end; a track the document no longer holds shows no lines and
// keeps the title. After an edit VKT_REINITIALISE sets it up again. GUI thread only.
#pragma once

#include "app/VKTHexView.h"

class VKTVeltrinoDoc;

class VKT_MidiTrackHexView : public VKTHexView {
public:
    VKT_MidiTrackHexView();
    ~VKT_MidiTrackHexView() override;

    void OnInitialUpdate() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    void VKTMoreInitInVKT_MidiTrackHexView(VKTVeltrinoDoc* pDoc, int DocTrackN);
    plat::LRESULT OnVKT_REINITIALISE(plat::WPARAM wParam, plat::LPARAM lParam);

    VKTVeltrinoDoc* VKTGetDocument() const { return pVKTVeltrinoDoc; }
    int VKTGetDocTrackN() const { return DocTrackN; }

private:
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
    int DocTrackN = 0;
};
