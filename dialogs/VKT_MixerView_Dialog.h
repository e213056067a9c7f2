// The mixer: a mixing desk for one document, one strip per track with notes side by side in a
// section that scrolls sideways when they do not all fit on the screen, and the main controls to
// the right of the last strip shown. It changes nothing itself: the strips post requests to the
// document and follow its broadcasts through the mixer's router. Column k shows the document's
// k-th track with notes; the strips and their tracks are fixed when the window opens. Modeless:
// the close box destroys the window, which deletes the object and clears the owner's slot.
// GUI thread only.
#pragma once

#include "dialogs/VKTScrollableRows.h"
#include "dialogs/VKT_MixerControlInMixerView_Dialog.h"
#include "dialogs/VKT_MixerView_Dialog_MessageRouter.h"
#include "dialogs/VKT_MixerView_MainControls_ChildDialog.h"
#include "dialogs/VKT_ScrollableMixerControls_Dialog.h"
#include "foundation/VKT_GenericModelessDialog.h"

#include <memory>
#include <vector>

class VKTVeltrinoDoc;

class VKT_MixerView_Dialog : public VKT_GenericModelessDialog {
public:
    // Builds the window from its template and shows it.
    VKT_MixerView_Dialog(VKT_GenericModelessDialog** ppOwnerSlot, VKTVeltrinoDoc* pDoc, plat::Wnd* pParent);
    ~VKT_MixerView_Dialog() override;

    // The router's calls, after it has reported each receipt to the document. A broadcast for a
    // track without a column changes nothing.
    void VKT_TrackMuteSoloSettings_Dn(plat::WPARAM wParam, plat::LPARAM lParam);
    void VKT_RevertAllEmphasisVolumeMuteSolo_Dn(plat::WPARAM wParam, plat::LPARAM lParam);
    void VKT_TrackVolumeChanged_Dn(plat::WPARAM wParam, plat::LPARAM lParam);
    // Every strip's slider to 128; Mute and Solo stay.
    void VKT_SetAllEmphasisAndVolumesToDefault_Dn(plat::WPARAM wParam, plat::LPARAM lParam);
    // lParam: the short message as sent (status | data 1 << 8 | data 2 << 16).
    void VKT_NoteVolumeSentOut_Dn(int DocTrackN, plat::LPARAM lParam);

    // Builds the strips in the section, one column width apart.
    void VKTAddControlsToScrollableSection(VKTScrollableDialog* pSection,
                                           const VKTScrollableRowsLayout& Layout);

    // For tests and pictures.
    int VKTGetNColumns() const { return NDocTracksWithNotes; }
    int VKTGetColumnWidth() const { return ColumnWidth; }
    const VKTScrollableRowsLayout& VKTGetLayout() const { return Layout; }
    VKT_MixerControl_ChildDialog* VKTGetStrip(int ColumnN);
    VKT_ScrollableMixerControls_Dialog* VKTGetSection() { return pSection.get(); }
    VKT_MixerView_MainControls_ChildDialog* VKTGetMainControls() { return &vMainControls; }

protected:
    bool OnInitDialog() override;

private:
    // The column of a document track, or -1 when it has none.
    int VKTColumnOf(int DocTrackN) const;

    std::unique_ptr<VKT_ScrollableMixerControls_Dialog> pSection;
    std::vector<std::unique_ptr<VKT_MixerControlInMixerView_Dialog>> Holders;
    int ColumnWidth = 0;
    VKT_MixerView_MainControls_ChildDialog vMainControls;
    VKTVeltrinoDoc* pVKTVeltrinoDoc;
    int NDocTracksWithNotes;
    VKT_MixerView_Dialog_MessageRouter vRouter;
    VKTScrollableRowsLayout Layout;
};
