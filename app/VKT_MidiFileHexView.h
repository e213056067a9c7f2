// "File hex data": the hex dump of the document's whole file image, from address 0. After an edit
// the document's VKT_REINITIALISE sets it up again over the current image. GUI thread only.
#pragma once

#include "app/VKTHexView.h"

class VKTVeltrinoDoc;

class VKT_MidiFileHexView : public VKTHexView {
public:
    VKT_MidiFileHexView();
    ~VKT_MidiFileHexView() override;

    void OnInitialUpdate() override;
    plat::LRESULT WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

    void VKTMoreInitInVKT_MidiFileHexView(VKTVeltrinoDoc* pDoc);
    plat::LRESULT OnVKT_REINITIALISE(plat::WPARAM wParam, plat::LPARAM lParam);

    VKTVeltrinoDoc* VKTGetDocument() const { return pVKTVeltrinoDoc; }

private:
    VKTVeltrinoDoc* pVKTVeltrinoDoc = nullptr;
};
