// The document's side of change scopes: preparing for a change, finishing it with one analysis and
// one treatment of the views, giving it up, and the refusals.
#include "dialogs/VKT_Repeat_Dialog.h"
#include "document/VKTVeltrinoDoc.h"
#include "playback/VKTVeltrinoThread.h"

#include "foundation/VKTCheck.h"
#include "foundation/VKTException.h"
#include "foundation/VKTMessageNumbers.h"
#include "foundation/VKTRoutineInfo.h"
#include "foundation/VKTWarning.h"
#include "platform/core/Exception.h"
#include "platform/framework/Frame.h"
#include "platform/framework/View.h"
#include "platform/messages/WindowMessages.h"

#include <vector>

namespace {

constexpr const char* kReasonTrackEndsBadly = "a track does not end where its chunk ends";
constexpr const char* kReasonNotValid = "the file would no longer be a valid MIDI file";

} // namespace

void VKTVeltrinoDoc::VKT_AboutToChange() {
    VKT_ROUTINE_INFO();
    // The play thread plays a copy of the image, but the analysis that ends the change resets the
    // track settings and the play position under it and renumbers what it reports.
    if (VKT_IsDocumentBeingPlayedNow()) {
        VKT_StopPlaying(false);
    }
    VKTImageBeforeChangeKept = false;
    VKTModifiedBeforeChange = IsModified();
    VKT_FreezeViews(true);
}

void VKTVeltrinoDoc::VKT_FinishedChange(std::uint32_t Accumulated_VKT_ChangeTypes, bool GiveUp) {
    VKT_ROUTINE_INFO();
    bool restore = GiveUp;
    if (!restore) {
        SetModifiedFlag(true);
        if (!VKTAnalyseAfterChange()) {
            VKTRefuseChange(kReasonNotValid);
            restore = true;
        }
    }
    if (restore) {
        if (VKTImageBeforeChangeKept) {
            vVKTDataBlock.TakeOverDataBlockFrom(&vVKTDataBlock_BeforeChange);
        }
        SetModifiedFlag(VKTModifiedBeforeChange);
        VKTAnalyseAfterChange();
    }
    VKTDataBlock vVKTDataBlock_Empty;
    vVKTDataBlock_BeforeChange.TakeOverDataBlockFrom(&vVKTDataBlock_Empty);
    VKTImageBeforeChangeKept = false;
    VKT_HandleViewsAffectedByAccumulatedChanges(Accumulated_VKT_ChangeTypes);
    VKT_FreezeViews(false);
}

void VKTVeltrinoDoc::VKTKeepImageBeforeChange() {
    VKT_ROUTINE_INFO();
    vktcheck(vVKTVeltrinoDoc_ChangesInfo.VKTGetAccumulated_VKT_ChangeTypes() != 0);
    if (VKTImageBeforeChangeKept) {
        return;
    }
    vVKTDataBlock_BeforeChange.AllocateBlock(vVKTDataBlock.GetNBytes());
    vVKTDataBlock_BeforeChange.Write(vVKTDataBlock.GetData(), vVKTDataBlock.GetNBytes(), 0);
    VKTImageBeforeChangeKept = true;
}

void VKTVeltrinoDoc::VKTTakeOverNewImage(VKTDataBlock* pNewVKTDataBlock) {
    VKT_ROUTINE_INFO();
    vktcheck(vVKTVeltrinoDoc_ChangesInfo.VKTGetAccumulated_VKT_ChangeTypes() != 0);
    if (!VKTImageBeforeChangeKept) {
        vVKTDataBlock_BeforeChange.TakeOverDataBlockFrom(&vVKTDataBlock);
        VKTImageBeforeChangeKept = true;
    }
    vVKTDataBlock.TakeOverDataBlockFrom(pNewVKTDataBlock);
}

bool VKTVeltrinoDoc::VKTAnalyseAfterChange() {
    VKT_ROUTINE_INFO();
    // An edit is refused in a document with a track that ends badly, so one found now is damage.
    const bool Good = VKTAnalyseAgain(true) == VKTReanalysis::Good;
    // The repeat dialog outlives the analysis: its part lists name the tracks of the old one.
    if (VKT_Repeat_Dialog* pDialog = VKTGetRepeatDialog()) {
        pDialog->VKT_RefillPartLists();
    }
    return Good;
}

void VKTVeltrinoDoc::VKT_FreezeViews(bool Flag) {
    VKT_ROUTINE_INFO();
    VKT_Broadcast(VKT_FREEZEVIEWS_DN, Flag ? 1 : 0, 0);
}

void VKTVeltrinoDoc::VKT_HandleViewsAffectedByAccumulatedChanges(std::uint32_t Accumulated_VKT_ChangeTypes) {
    VKT_ROUTINE_INFO();
    // A copy: the actions are posted, but a view list that changed under the walk must not matter.
    const std::vector<plat::View*> views = GetViews();
    for (plat::View* pView : views) {
        const VKT_ViewType vVKT_ViewType = VKT_View2ViewType(*pView);
        switch (
            VKT_ViewTypePlusAccumulatedChangeTypes2ActionType(vVKT_ViewType, Accumulated_VKT_ChangeTypes)) {
        case VKT_ACTIONTYPE_Nothing:
            break;
        case VKT_ACTIONTYPE_Redraw:
            pView->Invalidate(true);
            break;
        case VKT_ACTIONTYPE_Rebuild:
            vktcheck(pView->PostMessage(VKT_REINITIALISE) != 0);
            break;
        case VKT_ACTIONTYPE_Close: {
            plat::FrameWnd* pCFrameWnd = pView->GetParentFrame();
            vktcheck(pCFrameWnd != nullptr);
            vktcheck(pCFrameWnd->PostMessage(plat::WM_CLOSE) != 0);
            break;
        }
        }
    }
}

VKT_ViewType VKTVeltrinoDoc::VKT_View2ViewType(const plat::View& vView) {
    VKT_ROUTINE_INFO_STATIC();
    return VKT_ViewKindList::VKT_KindOf(vView);
}

VKT_ActionType
VKTVeltrinoDoc::VKT_ViewTypePlusAccumulatedChangeTypes2ActionType(VKT_ViewType vVKT_ViewType,
                                                                  std::uint32_t Accumulated_VKT_ChangeTypes) {
    VKT_ROUTINE_INFO_STATIC();
    return VKT_ActionTypeForAccumulated(vVKT_ViewType, Accumulated_VKT_ChangeTypes);
}

VKT_ActionType VKTVeltrinoDoc::VKT_ViewTypePlusChangeType2ActionType(VKT_ViewType vVKT_ViewType,
                                                                     VKT_ChangeType vVKT_ChangeType) {
    VKT_ROUTINE_INFO_STATIC();
    return VKT_ActionTypeFor(vVKT_ViewType, vVKT_ChangeType);
}

void VKTVeltrinoDoc::VKTRefreshAllViews() {
    VKT_ROUTINE_INFO();
    for (plat::View* pView : GetViews()) {
        pView->Invalidate(true);
    }
}

bool VKTVeltrinoDoc::VKTRefuseChange(const char* Reason) {
    VKT_ROUTINE_INFO();
    VKT_Warning("The change was not made: %s.", Reason);
    // Inside a compound edit whose other parts changed the image already, the whole edit is
    // given up, so that no half of it stays.
    if (vVKTVeltrinoDoc_ChangesInfo.VKTGetAccumulated_VKT_ChangeTypes() != 0) {
        vVKTVeltrinoDoc_ChangesInfo.VKTGiveUpTheChange();
    }
    return false;
}

bool VKTVeltrinoDoc::VKTCanEdit() {
    VKT_ROUTINE_INFO();
    const unsigned char* p = vVKTDataBlock.GetData();
    // The header's track count: the tracks the analysis read must be all of them.
    const bool complete = arrange_track_infos != nullptr && vVKTDataBlock.GetNBytes() >= 14 &&
                          ((p[10] << 8) | p[11]) == vVKTMIDIFileHeaderInfo.NDocTracks__int16 &&
                          !VKTTrackEndsBadly;
    return complete || VKTRefuseChange(kReasonTrackEndsBadly);
}
