/*
 * Feeds a document's file image to the hex view it derives from. The set-up method remembers the
 * document, and VKT_REINITIALISE simply runs the set-up again with it.
 */
#include "app/VKT_MidiFileHexView.h"

#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"

VKT_MidiFileHexView::VKT_MidiFileHexView() {
    VKT_ROUTINE_INFO();
}

VKT_MidiFileHexView::~VKT_MidiFileHexView() {
    VKT_ROUTINE_INFO();
}

void VKT_MidiFileHexView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTHexView::OnInitialUpdate();
}

plat::LRESULT VKT_MidiFileHexView::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return OnVKT_REINITIALISE(wParam, lParam);
    }
    return VKTHexView::WindowProc(message, wParam, lParam);
}

void VKT_MidiFileHexView::VKTMoreInitInVKT_MidiFileHexView(VKTVeltrinoDoc* pDoc) {
    VKT_ROUTINE_INFO();
    // Kept even when null; a later VKT_REINITIALISE then does nothing.
    pVKTVeltrinoDoc = pDoc;
    if (pDoc == nullptr) {
        return;
    }
    // The address and size are fetched anew at each set-up, because an edit can change both.
    VKTDataBlock* image = pDoc->VKTGetpFileData();
    VKTMoreInitInVKTHexView("File hex data", image->GetData(), image->GetNBytes(), 0);
}

plat::LRESULT VKT_MidiFileHexView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKTMoreInitInVKT_MidiFileHexView(pVKTVeltrinoDoc);
    return 0;
}
