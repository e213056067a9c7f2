#include "app/VKTTempiView.h"

#include "app/VKTTimeMapListLines.h"
#include "document/VKTVeltrinoDoc.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "midi/MidiCalculations.h"
#include "midi/MidiValueTexts.h"
#include "midi/VKT_sub_beat_length.h"

VKTTempiView::VKTTempiView() {
    VKT_ROUTINE_INFO();
}

void VKTTempiView::OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoTextScrollView::OnInitialUpdate();
    VKT_OnInitialUpdate();
}

void VKTTempiView::VKT_OnInitialUpdate() {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    VKTSetNLines(pDoc != nullptr ? pDoc->VKTGet_varray_set_tempo()->GetNUsed() : 0);
    VKT_SetViewTitle("Tempi");
}

plat::LRESULT VKTTempiView::WindowProc(plat::UINT message, plat::WPARAM wParam, plat::LPARAM lParam) {
    VKT_ROUTINE_INFO();
    if (message == VKT_REINITIALISE) {
        return OnVKT_REINITIALISE(wParam, lParam);
    }
    return VKTVeltrinoTextScrollView::WindowProc(message, wParam, lParam);
}

plat::LRESULT VKTTempiView::OnVKT_REINITIALISE(plat::WPARAM, plat::LPARAM) {
    VKT_ROUTINE_INFO();
    VKT_OnInitialUpdate();
    return 0;
}

VKTVeltrinoDoc* VKTTempiView::VKTGetDoc() const {
    VKT_ROUTINE_INFO();
    return dynamic_cast<VKTVeltrinoDoc*>(GetDocument());
}

void VKTTempiView::VKTGetLine(int lineN, plat::String* pCString, const VKT_set_tempo& record,
                              const VKT_time_signature** ppCursor) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (pDoc == nullptr) {
        return;
    }
    plat::String position;
    VKT_dtFromStart2CString(&position, record.time_info.dt_from_start, *pDoc->VKTGet_varray_time_signature(),
                            ppCursor);
    plat::String tempo;
    VKT_UsPerQnToCString(&tempo, record.basic_info.UsPerQn);
    *pCString = VKTTimeMapLineHead(lineN, record.time_info.DocTrackN);
    pCString->AppendFormat("%s (dt_from_start %9i) - %s", position.c_str(), record.time_info.dt_from_start,
                           tempo.c_str());
}

bool VKTTempiView::Derived_VKTIsLineGreyed(int LineN) {
    VKT_ROUTINE_INFO();
    return LineN == 0;
}

void VKTTempiView::Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) {
    VKT_ROUTINE_INFO();
    VKTVeltrinoDoc* pDoc = VKTGetDoc();
    if (pDoc == nullptr) {
        return;
    }
    VKTProcessTimeMapLines(
        this, action, pData, FirstLineN, LastLineN, *pDoc->VKTGet_varray_set_tempo(),
        *pDoc->VKTGet_varray_time_signature(),
        [this](int lineN, plat::String* pCString, const VKT_set_tempo& record,
               const VKT_time_signature** ppCursor) { VKTGetLine(lineN, pCString, record, ppCursor); });
}

void VKTTempiView::Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) {
    VKT_ROUTINE_INFO();
    VKTDrawLines(pDC, TopLineN, BottomLineN, YForTopLineN);
}
