// "Filter MIDI events": eight check boxes, one per kind of message, that decide which kinds the
// timer callback sends while a piece plays. The setting is the application's: every click posts
// a whole new record to the application's hidden window, which owns it from then on. At most one
// window exists, with no owner window; the class's own slot keeps it. GUI thread only.
#pragma once

#include "foundation/VKT_GenericModelessDialog.h"
#include "playback/VKT_AllowedMidiEvents.h"

class VKT_FilterMidiEventsDialog : public VKT_GenericModelessDialog {
public:
    // Shows the window (restored and active), making it when there is none, and loads the record
    // into the boxes.
    static void VKT_Open(const VKT_AllowedMidiEvents& vVKT_AllowedMidiEvents);
    // The open window, or null.
    static VKT_FilterMidiEventsDialog* VKT_GetTheWindow();
    // At the program's end: the open window, if any, is destroyed.
    static void VKT_DestroyTheWindow();

    // Stores itself in the owner's slot, creates its window from its template and shows it.
    VKT_FilterMidiEventsDialog(VKT_GenericModelessDialog** ppOwnerSlot, plat::Wnd* pParent);
    ~VKT_FilterMidiEventsDialog() override;

    void VKT_UpdateSettings(const VKT_AllowedMidiEvents& vVKT_AllowedMidiEvents);

    // The boxes' control ids in the record's order.
    static const int kCheckBoxIds[VKT_AllowedMidiEvents::NFlags];

protected:
    void DoDataExchange(plat::DataExchange* pDX) override;
    void OnCheckNoteoff();
    void OnCheckNoteon();
    void OnCheckKeyaftertouch();
    void OnCheckControlchange();
    void OnCheckProgramchange();
    void OnCheckChannelaftertouch();
    void OnCheckPitchbend();
    void OnCheckSysexevent();
    // A new record of the boxes, posted to the application's receiver (freed here when the post
    // fails).
    void VKT_PassSettingsToApp();

private:
    int vChecks[VKT_AllowedMidiEvents::NFlags] = {1, 1, 1, 1, 1, 1, 1, 1};
};
