// The note velocities of a track: start and end values (0 to 127) for note-on and note-off events.
// It opens with 100, 100, 0 and 0 whatever the record holds, and on OK fills the caller's record.
// GUI thread only.
#pragma once

#include "foundation/VKT_GenericModalDialog.h"

struct VKT_NoteVelocities_Dialog_Info {
    int NoteVelocities_On_Start;
    int NoteVelocities_On_End;
    int NoteVelocities_Off_Start;
    int NoteVelocities_Off_End;
};

class VKT_NoteVelocities_Dialog : public VKT_GenericModalDialog {
public:
    explicit VKT_NoteVelocities_Dialog(plat::Wnd* pParent = nullptr);

    // The record OK fills; it must outlive DoModal.
    void VKTInit_VKT_NoteVelocities_Dialog(VKT_NoteVelocities_Dialog_Info* pInfo);

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    void OnOK() override;

private:
    int NoteVelocities_On_Start = 100;
    int NoteVelocities_On_End = 100;
    int NoteVelocities_Off_Start = 0;
    int NoteVelocities_Off_End = 0;
    VKT_NoteVelocities_Dialog_Info* pVKT_NoteVelocities_Dialog_Info = nullptr;
};
