#include "app/VKTKeySignaturesView.h"

#include "app/VKTTimeMapListLines.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiCalculations.h"
#include "midi/MidiValueTexts.h"
#include "midi/VKT_sub_beat_length.h"

VKTKeySignaturesView::VKTKeySignaturesView() {
    VKT_ROUTINE_INFO();
}

void VKTKeySignaturesView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnInitialUpdate();
    VKT_OnInitialUpdate();
}

void VKTKeySignaturesView::VKT_OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    VKTSetNLines(pDoc != nullptr ? pDoc->VKTGet_varray_key_signature()->GetNUsed() : 0);
    VKT_SetViewTitle("Key Signatures");
}

plat::LRESULT VKTKeySignaturesView::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return OnVKT_REINITIALISE(wParam, lParam);
    }
    return VKTVeltrinoTextScrollView::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKTKeySignaturesView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKT_OnInitialUpdate();
    return 0;
}

VKTVeltrinoDoc* VKTKeySignaturesView::VKTGetDoc() const {
    VKT_ROUTINE_INFO();
    return dynamic_cast<VKTVeltrinoDoc*>(GetDocument());
}

void VKTKeySignaturesView::VKTGetLine(int lineN, plat::String* pCString, const VKT_key_signature& record,
                                      const VKT_time_signature** ppCursor) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (pDoc == nullptr) {
        return;
    }
    plat::String position;
    VKT_dtFromStart2CString(&position, record.time_info.dt_from_start, *pDoc->VKTGet_varray_time_signature(),
                            ppCursor);
    plat::String key;
    VKT_KeySignatureToCString(&key, record.basic_info.Nsharps, record.basic_info.minor);
    *pCString = VKTTimeMapLineHead(lineN, record.time_info.DocTrackN);
    pCString->AppendFormat("%s (dt_from_start %9i) - %s", position.c_str(), record.time_info.dt_from_start,
                           key.c_str());
}

bool VKTKeySignaturesView::Derived_VKTIsLineGreyed(int LineN) {
    VKT_ROUTINE_INFO();
    return LineN == 0;
}

void VKTKeySignaturesView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN,
                                                   int LastLineN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (pDoc == nullptr) {
        return;
    }
    VKTProcessTimeMapLines(
        this, action, pData, FirstLineN, LastLineN, *pDoc->VKTGet_varray_key_signature(),
        *pDoc->VKTGet_varray_time_signature(),
        [this](int lineN, plat::String* pCString, const VKT_key_signature& record,
               const VKT_time_signature** ppCursor) { VKTGetLine(lineN, pCString, record, ppCursor); });
}

void VKTKeySignaturesView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN,
                                               int YForTopLineN) {
    VKT_ROUTINE_INFO();
    VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
}
